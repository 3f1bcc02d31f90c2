#pragma once

#include "DBISAMDataSet.h"
#include "PgConnection.h"

#include <QStringList>
#include <QVariantList>
#include <memory>

struct TMemoryTableData;

// A table of a database: a remote table of the point-of-sale server, or a table of the
// session's in-memory database when DatabaseName is "Memory". A remote table reads its
// rows in the order of its index when it opens and writes every post and delete through
// to the server at once.
class TDBISAMTable : public TDBISAMDataSet {
public:
    TDBISAMTable();
    ~TDBISAMTable() override;

    const QString& TableName() const { return FTableName; }
    void setTableName(const QString& name);
    // A named index of the table; empty means the primary key.
    const QString& IndexName() const { return FIndexName; }
    void setIndexName(const QString& name);

    bool Exists();
    // Creates the table from the dataset's field definitions (in-memory tables only).
    void CreateTable();
    // Deletes a closed in-memory table.
    void DeleteTable();

    // Moves to the first record whose key fields of the current index equal the values
    // (the first values.size() key fields); returns whether one was found.
    bool FindKey(const QVariantList& values);

protected:
    void doOpen() override;
    void doClose() override;
    void doBeforePost(bool inserting, const std::vector<FieldValue>& oldValues,
                      const std::vector<FieldValue>& newValues) override;
    void doBeforeDelete(const std::vector<FieldValue>& values) override;

private:
    bool isMemory() const;
    void openMemory();
    void openRemote();
    void readIndexes();
    QString qualifiedName() const;
    void requirePrimaryKey() const;
    QString whereKey(const std::vector<FieldValue>& values, std::vector<PgParam>& params) const;

    QString FTableName;
    QString FIndexName;
    QStringList FIndexFields;
    QStringList FPrimaryFields;
    std::shared_ptr<TMemoryTableData> FMemory;
};
