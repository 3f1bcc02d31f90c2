#include "DBISAMDataSet.h"

#include "DBISAMDatabase.h"
#include "DBISAMError.h"
#include "DBISAMSession.h"
#include "PgValues.h"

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
    clearFields();
    const int columns = result.columnCount();
    std::vector<unsigned> types;
    for (int c = 0; c < columns; ++c) {
        QString name = result.columnName(c);
        // Unnamed expressions share a name; later ones get a number.
        for (int n = 1; findField(name); ++n)
            name = QStringLiteral("%1_%2").arg(result.columnName(c)).arg(n);
        types.push_back(result.columnType(c));
        addField(PgValues::fieldDef(name, types.back(), result.columnModifier(c)));
    }
    std::vector<std::vector<FieldValue>> rows(static_cast<size_t>(result.rowCount()));
    for (int r = 0; r < result.rowCount(); ++r) {
        std::vector<FieldValue>& row = rows[static_cast<size_t>(r)];
        row.reserve(static_cast<size_t>(columns));
        for (int c = 0; c < columns; ++c)
            row.push_back(result.isNull(r, c) ? FieldValue{}
                                              : PgValues::fromText(result.value(r, c),
                                                                   types[static_cast<size_t>(c)]));
    }
    replaceRecords(std::move(rows));
}
