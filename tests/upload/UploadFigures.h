#pragma once

#include "Currency.h"
#include "FormatSettings.h"
#include "UploadTestSupport.h"

#include <QStringList>
#include <QTime>
#include <functional>
#include <map>
#include <set>
#include <string>

// Checks what the dashboard service holds against the point-of-sale data by an independent
// computation: the figures of each day come from SQL over the same tables, not from the
// uploader's code, and are compared line by line ("day|hour|orders|net|voids|discount",
// "day|category|net", "day|work hour|amount"; amounts in ten-thousandths, business hours
// numbered from start hour 4).
namespace UploadTest {

// Days of sample data that ThirtyDaysOfSales loads, the last one yesterday.
constexpr int SampleDays = 30;

// Thirty days of a small shop up to yesterday: orders at every hour of the day (some after
// midnight, some void or still open), items in a handful of categories (one without a name),
// staff on every kind of pay and shifts on every position, some past midnight.
inline const char* const ThirtyDaysOfSales = R"SQL(
SELECT setseed(0.25);
INSERT INTO "Staff" ("Staff Code", "Pay Type", "Pay Rate", "Pay Type 2", "Pay Rate 2",
                     "Pay Type 3", "Pay Rate 3")
SELECT 'S' || g,
       (ARRAY['Hourly', 'Salary', 'hourly', 'Hourly'])[1 + g % 4],
       round((9 + random() * 12)::numeric, 2),
       CASE WHEN g % 2 = 0 THEN 'Hourly' ELSE '' END, round((11 + random() * 9)::numeric, 2),
       CASE WHEN g % 3 = 0 THEN 'Hourly' ELSE 'Salary' END, round((14 + random() * 9)::numeric, 2)
FROM generate_series(1, 12) g;

INSERT INTO "Order" ("Business Day", "Time Promised", "Status", "Total Amount",
                     "Sales Tax Amount", "Delivery Charge Amount", "Tip Amount", "Total Discount")
SELECT day, make_time(hour, minute, 0),
       CASE WHEN s < 0.05 THEN 'Void' WHEN s < 0.08 THEN 'Open' ELSE 'Closed' END,
       sub - disc + round((sub - disc) * 0.0825, 2) + delivery + tip,
       round((sub - disc) * 0.0825, 2), delivery, tip, disc
FROM (SELECT day, (ARRAY[0, 1, 2, 3, 4, 8, 11, 12, 12, 13, 17, 18, 19, 19, 20, 22, 23])
                  [1 + floor(random() * 17)::int] AS hour,
             floor(random() * 60)::int AS minute, random() AS s, sub,
             CASE WHEN random() < 0.1 THEN round(sub * 0.1, 2) ELSE 0 END AS disc,
             CASE WHEN random() < 0.2 THEN 3.50 ELSE 0 END AS delivery,
             CASE WHEN random() < 0.5 THEN round((random() * 6)::numeric, 2) ELSE 0 END AS tip
      FROM (SELECT d::date AS day, k, round((4 + random() * 70)::numeric, 2) AS sub
            FROM generate_series(current_date - 30, current_date - 1, interval '1 day') d,
                 generate_series(1, 45) k) o) t;

INSERT INTO "OrderItems" ("Order Number", "Business Day", "Category", "Amount")
SELECT k, d::date, (ARRAY['Food', 'Drinks', 'Dessert', '', 'Wine'])[1 + floor(random() * 5)::int],
       round((1 + random() * 30)::numeric, 4)
FROM generate_series(current_date - 30, current_date - 1, interval '1 day') d,
     generate_series(1, 70) k;

INSERT INTO "Hours" ("Business Day", "Staff Code", "Time In", "Time Out", "Minutes", "Position")
SELECT day, staff, time_in, time_in + make_interval(mins => minutes), minutes, position
FROM (SELECT d::date AS day, 'S' || (1 + floor(random() * 13)::int) AS staff,
             make_time(5 + floor(random() * 18)::int, floor(random() * 60)::int, 0) AS time_in,
             30 + floor(random() * 500)::int AS minutes,
             (ARRAY[0, 1, 1, 2, 3, 7])[1 + floor(random() * 6)::int] AS position
      FROM generate_series(current_date - 30, current_date - 1, interval '1 day') d,
           generate_series(1, 9) k) s;
)SQL";

// SQL that replaces the sales of a point-of-sale database with the sample data, spread over
// `days` days up to yesterday.
inline QString ReplaceSalesSql(int days = SampleDays) {
    return QString::fromLatin1(R"(TRUNCATE "Order", "OrderItems", "Hours", "Staff";)") +
           QString::fromLatin1(ThirtyDaysOfSales)
               .replace(QStringLiteral("current_date - 30,"),
                        QStringLiteral("current_date - %1,").arg(days));
}

inline const char* const ExpectedHourlySQL = R"SQL(
SELECT string_agg(line, E'\n') FROM (
  SELECT to_char(day, 'YYYY-MM-DD') || '|' || hour || '|' ||
         count(*) FILTER (WHERE "Status" = 'Closed') || '|' ||
         (coalesce(sum(net) FILTER (WHERE "Status" = 'Closed'), 0) * 10000)::bigint || '|' ||
         count(*) FILTER (WHERE "Status" = 'Void') || '|' ||
         (coalesce(sum("Total Discount") FILTER (WHERE "Status" = 'Closed'), 0) * 10000)::bigint
         AS line
  FROM (SELECT "Business Day" AS day, "Status", "Total Discount",
               "Total Amount" - "Sales Tax Amount" - "Delivery Charge Amount" - "Tip Amount" AS net,
               (CASE WHEN date_part('hour', "Time Promised") < 4
                     THEN date_part('hour', "Time Promised") + 24
                     ELSE date_part('hour', "Time Promised") END)::int AS hour
        FROM "Order" WHERE "Status" IN ('Closed', 'Void')) o
  GROUP BY day, hour) l
)SQL";

inline const char* const ExpectedCategoriesSQL = R"SQL(
SELECT string_agg(to_char("Business Day", 'YYYY-MM-DD') || '|' || "Category" || '|' ||
                  (total * 10000)::bigint, E'\n')
FROM (SELECT "Business Day", "Category", sum("Amount") AS total FROM "OrderItems"
      GROUP BY 1, 2) c
)SQL";

// %1: the clock-out of shifts without one (a time literal, or NULL: they cost nothing).
inline const char* const ExpectedLaborSQL = R"SQL(
WITH shift AS (
  SELECT h."Business Day" AS day,
         date_part('hour', "Time In")::int AS ih, date_part('minute', "Time In")::int AS im,
         date_part('hour', coalesce("Time Out", %1))::int AS oh,
         date_part('minute', coalesce("Time Out", %1))::int AS om,
         CASE WHEN "Position" = 2 THEN CASE WHEN s."Pay Type 2" = 'Hourly' THEN s."Pay Rate 2" END
              WHEN "Position" = 3 THEN CASE WHEN s."Pay Type 3" = 'Hourly' THEN s."Pay Rate 3" END
              ELSE CASE WHEN s."Pay Type" = 'Hourly' THEN s."Pay Rate" END END AS rate
  FROM "Hours" h LEFT JOIN "Staff" s ON s."Staff Code" = h."Staff Code"),
cost AS (
  SELECT day, CASE WHEN hr < 4 THEN hr + 24 ELSE hr END AS hour,
         round(CASE WHEN ih = oh THEN greatest(om - im, 0) WHEN hr = ih THEN 60 - im
                    WHEN hr = oh THEN om ELSE 60 END * rate / 60, 4) AS amount
  FROM shift, generate_series(ih, oh) hr WHERE rate IS NOT NULL)
SELECT string_agg(to_char(day, 'YYYY-MM-DD') || '|' || hour || '|' || (total * 10000)::bigint,
                  E'\n')
FROM (SELECT day, hour, sum(amount) AS total FROM cost WHERE hour <= 35 GROUP BY 1, 2
      HAVING sum(amount) <> 0) l
)SQL";

// The three sets of lines, sorted, without empty lines.
struct UploadFigures {
    QStringList hourly;
    QStringList categories;
    QStringList labor;

    bool operator==(const UploadFigures&) const = default;
};

inline QStringList sortedLines(QStringList lines) {
    lines.removeAll(QString());
    lines.sort();
    return lines;
}

inline void PrintTo(const UploadFigures& figures, std::ostream* os) {
    for (const QStringList* lines : {&figures.hourly, &figures.categories, &figures.labor})
        *os << "\n  " << lines->join(QStringLiteral("; ")).toStdString();
}

// What the point-of-sale tables say the service must hold (start hour 4); `value` runs a
// query on them and returns its first value. Shifts still clocked in count up to
// `openShiftsEnd` (none when it is not set).
inline UploadFigures expectedFigures(const std::function<QString(const QString&)>& value,
                                     const QTime& openShiftsEnd = {}) {
    const QString clockOut =
        openShiftsEnd.isValid()
            ? QStringLiteral("TIME '%1'").arg(openShiftsEnd.toString(QStringLiteral("HH:mm:ss")))
            : QStringLiteral("NULL::time");
    return {sortedLines(value(ExpectedHourlySQL).split('\n')),
            sortedLines(value(ExpectedCategoriesSQL).split('\n')),
            sortedLines(value(QString::fromUtf8(ExpectedLaborSQL).arg(clockOut)).split('\n'))};
}

inline UploadFigures expectedFigures(const PointOfSale& pos, const QTime& openShiftsEnd = {}) {
    return expectedFigures([&pos](const QString& sql) { return pos.value(sql); }, openShiftsEnd);
}

// The days that the expected labor lines name.
inline std::set<QString> laborDays(const UploadFigures& figures) {
    std::set<QString> days;
    for (const QString& line : figures.labor)
        days.insert(line.section('|', 0, 0));
    return days;
}

// An uploaded amount: text with this process's regional decimal separator, as the uploads
// send it.
inline qint64 amountUnits(const Json& amount) {
    return amount.is_null() ? 0
                            : Currency::fromText(QString::fromStdString(amount.get<std::string>()),
                                                 FormatSettings().DecimalSeparator)
                                  .units();
}

inline QString integerText(const Json& value) {
    return QString::number(value.is_null() ? 0 : value.get<qint64>());
}

// The lines of what the service holds for the test store (or `store`); every row must lie on
// the business day of its upload and carry the store's code.
inline UploadFigures
serviceFigures(const std::map<std::pair<std::string, std::string>, Json>& uploads,
               const std::string& store = Dashboard::store()) {
    UploadFigures figures;
    for (const auto& [key, upload] : uploads) {
        for (const Json& row : upload["rows"]) {
            const QString day = QString::fromStdString(row["Business Day"].get<std::string>());
            EXPECT_EQ(day.toStdString(), key.first);
            if (key.second == "hourlysales") {
                EXPECT_EQ(row["Store Code"], store);
                figures.hourly << QStringList{day,
                                              integerText(row["Order Hour"]),
                                              integerText(row["Order Count"]),
                                              QString::number(amountUnits(row["Net Sales"])),
                                              integerText(row["Void Count"]),
                                              QString::number(amountUnits(row["Discount Amount"]))}
                                      .join('|');
            } else if (key.second == "categorysales") {
                figures.categories
                    << QStringList{day, QString::fromStdString(row.value("Category", "")),
                                   QString::number(amountUnits(row["Net Sales"]))}
                           .join('|');
            } else {
                EXPECT_EQ(row["Store Code"], store);
                figures.labor << QStringList{day, integerText(row["Work Hour"]),
                                             QString::number(amountUnits(row["Amount"]))}
                                     .join('|');
            }
        }
    }
    figures.hourly = sortedLines(figures.hourly);
    figures.categories = sortedLines(figures.categories);
    figures.labor = sortedLines(figures.labor);
    return figures;
}

// How often the service took each (business day, resource), "yyyy-mm-dd|resource" keyed.
inline std::map<std::string, int>
uploadCounts(const std::map<std::pair<std::string, std::string>, Json>& uploads) {
    std::map<std::string, int> counts;
    for (const auto& [key, upload] : uploads)
        counts[key.first + '|' + key.second] = upload["uploadCount"].get<int>();
    return counts;
}

} // namespace UploadTest
