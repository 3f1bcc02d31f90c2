// Times the four queries an upload runs for one business day (hourly sales, voids,
// category sales, labor hours) plus opening the staff table, against a running
// point-of-sale server, and prints the figures.
//
//   tools/posserver/posserver start /tmp/pos --days 427
//   query_bench [--host H] [--port N] [--day yyyy-mm-dd] [--repeat N]
//
// The password comes from HVN_POS_PASSWORD, else the server script's default.
#include "DBISAMDatabase.h"
#include "DBISAMError.h"
#include "DBISAMQuery.h"
#include "DBISAMSession.h"
#include "DBISAMTable.h"

#include <QDate>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Values used for whatever the command line leaves out. Day is worked out when an Options object
// is created, as the day before the current local date.
struct Options {
    QString Host = QStringLiteral("127.0.0.1");
    int Port = 22007;
    QDate Day = QDate::currentDate().addDays(-1);
    int Repeat = 20;
};

Options parse(int argc, char** argv) {
    Options options;
    // Arguments are read as key and value pairs. An unknown key is skipped together with its
    // value, and a last key with no value after it is ignored: with "--port 5000 --day" only the
    // port is set.
    for (int i = 1; i + 1 < argc; i += 2) {
        const QString key = QString::fromLocal8Bit(argv[i]);
        // For --repeat, text that is no number converts to 0 and is then raised to 1, as is
        // anything below 1. Each timing loop therefore runs at least once, which report() relies
        // on.
        const QString value = QString::fromLocal8Bit(argv[i + 1]);
        if (key == QLatin1String("--host"))
            options.Host = value;
        else if (key == QLatin1String("--port"))
            options.Port = value.toInt();
        else if (key == QLatin1String("--day"))
            options.Day = QDate::fromString(value, Qt::ISODate);
        else if (key == QLatin1String("--repeat"))
            options.Repeat = std::max(1, value.toInt());
    }
    return options;
}

// Needs at least one time, since it reads the first and last elements. The vector is taken by
// value, so sorting leaves the caller's list in run order. For an even count the median is the
// upper of the two middle values: with 20 runs it is index 10, the 11th smallest.
void report(const char* name, std::vector<double> ms, int rows) {
    std::sort(ms.begin(), ms.end());
    std::printf("%-16s rows %6d   min %8.2f ms   median %8.2f ms   max %8.2f ms\n", name, rows,
                ms.front(), ms[ms.size() / 2], ms.back());
}

} // namespace

int main(int argc, char** argv) {
    const Options options = parse(argc, argv);
    // A --day that does not parse gives an invalid QDate. It is caught here, before any connection
    // is made, with exit code 2 to tell wrong usage from the 1 of a failed run.
    if (!options.Day.isValid()) {
        std::fprintf(stderr, "query_bench: --day wants yyyy-mm-dd\n");
        return 2;
    }
    // The fallback applies only when the variable is not set; one that is set but empty gives an
    // empty password.
    const QString password = qEnvironmentVariable("HVN_POS_PASSWORD", QStringLiteral("brunsax"));
    // Formatted back from the parsed date, so the SQL below gets the yyyy-mm-dd form.
    const QString day = options.Day.toString(Qt::ISODate);

    TDBISAMSession session;
    // The database, the query and the staff table all refer to the session by this name, so a
    // change here has to be made in each of them.
    session.setSessionName(QStringLiteral("RemoteSession"));
    session.setSessionType(stRemote);
    session.setRemoteAddress(options.Host);
    session.setRemotePort(options.Port);
    session.setRemoteUser(QStringLiteral("HVN User"));
    session.setRemotePassword(password);
    session.setRemotePing(true);
    TDBISAMDatabase database;
    // Two names are in play: this one is what the query and the table use in this program, while
    // the remote database name is the one asked for on the server.
    database.setDatabaseName(QStringLiteral("AppDatabase"));
    database.setRemoteDatabase(QStringLiteral("HVN Data"));
    database.setSessionName(QStringLiteral("RemoteSession"));

    // Each entry pairs the label printed by report() with the lines of one statement. Only the
    // line holding %1 gets the day filled in. The lists are built before any clock starts, so
    // assembling the text is not timed.
    const std::vector<std::pair<const char*, QStringList>> queries = {
        {"hourly sales",
         {QStringLiteral(
              "SELECT \"Business Day\", EXTRACT(HOUR FROM \"Time Promised\") AS \"Order Hour\", "),
          QStringLiteral("SUM(\"Total Amount\" - (\"Sales Tax Amount\" + \"Delivery Charge "
                         "Amount\" + \"Tip Amount\")) AS \"Net Sales\", "),
          QStringLiteral(
              "SUM(\"Total Discount\") AS \"Discount Amount\", COUNT(*) AS \"Order Count\""),
          QStringLiteral("FROM \"Order\""),
          QStringLiteral("WHERE \"Business Day\" = '%1' ").arg(day),
          QStringLiteral("AND (\"Status\" = 'Closed')"),
          QStringLiteral("GROUP BY \"Business Day\", \"Order Hour\""),
          QStringLiteral("ORDER BY \"Business Day\", \"Order Hour\"")}},
        {"voids",
         {QStringLiteral("SELECT \"Business Day\", EXTRACT(HOUR FROM \"Time Promised\") AS \"Order "
                         "Hour\", COUNT(*) AS \"Void Count\" "),
          QStringLiteral("FROM \"Order\""),
          QStringLiteral("WHERE (\"Business Day\" = '%1') ").arg(day),
          QStringLiteral("AND (\"Status\" = 'Void')"),
          QStringLiteral("GROUP BY \"Business Day\", \"Order Hour\""),
          QStringLiteral("ORDER BY \"Business Day\", \"Order Hour\"")}},
        {"category sales",
         {QStringLiteral(
              "SELECT \"Business Day\", \"Category\", SUM(\"Amount\") AS \"Net Sales\" "),
          QStringLiteral("FROM \"OrderItems\""),
          QStringLiteral("WHERE \"Business Day\" = '%1' ").arg(day),
          QStringLiteral("GROUP BY \"Business Day\", \"Category\""),
          QStringLiteral("ORDER BY \"Business Day\", \"Category\"")}},
        {"labor hours",
         {QStringLiteral(
              "SELECT \"Staff Code\", \"Time In\", \"Time Out\", \"Minutes\", \"Position\""),
          QStringLiteral("FROM \"Hours\""),
          QStringLiteral("WHERE \"Business Day\" = '%1' ").arg(day),
          QStringLiteral("ORDER BY \"Time In\"")}},
    };

    try {
        QElapsedTimer clock;
        clock.start();
        // Opened explicitly so that the connection gets its own figure and does not add to the
        // first query's time.
        database.Open();
        std::printf("day %s, %d runs each, connect %.2f ms\n", qPrintable(day), options.Repeat,
                    clock.nsecsElapsed() / 1e6);
        TDBISAMQuery query;
        query.setSessionName(QStringLiteral("RemoteSession"));
        query.setDatabaseName(QStringLiteral("AppDatabase"));
        for (const auto& [name, sql] : queries) {
            std::vector<double> times;
            for (int i = 0; i < options.Repeat; ++i) {
                // Set before the clock restarts, so a sample covers open() alone.
                query.setSQL(sql);
                clock.restart();
                query.open();
                times.push_back(clock.nsecsElapsed() / 1e6);
            }
            // The row count is read after the timed runs and belongs to the last of them.
            report(name, times, query.RecordCount());
        }
        TDBISAMTable staff;
        staff.setSessionName(QStringLiteral("RemoteSession"));
        staff.setDatabaseName(QStringLiteral("AppDatabase"));
        staff.setTableName(QStringLiteral("Staff"));
        staff.setIndexName(QStringLiteral("BY CODE"));
        std::vector<double> times;
        for (int i = 0; i < options.Repeat; ++i) {
            // Closing comes before the restart, so every sample times an open from the closed
            // state and leaves out the close.
            staff.close();
            clock.restart();
            staff.open();
            times.push_back(clock.nsecsElapsed() / 1e6);
        }
        report("open Staff", times, staff.RecordCount());
    } catch (const Exception& e) {
        // An Exception from the connection, a query or the staff table ends up here and stops the
        // run; figures already reported stay on standard output.
        std::fprintf(stderr, "query_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
