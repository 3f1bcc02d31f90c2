/*
 * Opens a query by translating its SQL text, running it on the attached database's connection and
 * loading the result as the dataset's records.
 */
#include "DBISAMQuery.h"

#include "DBISAMDatabase.h"
#include "DBISAMError.h"
#include "PgConnection.h"
#include "PgValues.h"

TDBISAMQuery::TDBISAMQuery() = default;

TDBISAMQuery::~TDBISAMQuery() {
    // Closed here because a base class destructor would no longer reach this class's doClose.
    close();
}

void TDBISAMQuery::setSQL(const QStringList& lines) {
    close();
    FSQL = lines;
}

void TDBISAMQuery::doOpen() {
    const QString text = PgValues::translateSql(FSQL.join(QStringLiteral("\r\n")));
    if (text.trimmed().isEmpty())
        throw EDBISAMEngineError(QStringLiteral("The query has no SQL text"));
    TDBISAMDatabase& database = attachDatabase();
    try {
        PgResult result = database.connection().exec(
            text, {}, QStringLiteral("Query on database \"%1\"").arg(DatabaseName()));
        loadResult(std::move(result));
    } catch (...) {
        // A failed statement or load must not leave the query registered with the database as an
        // open dataset.
        detachDatabase();
        throw;
    }
}

void TDBISAMQuery::doClose() {
    detachDatabase();
}
