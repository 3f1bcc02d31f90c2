/*
 * Finds a dataset's session and database by name and turns a query result into its fields and
 * records. Attaching registers the dataset with the database and remembers that database, so
 * detaching needs no second lookup by name. Loading compares the new result with the one kept from
 * the last load and does only the work the difference calls for: new fields, new records or
 * nothing.
 */
#include "DBISAMDataSet.h"

#include "DBISAMDatabase.h"
#include "DBISAMError.h"
#include "DBISAMSession.h"
#include "PgValues.h"

#include <algorithm>

// The database was given a pointer to this dataset, so the registration must end before the object
// does.
TDBISAMDataSet::~TDBISAMDataSet() {
    detachDatabase();
}

// The name is looked up on opening; changing it on an open dataset would make it name another
// session than the one in use.
void TDBISAMDataSet::setSessionName(const QString& name) {
    if (active())
        throw EDatabaseError(QStringLiteral("Cannot perform this operation on an open dataset"));
    FSessionName = name;
}

void TDBISAMDataSet::setDatabaseName(const QString& name) {
    if (active())
        throw EDatabaseError(QStringLiteral("Cannot perform this operation on an open dataset"));
    FDatabaseName = name;
}

TDBISAMSession& TDBISAMDataSet::session() const {
    if (TDBISAMSession* session = TDBISAMSession::FindSession(FSessionName))
        return *session;
    throw EDBISAMEngineError(QStringLiteral("Session \"%1\" does not exist").arg(FSessionName));
}

TDBISAMDatabase& TDBISAMDataSet::connectedDatabase() const {
    TDBISAMDatabase* database = TDBISAMDatabase::FindDatabase(FSessionName, FDatabaseName);
    if (!database)
        throw EDBISAMEngineError(QStringLiteral("Database \"%1\" does not exist in session \"%2\"")
                                     .arg(FDatabaseName, FSessionName));
    database->setConnected(true);
    return *database;
}

// FDatabase is set last: when the lookup, the connection or the registration throws, there is
// nothing to detach later.
TDBISAMDatabase& TDBISAMDataSet::attachDatabase() {
    TDBISAMDatabase& database = connectedDatabase();
    database.attach(this);
    FDatabase = &database;
    return database;
}

// Clearing the pointer makes a second call do nothing, so the destructor may follow an earlier
// detach.
void TDBISAMDataSet::detachDatabase() {
    if (FDatabase) {
        FDatabase->detach(this);
        FDatabase = nullptr;
    }
}

namespace {

// The fields of a result's columns; unnamed expressions share a name, so later ones get a
// number.
std::vector<TFieldDef> fieldDefsOf(const PgResult& result) {
    const int columns = result.columnCount();
    std::vector<TFieldDef> defs;
    defs.reserve(static_cast<size_t>(columns));
    for (int c = 0; c < columns; ++c) {
        const QString columnName = result.columnName(c);
        QString name = columnName;
        const auto taken = [&](const QString& candidate) {
            return std::any_of(defs.begin(), defs.end(), [&](const TFieldDef& def) {
                return def.Name.compare(candidate, Qt::CaseInsensitive) == 0;
            });
        };
        // Names are compared without regard to case and the number is added to the original name:
        // "sum", "SUM", "sum" become "sum", "SUM_1", "sum_2".
        for (int n = 1; taken(name); ++n)
            name = QStringLiteral("%1_%2").arg(columnName).arg(n);
        defs.push_back(PgValues::fieldDef(name, result.columnType(c), result.columnModifier(c)));
    }
    return defs;
}

} // namespace

bool TDBISAMDataSet::hasFieldsOf(const PgResult& result) const {
    const int columns = result.columnCount();
    if (fieldCount() != columns)
        return false;
    for (int c = 0; c < columns; ++c) {
        const TField& current = field(c);
        // The definition is made only for its type and size, hence the empty name; the real name
        // is compared separately, case included, and the column order counts.
        const TFieldDef def =
            PgValues::fieldDef(QString(), result.columnType(c), result.columnModifier(c));
        if (current.dataType() != def.DataType || current.size() != def.Size ||
            QAnyStringView::compare(current.name(), result.columnNameView(c)) != 0)
            return false;
    }
    return true;
}

void TDBISAMDataSet::loadResult(PgResult result) {
    // A statement opened again (the same statement for another day) keeps its fields, and
    // when nothing changed since, here or on the server, its records too.
    if (!hasFieldsOf(result)) {
        // New fields rule out the shortcut below, so the records are then replaced even if the
        // values are the same.
        setFieldDefs(fieldDefsOf(result));
    } else if (FLoaded && FLoadedStamp == recordsStamp() && FLoaded->sameValues(result)) {
        return;
    }
    const int columns = result.columnCount();
    std::vector<unsigned> types;
    types.reserve(static_cast<size_t>(columns));
    for (int c = 0; c < columns; ++c)
        types.push_back(result.columnType(c));
    std::vector<std::vector<FieldValue>> rows(static_cast<size_t>(result.rowCount()));
    for (int r = 0; r < result.rowCount(); ++r) {
        std::vector<FieldValue>& row = rows[static_cast<size_t>(r)];
        row.reserve(static_cast<size_t>(columns));
        for (int c = 0; c < columns; ++c) {
            // A null reads as an empty text: only an empty one needs asking.
            const QByteArrayView text = result.valueView(r, c);
            row.push_back(text.isEmpty() && result.isNull(r, c)
                              ? FieldValue{}
                              : PgValues::fromText(text, types[static_cast<size_t>(c)]));
        }
    }
    // The rows are complete before they replace the old ones, and the result is moved away only
    // after its last value was read. The stamp comes last because it must describe the new
    // records; the next load compares against it to notice changes made here.
    replaceRecords(std::move(rows));
    FLoaded = std::make_unique<PgResult>(std::move(result));
    FLoadedStamp = recordsStamp();
}
