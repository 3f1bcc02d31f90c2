#pragma once

#include <QDate>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

// Figures kept beside each upload's rows: the number of rows, the orders they count
// (hourly sales) and the amount they add up to (net sales or labor cost, in ten-thousandths).
struct UploadSummary {
    int rowCount = 0;
    qint64 orderCount = 0;
    qint64 amountUnits = 0;
};

struct LastBusinessDay {
    QDate day;
    qint64 orderCount = 0;
    qint64 netSalesUnits = 0;
};

// The service's data in an SQLite file: one upload per store, business day and resource, a
// new upload replacing what that day held.
class UploadStore {
public:
    // Raises std::runtime_error when the database cannot be opened.
    explicit UploadStore(const QString& path);
    ~UploadStore();
    UploadStore(const UploadStore&) = delete;
    UploadStore& operator=(const UploadStore&) = delete;

    void save(const QString& company, const QString& store, const QDate& businessDay,
              const QString& resource, const nlohmann::ordered_json& rows,
              const UploadSummary& summary);

    // The latest business day whose hourly sales count at least one order.
    std::optional<LastBusinessDay> lastDay(const QString& company, const QString& store) const;

    // Everything held, for tests and the demo: each upload with its rows and figures, and
    // per store the number of days, orders, net sales and labor cost.
    nlohmann::ordered_json dump() const;

    void clear();

private:
    QString FConnection;
};
