// Times the in-memory dataset and the JSON conversion over 100,000 rows shaped like the
// hourly-sales staging table: append, walk, convert to a JSON array, write the wire text,
// and the activity-log pattern (append with the first row deleted beyond 500 rows); then
// the cost of one post to a staging table of the in-memory database as the table grows.

#include "DBISAMSession.h"
#include "DBISAMTable.h"
#include "DataSet.h"
#include "DataSetJSONConverter4D.h"
#include "JSONWireWriter.h"

#include <QElapsedTimer>
#include <cstdio>

namespace {

constexpr int Rows = 100000;

// Takes nanoseconds, as QElapsedTimer gives them, and prints milliseconds: 1,500,000 comes out as
// 1.500 ms.
void report(const char* what, qint64 nanoseconds) {
    std::printf("%-38s %9.3f ms\n", what, static_cast<double>(nanoseconds) / 1e6);
}

} // namespace

int main() {
    TDataSet ds;
    ds.setFieldDefs({{"Business Day", ftDate},
                     {"Order Hour", ftInteger},
                     {"Store Code", ftString, 10},
                     {"Order Count", ftInteger},
                     {"Net Sales", ftCurrency},
                     {"Void Count", ftInteger},
                     {"Discount Amount", ftCurrency}});
    ds.open();
    const TDateTime day = EncodeDate(2015, 3, 7);

    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < Rows; ++i) {
        ds.append();
        // Integer division moves the date on one day for every 24 rows while the next field cycles
        // through the hours: row 49 gets day + 2 and hour 1. The last row, 99,999, lands on day +
        // 4166.
        ds.field(0).setAsDateTime(day + i / 24);
        ds.field(1).setAsInteger(i % 24);
        ds.field(2).setAsString(QStringLiteral("S042"));
        ds.field(3).setAsInteger(i % 97);
        ds.field(4).setAsCurrency(Currency::fromUnits(i * 1234LL));
        ds.field(5).setAsInteger(i % 3);
        ds.field(6).setAsFloat(i % 5 * 0.25);
        ds.post();
    }
    report("append 100000 rows", timer.nsecsElapsed());

    timer.restart();
    // The sum is printed at the end, so the field reads of the walk have a visible result. Net
    // Sales was stored as multiples of 1234 units, which are even, so its remainder adds 0 and the
    // total comes from Order Count alone.
    qint64 orders = 0;
    for (ds.first(); !ds.eof(); ds.next())
        orders += ds.field(3).asInteger() + ds.field(4).asCurrency().units() % 2;
    report("walk 100000 rows", timer.nsecsElapsed());

    timer.restart();
    // The time includes creating the converter as well as converting the rows.
    const std::optional<TJSONValue> rows = CreateConverter()->DataSet()->Source(&ds)->AsJSONArray();
    report("convert to JSON array", timer.nsecsElapsed());

    timer.restart();
    const QByteArray wire = JSONToWireText(*rows);
    report("write wire text", timer.nsecsElapsed());

    TDataSet log;
    log.setFieldDefs({{"Time", ftDateTime}, {"Message", ftString}});
    log.open();
    timer.restart();
    for (int i = 0; i < Rows; ++i) {
        // The check comes before the append, so the log never holds more than 500 rows: at i = 500
        // the count drops to 499, then the append brings it back to 500. first() has to precede
        // remove() so that the oldest row goes and not the one just posted.
        if (log.recordCount() >= 500) {
            log.first();
            log.remove();
        }
        log.append();
        log.field(0).setAsDateTime(day);
        log.field(1).setAsString(QStringLiteral("Server started"));
        log.post();
    }
    report("activity log: 100000 appends, 500 kept", timer.nsecsElapsed());

    // A post should cost the same however many rows the table holds.
    TDBISAMSession session;
    // The staging tables below name this same session, so the two strings must stay equal.
    session.setSessionName(QStringLiteral("BenchSession"));
    for (const int rows : {100, 1000, 10000}) {
        TDBISAMTable staging;
        staging.setSessionName(QStringLiteral("BenchSession"));
        staging.setDatabaseName(QStringLiteral("Memory"));
        staging.setTableName(QStringLiteral("OrderUpload"));
        // Sharing the definitions of ds keeps the field numbers the same: 1 is Order Hour, 4 Net
        // Sales and 5 Void Count.
        staging.setFieldDefs(ds.fieldDefs());
        staging.CreateTable();
        staging.open();
        timer.restart();
        for (int i = 0; i < rows; ++i) {
            staging.append();
            staging.field(1).setAsInteger(i % 36);
            staging.field(4).setAsCurrency(Currency::fromUnits(i));
            staging.post();
            // Reopens the row just posted, so each pass makes two posts, one for a new row and one
            // for a changed row. The 2.0 * rows in the figure below counts both.
            staging.edit();
            staging.field(5).setAsInteger(1);
            staging.post();
        }
        // Read before printing, so the output is not part of the time. With 1000 rows, 4,000,000
        // ns are 4000 us over 2000 posts, printed as 2.000 us.
        const qint64 elapsed = timer.nsecsElapsed();
        std::printf("staging table, %5d rows: %8.3f us per post\n", rows,
                    static_cast<double>(elapsed) / 1e3 / (2.0 * rows));
        staging.close();
        // The next size creates a table of the same name, so this one has to be gone first.
        staging.DeleteTable();
    }

    std::printf("(%lld orders walked, %zu records, %lld bytes of wire text)\n",
                static_cast<long long>(orders), rows ? rows->size() : 0,
                static_cast<long long>(wire.size()));
    return 0;
}
