// Runs one upload cycle that backfills every pending day from a point-of-sale server into a
// dashboard service (bench/run-backfill starts both stand-ins on loopback) and prints its
// wall time, time per day, SQL statements, HTTP requests and peak memory.
//
//   backfill_bench --pg-port N --url URL --ca FILE --company C --store S --password P
//                  [--start-hour H]
// The point-of-sale password comes from HVN_POS_PASSWORD. Run with private HOME and XDG
// folders: the settings file is written there.

#include "DataServiceMain.h"
#include "UploadData.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
#include <cstdio>
#include <map>
#include <sys/resource.h>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    std::map<QString, QString> options{{"--start-hour", "4"}};
    const QStringList arguments = application.arguments();
    for (int i = 1; i + 1 < arguments.size(); i += 2)
        options[arguments[i]] = arguments[i + 1];
    for (const char* required : {"--pg-port", "--url", "--ca", "--company", "--store"}) {
        if (!options.count(required)) {
            std::fprintf(stderr, "backfill_bench: missing %s\n", required);
            return 2;
        }
    }

    ThvnDataServices* service = DataService();
    QFile settings(service->settingsFilePath());
    if (!settings.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "backfill_bench: cannot write the settings file\n");
        return 1;
    }
    settings.write("[web]\nURL=" + options["--url"].toUtf8() +
                   "\nCA File=" + options["--ca"].toUtf8() + "\n");
    settings.close();
    service->setCompanyCode(options["--company"]);
    service->setStoreCode(options["--store"]);
    service->setUploadPassword(options["--password"]);
    service->setStartHour(options["--start-hour"].toInt());
    service->SaveLocalSettings();

    int daysUploaded = 0;
    int failures = 0;
    service->setOnAddLogItem([&](const QDateTime&, const QString& text, bool stop) {
        if (text.startsWith(QLatin1String("Uploaded hourly sales data (")) ||
            text.startsWith(QLatin1String("No new hourly sales data to upload for ")))
            ++daysUploaded;
        if (stop) {
            ++failures;
            std::fprintf(stderr, "error: %s\n", qPrintable(text));
        }
    });

    TDBISAMSession& session = service->sesAppSession;
    session.setRemoteAddress(QStringLiteral("127.0.0.1"));
    session.setRemotePort(options["--pg-port"].toInt());
    session.setRemoteUser(QStringLiteral("HVN User"));
    session.setRemotePassword(qEnvironmentVariable("HVN_POS_PASSWORD"));
    service->DatabaseApp.Open();

    QElapsedTimer clock;
    clock.start();
    const bool succeeded = RunUploadCycle(nullptr);
    const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const TUploadStatistics& statistics = UploadStatistics();
    QTextStream out(stdout);
    out << "cycle result:        " << (succeeded && failures == 0 ? "success" : "FAILED") << '\n'
        << "days uploaded:       " << daysUploaded << '\n'
        << "wall time:           " << QString::number(seconds, 'f', 2) << " s\n"
        << "time per day:        "
        << QString::number(daysUploaded ? seconds * 1000 / daysUploaded : 0.0, 'f', 1) << " ms\n"
        << "SQL statements:      " << statistics.SQLStatements << '\n'
        << "HTTP requests:       " << statistics.HTTPRequests << '\n'
        << "CPU time (uploader): "
        << QString::number(static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                               (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6,
                           'f', 2)
        << " s\n"
        << "peak memory (RSS):   " << usage.ru_maxrss / 1024 << " MiB\n";
    return succeeded ? 0 : 1;
}
