#pragma once

#include "DataSet.h"

#include <QString>
#include <memory>

class PgResult;
class TDBISAMDatabase;
class TDBISAMSession;

// What queries and tables share: the session and database they name, found by name
// when they open.
class TDBISAMDataSet : public TDataSet {
public:
    ~TDBISAMDataSet() override;

    const QString& SessionName() const { return FSessionName; }
    void setSessionName(const QString& name);
    const QString& DatabaseName() const { return FDatabaseName; }
    void setDatabaseName(const QString& name);
    int RecordCount() const { return recordCount(); }

protected:
    // The named session; EDBISAMEngineError when there is none.
    TDBISAMSession& session() const;
    // The named database, connected (which may connect it).
    TDBISAMDatabase& connectedDatabase() const;
    // The same, and this dataset registered
    // with it until doClose calls detachDatabase.
    TDBISAMDatabase& attachDatabase();
    void detachDatabase();
    TDBISAMDatabase* attachedDatabase() const { return FDatabase; }
    // Makes the result's columns the fields and its rows the records (while closed).
    void loadResult(PgResult result);

private:
    // Whether the fields are already those of the result's columns.
    bool hasFieldsOf(const PgResult& result) const;

    // The result the records came from, while they have not changed since: a result with
    // the very same values (a table opened again the next day) keeps them as they are.
    std::unique_ptr<PgResult> FLoaded;
    std::pair<const RecordStore*, quint64> FLoadedStamp{nullptr, 0};

    QString FSessionName;
    QString FDatabaseName;
    TDBISAMDatabase* FDatabase = nullptr;
};
