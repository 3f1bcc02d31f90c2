#pragma once

#include "DataSet.h"

#include <QString>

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
    void loadResult(const PgResult& result);

private:
    // Whether the fields are already those of the result's columns.
    bool hasFieldsOf(const PgResult& result) const;

    QString FSessionName;
    QString FDatabaseName;
    TDBISAMDatabase* FDatabase = nullptr;
};
