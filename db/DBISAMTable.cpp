/*
 * Presents one table as a dataset, either from the session's in-memory database or from the
 * server, chosen by whether DatabaseName is "Memory". Opening a server table reads its indexes,
 * then selects all rows in the order of the chosen index. Posts and deletes on it become single
 * SQL statements that find the row by its primary key. An in-memory table shares its records with
 * the session's copy and sends no SQL.
 */
#include "DBISAMTable.h"

#include "CauseText.h"
#include "DBISAMDatabase.h"
#include "DBISAMError.h"
#include "DBISAMSession.h"
#include "PgValues.h"

namespace {

const QString MemoryDatabaseName = QStringLiteral("Memory");

} // namespace

TDBISAMTable::TDBISAMTable() = default;

TDBISAMTable::~TDBISAMTable() {
    // Closed here because a base class destructor would no longer reach this class's doClose, and
    // the in-memory open count would stay raised.
    close();
}

void TDBISAMTable::setTableName(const QString& name) {
    // An open table builds its INSERT, UPDATE and DELETE statements from FTableName, so a change
    // now would send them to another table.
    if (active())
        throw EDatabaseError(QStringLiteral("Cannot perform this operation on an open dataset"));
    FTableName = name;
}

void TDBISAMTable::setIndexName(const QString& name) {
    if (active())
        throw EDatabaseError(QStringLiteral("Cannot perform this operation on an open dataset"));
    FIndexName = name;
}

bool TDBISAMTable::isMemory() const {
    return DatabaseName().compare(MemoryDatabaseName, Qt::CaseInsensitive) == 0;
}

QString TDBISAMTable::qualifiedName() const {
    return PgValues::quoteIdentifier(FTableName);
}

bool TDBISAMTable::Exists() {
    if (isMemory())
        return session().memoryTable(FTableName) != nullptr;
    // The name is passed already quoted because to_regclass parses it like SQL and would fold
    // unquoted capitals to lower case.
    const PgResult result = connectedDatabase().connection().exec(
        QStringLiteral("SELECT to_regclass($1) IS NOT NULL"), {qualifiedName().toUtf8()},
        QStringLiteral("Looking for table \"%1\"").arg(FTableName));
    return result.value(0, 0) == "t";
}

void TDBISAMTable::CreateTable() {
    if (!isMemory())
        throw EDBISAMEngineError(
            QStringLiteral("Table \"%1\" cannot be created: only tables of the in-memory "
                           "database are created by this program")
                .arg(FTableName));
    // The new table takes its columns from this dataset's own field definitions, so they must be
    // set beforehand.
    if (fieldCount() == 0)
        throw EDBISAMEngineError(
            QStringLiteral("Table \"%1\" cannot be created without field definitions")
                .arg(FTableName));
    session().createMemoryTable(FTableName, fieldDefs());
}

void TDBISAMTable::DeleteTable() {
    if (!isMemory())
        throw EDBISAMEngineError(
            QStringLiteral("Table \"%1\" cannot be deleted: only tables of the in-memory "
                           "database are deleted by this program")
                .arg(FTableName));
    // Covers this object only; deleteMemoryTable refuses when another table object has the same
    // table open.
    if (active())
        throw EDBISAMEngineError(
            QStringLiteral("Table \"%1\" is open and cannot be deleted").arg(FTableName));
    session().deleteMemoryTable(FTableName);
}

bool TDBISAMTable::FindKey(const QVariantList& values) {
    requireActive();
    if (FIndexFields.isEmpty())
        throw EDBISAMEngineError(
            QStringLiteral("Table \"%1\" has no index to search").arg(FTableName));
    // Fewer values than key columns are allowed and match the leading ones: on an index over (a,
    // b, c), two values search a and b.
    if (values.isEmpty() || values.size() > FIndexFields.size())
        throw EDBISAMEngineError(
            QStringLiteral("FindKey on table \"%1\" takes 1 to %2 key values, not %3")
                .arg(FTableName)
                .arg(FIndexFields.size())
                .arg(values.size()));
    return locate(FIndexFields.mid(0, values.size()), values);
}

void TDBISAMTable::doOpen() {
    if (isMemory())
        openMemory();
    else
        openRemote();
}

void TDBISAMTable::openMemory() {
    const auto data = session().memoryTable(FTableName);
    if (!data)
        throw EDBISAMEngineError(
            QStringLiteral("Table \"%1\" does not exist in the in-memory database")
                .arg(FTableName));
    setFieldDefs(data->FieldDefs);
    // Each table object opened on this name gets the same record store, not a copy.
    shareRecords(data->Records);
    // In-memory tables have no indexes, so FindKey refuses them. Clearing also drops what an
    // earlier opening on the server left.
    FIndexFields.clear();
    FPrimaryFields.clear();
    FMemory = data;
    // Counted last, after the steps that can throw. doClose lowers the count only when FMemory is
    // set, so a failed opening leaves it balanced.
    ++FMemory->OpenCount;
}

void TDBISAMTable::openRemote() {
    // Attached first, because readIndexes reaches the remote database through attachedDatabase.
    TDBISAMDatabase& database = attachDatabase();
    try {
        PgConnection& conn = database.connection();
        // At most two rounds. If the serial is 5 after the indexes are read and 6 after the
        // SELECT, the order may rest on outdated indexes, so both are read again. The second
        // result is accepted whatever its serial, which keeps an unstable connection from looping
        // forever.
        for (int attempt = 1;; ++attempt) {
            readIndexes();
            // Taken after readIndexes, since its own statements may reconnect too; only a change
            // during the SELECT matters here.
            const quint64 serial = conn.serial();
            QStringList order;
            for (const QString& name : FIndexFields)
                order << PgValues::quoteIdentifier(name);
            QString sql = QStringLiteral("SELECT * FROM %1").arg(qualifiedName());
            // Without a chosen index or primary key there is no ORDER BY, and the server may
            // return rows in any order.
            if (!order.isEmpty())
                sql += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
            PgResult rows =
                conn.exec(sql, {}, QStringLiteral("Opening table \"%1\"").arg(FTableName));
            // Reconnected meanwhile: the server may be another one now, with other indexes,
            // so they are read once more.
            if (conn.serial() == serial || attempt == 2) {
                loadResult(std::move(rows));
                return;
            }
        }
    } catch (...) {
        // Undoes attachDatabase, so that a table that failed to open is not left registered as
        // open.
        detachDatabase();
        throw;
    }
}

void TDBISAMTable::readIndexes() {
    const TTableIndexes& indexes = session().tableIndexes(
        attachedDatabase()->RemoteDatabase(), qualifiedName(),
        QStringLiteral("Reading the indexes of table \"%1\"").arg(FTableName));
    if (!indexes.Exists)
        throw EDBISAMEngineError(
            QStringLiteral("Table \"%1\" does not exist in database \"%2\"")
                .arg(FTableName, DatabaseName()),
            QString::fromLatin1(SqlStateUndefinedTable),
            CauseText::tableMissing(FTableName, attachedDatabase()->connection().serverText()));
    FIndexFields.clear();
    FPrimaryFields.clear();
    // With no index name set, the primary key is used and its absence is no error; only an index
    // asked for by name must be found.
    bool indexFound = FIndexName.isEmpty();
    for (const TTableIndexes::KeyColumn& key : indexes.KeyColumns) {
        // Collected even when another index is chosen, because updates and deletes find their row
        // by it. With primary key (id) and FIndexName naming an index on (last, first),
        // FPrimaryFields is id and FIndexFields is last, first.
        if (key.Primary)
            FPrimaryFields << key.Column;
        const bool chosen = FIndexName.isEmpty()
                                ? key.Primary
                                : key.Index.compare(FIndexName, Qt::CaseInsensitive) == 0;
        if (chosen) {
            FIndexFields << key.Column;
            indexFound = true;
        }
    }
    if (!indexFound)
        throw EDBISAMEngineError(QStringLiteral("Index \"%1\" does not exist for table \"%2\"")
                                     .arg(FIndexName, FTableName));
}

void TDBISAMTable::doClose() {
    // FMemory, not DatabaseName, tells what was actually opened, so the count is lowered on the
    // same data that raised it.
    if (FMemory) {
        --FMemory->OpenCount;
        FMemory.reset();
        ownRecords();
    }
    detachDatabase();
}

// Inserts work without a primary key. Updates and deletes do not, since their WHERE clause would
// have no terms.
void TDBISAMTable::requirePrimaryKey() const {
    if (FPrimaryFields.isEmpty())
        throw EDBISAMEngineError(
            QStringLiteral("Table \"%1\" has no primary key, so its records cannot be changed")
                .arg(FTableName));
}

QString TDBISAMTable::whereKey(const std::vector<FieldValue>& values,
                               std::vector<PgParam>& params) const {
    QStringList terms;
    for (const QString& name : FPrimaryFields) {
        const TField& key = fieldByName(name);
        // Values are in field order, not key order, so each key column is looked up by its field's
        // index.
        params.push_back(
            PgValues::toParam(values[static_cast<size_t>(key.index())], key.dataType()));
        // Numbered by the list's size after the push, so the terms continue from parameters
        // already there: after two SET values, a key column id becomes "id" = $3. In a delete the
        // list starts empty and the first is $1.
        terms << QStringLiteral("%1 = $%2").arg(PgValues::quoteIdentifier(name)).arg(params.size());
    }
    return terms.join(QStringLiteral(" AND "));
}

void TDBISAMTable::doBeforePost(bool inserting, const std::vector<FieldValue>& oldValues,
                                const std::vector<FieldValue>& newValues) {
    if (FMemory)
        return;
    PgConnection& conn = attachedDatabase()->connection();
    const QString what = QStringLiteral("Posting a record to table \"%1\"").arg(FTableName);
    std::vector<PgParam> params;
    if (inserting) {
        QStringList columns, placeholders;
        for (int i = 0; i < fieldCount(); ++i) {
            const FieldValue& value = newValues[static_cast<size_t>(i)];
            // Empty fields are left out of the statement, so the server applies the column's
            // default, such as a generated number. An id left empty and a filled name give INSERT
            // INTO t ("name") VALUES ($1).
            if (std::holds_alternative<std::monostate>(value))
                continue;
            params.push_back(PgValues::toParam(value, field(i).dataType()));
            columns << PgValues::quoteIdentifier(field(i).name());
            placeholders << QStringLiteral("$%1").arg(params.size());
        }
        // PostgreSQL does not accept empty column and value lists, so a record with no values
        // needs the DEFAULT VALUES form.
        conn.exec(columns.isEmpty()
                      ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(qualifiedName())
                      : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(qualifiedName(), columns.join(QStringLiteral(", ")),
                                 placeholders.join(QStringLiteral(", "))),
                  params, what);
        return;
    }
    requirePrimaryKey();
    QStringList assignments;
    for (int i = 0; i < fieldCount(); ++i) {
        const size_t k = static_cast<size_t>(i);
        // Only changed columns are written, so another user's change to a different column of the
        // same row is not overwritten.
        if (newValues[k] == oldValues[k])
            continue;
        params.push_back(PgValues::toParam(newValues[k], field(i).dataType()));
        assignments << QStringLiteral("%1 = $%2")
                           .arg(PgValues::quoteIdentifier(field(i).name()))
                           .arg(params.size());
    }
    // Nothing changed: an UPDATE with an empty SET list would be a syntax error.
    if (assignments.isEmpty())
        return;
    // Uses the old values, because the edit may have changed the key itself and the server still
    // holds the row under the old one. It must follow the SET values, as both share one parameter
    // list.
    const QString where = whereKey(oldValues, params);
    const PgResult result =
        conn.exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                      .arg(qualifiedName(), assignments.join(QStringLiteral(", ")), where),
                  params, what);
    // The server reports success even when no row matched. A count of 0 means that no row was
    // found under the old key, so the post must fail here.
    if (result.affectedRows() != 1)
        throw EDBISAMEngineError(
            QStringLiteral("%1 failed: the record was changed or deleted by another user")
                .arg(what));
}

void TDBISAMTable::doBeforeDelete(const std::vector<FieldValue>& values) {
    if (FMemory)
        return;
    requirePrimaryKey();
    const QString what = QStringLiteral("Deleting a record of table \"%1\"").arg(FTableName);
    std::vector<PgParam> params;
    // The parameters hold only the key values, so changes made to other columns since the table
    // was read do not stop the delete.
    const QString where = whereKey(values, params);
    const PgResult result = attachedDatabase()->connection().exec(
        QStringLiteral("DELETE FROM %1 WHERE %2").arg(qualifiedName(), where), params, what);
    // A DELETE that matches nothing is no SQL error either, so the missing row is noticed only
    // through this count.
    if (result.affectedRows() != 1)
        throw EDBISAMEngineError(
            QStringLiteral("%1 failed: the record was changed or deleted by another user")
                .arg(what));
}
