#include "DBISAMDataSet.h"

#include "DBISAMDatabase.h"
#include "DBISAMError.h"
#include "DBISAMSession.h"
#include "PgValues.h"

#include <algorithm>

TDBISAMDataSet::~TDBISAMDataSet() {
    detachDatabase();
}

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

TDBISAMDatabase& TDBISAMDataSet::attachDatabase() {
    TDBISAMDatabase& database = connectedDatabase();
    database.attach(this);
    FDatabase = &database;
    return database;
}

void TDBISAMDataSet::detachDatabase() {
    if (FDatabase) {
        FDatabase->detach(this);
        FDatabase = nullptr;
    }
}

void TDBISAMDataSet::loadResult(const PgResult& result) {
    const int columns = result.columnCount();
    std::vector<TFieldDef> defs;
    defs.reserve(static_cast<size_t>(columns));
    std::vector<unsigned> types;
    types.reserve(static_cast<size_t>(columns));
    for (int c = 0; c < columns; ++c) {
        const QString columnName = result.columnName(c);
        QString name = columnName;
        // Unnamed expressions share a name; later ones get a number.
        const auto taken = [&](const QString& candidate) {
            return std::any_of(defs.begin(), defs.end(), [&](const TFieldDef& def) {
                return def.Name.compare(candidate, Qt::CaseInsensitive) == 0;
            });
        };
        for (int n = 1; taken(name); ++n)
            name = QStringLiteral("%1_%2").arg(columnName).arg(n);
        types.push_back(result.columnType(c));
        defs.push_back(PgValues::fieldDef(name, types.back(), result.columnModifier(c)));
    }
    // A statement opened again (the same statement for another day) keeps its fields.
    const std::vector<TFieldDef> current = fieldDefs();
    const bool sameFields = std::equal(current.begin(), current.end(), defs.begin(), defs.end(),
                                       [](const TFieldDef& a, const TFieldDef& b) {
                                           return a.Name == b.Name && a.DataType == b.DataType &&
                                                  a.Size == b.Size && a.Children.empty() &&
                                                  b.Children.empty();
                                       });
    if (!sameFields)
        setFieldDefs(defs);
    std::vector<std::vector<FieldValue>> rows(static_cast<size_t>(result.rowCount()));
    for (int r = 0; r < result.rowCount(); ++r) {
        std::vector<FieldValue>& row = rows[static_cast<size_t>(r)];
        row.reserve(static_cast<size_t>(columns));
        for (int c = 0; c < columns; ++c)
            row.push_back(result.isNull(r, c) ? FieldValue{}
                                              : PgValues::fromText(result.valueView(r, c),
                                                                   types[static_cast<size_t>(c)]));
    }
    replaceRecords(std::move(rows));
}
