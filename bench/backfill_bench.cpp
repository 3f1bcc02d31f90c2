// Runs one upload cycle that backfills every pending day from a point-of-sale server into a
// dashboard service (bench/run-backfill starts both stand-ins on loopback) and prints its
// wall time, time per day, SQL statements, HTTP requests, the CPU time of the cycle and of the
// whole process, and peak memory.
//
//   backfill_bench --pg-port N --url URL --ca FILE --company C --store S --password P
//                  [--start-hour H] [--days N]
// With --days the dashboard service is first made to ask for the last N days; without it
// the cycle uploads whatever the service asks for.
// The point-of-sale password comes from HVN_POS_PASSWORD. Run with private HOME and XDG
// folders: the settings file is written there.

#include "BenchSetup.h"
#include "UploadData.h"
#include "WorkMeter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <cstdio>
#include <sys/resource.h>
#include <time.h>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const Bench::Options options =
        Bench::parseOptions(application.arguments(), "backfill_bench", {}, Bench::ServiceOptions);
    if (options.empty())
        return 2;
    if (!Bench::connectDataService(options, "backfill_bench"))
        return 1;
    if (options.count("--days") &&
        !Bench::prepareBackfill(options, options.at("--days").toInt(), "backfill_bench"))
        return 1;

    int daysUploaded = 0;
    int failures = 0;
    DataService()->setOnAddLogItem([&](const QDateTime&, const QString& text, bool stop) {
        if (text.startsWith(QLatin1String("Uploaded hourly sales data (")) ||
            text.startsWith(QLatin1String("No new hourly sales data to upload for ")))
            ++daysUploaded;
        if (stop) {
            ++failures;
            std::fprintf(stderr, "error: %s\n", qPrintable(text));
        }
    });

    const auto processCpuSeconds = [] {
        timespec now{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
    };
    const WorkTotals before = WorkMeter::totals();
    const double cpuBefore = processCpuSeconds();
    QElapsedTimer clock;
    clock.start();
    const bool succeeded = RunUploadCycle();
    const WorkTotals spent = WorkMeter::totals() - before;
    const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    const double cycleCpuSeconds = processCpuSeconds() - cpuBefore;

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    QTextStream out(stdout);
    out << "cycle result:        " << (succeeded && failures == 0 ? "success" : "FAILED") << '\n'
        << "days uploaded:       " << daysUploaded << '\n'
        << "wall time:           " << QString::number(seconds, 'f', 2) << " s\n"
        << "time per day:        "
        << QString::number(daysUploaded ? seconds * 1000 / daysUploaded : 0.0, 'f', 1) << " ms\n"
        << "SQL statements:      " << spent.entries(WorkKind::SQL) << '\n'
        << "HTTP requests:       " << spent.entries(WorkKind::HTTPWait) << '\n'
        << "CPU time (cycle):    " << QString::number(cycleCpuSeconds * 1000, 'f', 1) << " ms\n"
        << "CPU time (uploader): "
        << QString::number(static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                               (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6,
                           'f', 2)
        << " s\n"
        << "peak memory (RSS):   " << usage.ru_maxrss / 1024 << " MiB\n";
    return succeeded ? 0 : 1;
}
