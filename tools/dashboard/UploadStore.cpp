/*
 * Keeps uploads in a single SQLite table, reached through a named Qt connection that the
 * constructor opens and the destructor removes; the methods in between fetch the connection by
 * that name instead of holding a handle. Saving replaces the row of the same key, while the
 * last-day lookup and the per-store totals work from the figure columns without parsing the stored
 * rows. Every statement runs through one helper that turns a failed execution into an exception.
 */
#include "UploadStore.h"

#include "Currency.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>
#include <stdexcept>

namespace {

// Expects a query already prepared and bound. Throwing here lets callers go straight on to reading
// results.
void run(QSqlQuery& query) {
    if (!query.exec())
        throw std::runtime_error("database error: " + query.lastError().text().toStdString());
}

std::string amountText(qint64 units) {
    return Currency::fromUnits(units).format(QLatin1Char('.')).toStdString();
}

} // namespace

// The random suffix gives each object its own connection name. Adding a connection under a name
// already in use would replace the earlier one and break the object still using it.
UploadStore::UploadStore(const QString& path)
    : FConnection(QStringLiteral("uploads-") + QUuid::createUuid().toString(QUuid::Id128)) {
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), FConnection);
    database.setDatabaseName(path);
    if (!database.open())
        throw std::runtime_error("cannot open the database " + path.toStdString() + ": " +
                                 database.lastError().text().toStdString());
    QSqlQuery query(database);
    // The four-part primary key is what the upsert in save conflicts on. IF NOT EXISTS lets a
    // restart on the same file keep its earlier uploads.
    query.prepare(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS uploads (company TEXT NOT NULL, store TEXT NOT NULL, "
        "businessday TEXT NOT NULL, resource TEXT NOT NULL, rows TEXT NOT NULL, "
        "row_count INTEGER NOT NULL, order_count INTEGER NOT NULL, "
        "amount_units INTEGER NOT NULL, upload_count INTEGER NOT NULL, "
        "received_at TEXT NOT NULL, PRIMARY KEY (company, store, businessday, resource))"));
    run(query);
}

UploadStore::~UploadStore() {
    // Passing false stops the lookup from reopening a closed connection. The temporary handle is
    // gone when this statement ends, as it must be before removeDatabase.
    QSqlDatabase::database(FConnection, false).close();
    QSqlDatabase::removeDatabase(FConnection);
}

void UploadStore::save(const QString& company, const QString& store, const QDate& businessDay,
                       const QString& resource, const nlohmann::ordered_json& rows,
                       const UploadSummary& summary) {
    QSqlQuery query(QSqlDatabase::database(FConnection));
    // Here excluded means the row the insert proposed, while the bare upload_count is the stored
    // value. A first upload stores a count of 1; a second for the same key overwrites rows and
    // figures and makes it 2.
    query.prepare(QStringLiteral(
        "INSERT INTO uploads (company, store, businessday, resource, rows, row_count, "
        "order_count, amount_units, upload_count, received_at) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1, ?) "
        "ON CONFLICT (company, store, businessday, resource) DO UPDATE SET "
        "rows = excluded.rows, row_count = excluded.row_count, "
        "order_count = excluded.order_count, amount_units = excluded.amount_units, "
        "upload_count = upload_count + 1, received_at = excluded.received_at"));
    // Values bind by position, so this order must follow the column list. upload_count takes the
    // literal 1 there, which makes the timestamp the ninth bound value.
    query.addBindValue(company);
    query.addBindValue(store);
    // ISO text sorts in calendar order, which lastDay needs because it orders a text column:
    // 2024-02-10 comes after 2024-01-31.
    query.addBindValue(businessDay.toString(Qt::ISODate));
    query.addBindValue(resource);
    query.addBindValue(QString::fromStdString(rows.dump()));
    query.addBindValue(summary.rowCount);
    query.addBindValue(summary.orderCount);
    query.addBindValue(summary.amountUnits);
    query.addBindValue(QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
    run(query);
}

std::optional<LastBusinessDay> UploadStore::lastDay(const QString& company,
                                                    const QString& store) const {
    QSqlQuery query(QSqlDatabase::database(FConnection));
    // Days with no orders are passed over: given 12 orders on the 3rd and 0 on the 4th, the 3rd is
    // returned. If no day qualifies the result is empty.
    query.prepare(QStringLiteral(
        "SELECT businessday, order_count, amount_units FROM uploads "
        "WHERE company = ? AND store = ? AND resource = 'hourlysales' AND order_count > 0 "
        "ORDER BY businessday DESC LIMIT 1"));
    query.addBindValue(company);
    query.addBindValue(store);
    run(query);
    if (!query.next())
        return std::nullopt;
    return LastBusinessDay{QDate::fromString(query.value(0).toString(), Qt::ISODate),
                           query.value(1).toLongLong(), query.value(2).toLongLong()};
}

nlohmann::ordered_json UploadStore::dump() const {
    QSqlDatabase database = QSqlDatabase::database(FConnection);
    nlohmann::ordered_json uploads = nlohmann::ordered_json::array();
    QSqlQuery query(database);
    query.prepare(QStringLiteral(
        "SELECT company, store, businessday, resource, rows, row_count, order_count, "
        "amount_units, upload_count FROM uploads "
        "ORDER BY company, store, businessday, resource"));
    run(query);
    while (query.next()) {
        nlohmann::ordered_json upload;
        upload["company"] = query.value(0).toString().toStdString();
        upload["store"] = query.value(1).toString().toStdString();
        upload["businessday"] = query.value(2).toString().toStdString();
        upload["resource"] = query.value(3).toString().toStdString();
        // The index jumps from 3 to 5 because column 4 holds the rows, which are added last so
        // that they end the object; ordered_json keeps insertion order.
        upload["rowCount"] = query.value(5).toInt();
        upload["orderCount"] = query.value(6).toLongLong();
        upload["amount"] = amountText(query.value(7).toLongLong());
        upload["uploadCount"] = query.value(8).toInt();
        // Rows are stored as serialized JSON text, so they are parsed back to nest as JSON rather
        // than appear as a quoted string. Text that does not parse raises an exception.
        upload["rows"] = nlohmann::ordered_json::parse(query.value(4).toString().toStdString());
        uploads.push_back(std::move(upload));
    }

    nlohmann::ordered_json stores = nlohmann::ordered_json::array();
    QSqlQuery totals(database);
    // Each sum picks its own resource so that sales and labor stay apart. A day with hourly sales
    // of 1000000 units and labor costs of 300000 gives exactly those two totals, and counts as one
    // day despite its two rows. Other resources affect only the day count.
    totals.prepare(
        QStringLiteral("SELECT company, store, COUNT(DISTINCT businessday), "
                       "SUM(CASE WHEN resource = 'hourlysales' THEN order_count ELSE 0 END), "
                       "SUM(CASE WHEN resource = 'hourlysales' THEN amount_units ELSE 0 END), "
                       "SUM(CASE WHEN resource = 'laborcosts' THEN amount_units ELSE 0 END) "
                       "FROM uploads GROUP BY company, store ORDER BY company, store"));
    run(totals);
    while (totals.next()) {
        nlohmann::ordered_json summary;
        summary["company"] = totals.value(0).toString().toStdString();
        summary["store"] = totals.value(1).toString().toStdString();
        summary["days"] = totals.value(2).toInt();
        summary["orders"] = totals.value(3).toLongLong();
        summary["netSales"] = amountText(totals.value(4).toLongLong());
        summary["laborCost"] = amountText(totals.value(5).toLongLong());
        stores.push_back(std::move(summary));
    }
    // Each inner pair starts with a string, so the JSON library builds an object from these braces
    // and not an array.
    return {{"stores", std::move(stores)}, {"uploads", std::move(uploads)}};
}

// Removes the rows but keeps the table, so save still works afterwards and upload counts start
// again at 1.
void UploadStore::clear() {
    QSqlQuery query(QSqlDatabase::database(FConnection));
    query.prepare(QStringLiteral("DELETE FROM uploads"));
    run(query);
}
