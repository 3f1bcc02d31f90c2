// Runs one polling tick of the main window (offscreen) that backfills every pending day from
// a point-of-sale server into a dashboard service (bench/run-backfill starts both on
// loopback), and measures how long the window's event loop went without processing events:
// a 1 ms timer records the gap between its consecutive firings while the tick runs.
//
// Also prints the paint events per uploaded day and the resident memory of the settled window
// before and after the tick.
//
//   window_latency_bench --pg-port N --url URL --ca FILE --company C --store S --password P
//                        [--start-hour H] [--days N]
// With --days the dashboard service is first made to ask for the last N days.

#include "BenchSetup.h"
#include "MeteredApplication.h"
#include "UploadData.h"
#include "WorkMeter.h"
#include "mainHVNUpload.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <QTimer>
#include <algorithm>
#include <vector>

int main(int argc, char** argv) {
    Bench::MeteredApplication application(argc, argv);
    const Bench::Options options = Bench::parseOptions(
        application.arguments(), "window_latency_bench", {{"--days", "0"}}, Bench::ServiceOptions);
    if (options.empty())
        return 2;
    if (!Bench::connectDataService(options, "window_latency_bench"))
        return 1;
    const int days = options.at("--days").toInt();
    if (days > 0 && !Bench::prepareBackfill(options, days, "window_latency_bench"))
        return 1;

    TformMain window;
    window.show();
    // The error box of a refused upload is closed as soon as it shows.
    Bench::LogTally tally([] {
        QTimer::singleShot(0, [] {
            if (QWidget* box = QApplication::activeModalWidget())
                box->close();
        });
    });
    const QString uploadedDay = QStringLiteral("Uploaded hourly sales data (");
    const QString emptyDay = QStringLiteral("No new hourly sales data to upload for ");
    tally.watch(uploadedDay);
    tally.watch(emptyDay);

    QElapsedTimer clock;
    std::vector<qint64> gapsNs;
    qint64 lastNs = -1;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    probe.setInterval(1);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        if (lastNs >= 0)
            gapsNs.push_back(now - lastNs);
        lastNs = now;
    });
    double tickSeconds = 0;
    QString status;
    long idleKiB = 0;
    long afterKiB = 0;
    qint64 paints = 0;
    // Memory is sampled once the shown window has settled, and again once the window has
    // settled after the tick.
    constexpr int SettleMs = 500;
    QTimer::singleShot(SettleMs, [&] {
        idleKiB = Bench::residentKiB();
        const qint64 paintsBefore = application.paints();
        clock.start();
        probe.start();
        window.TimerPollingTimer();
        tickSeconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        // The gap up to the end of the tick counts too.
        gapsNs.push_back(clock.nsecsElapsed() - lastNs);
        probe.stop();
        paints = application.paints() - paintsBefore;
        // Read before quitting: quitting closes the window, which stops the service.
        status = window.status();
        QTimer::singleShot(SettleMs, [&] {
            afterKiB = Bench::residentKiB();
            QCoreApplication::quit();
        });
    });
    QApplication::exec();

    const bool succeeded = status == QStringLiteral("Server is running") && tally.errors() == 0;
    std::vector<qint64> sorted = gapsNs;
    std::sort(sorted.begin(), sorted.end());
    const auto ms = [](qint64 ns) {
        return QString::number(static_cast<double>(ns) / 1e6, 'f', 1);
    };
    const auto percentile = [&](double p) {
        return sorted.empty()
                   ? 0
                   : sorted[std::min(sorted.size() - 1,
                                     static_cast<size_t>(p * static_cast<double>(sorted.size())))];
    };
    const auto over = [&](qint64 limitMs) {
        return std::count_if(sorted.begin(), sorted.end(),
                             [&](qint64 ns) { return ns > limitMs * 1000000; });
    };
    QTextStream out(stdout);
    out << "tick result:          " << (succeeded ? "success" : "FAILED") << " (" << status << ")\n"
        << "days uploaded:        " << tally.count(uploadedDay) + tally.count(emptyDay) << '\n'
        << "tick wall time:       " << QString::number(tickSeconds, 'f', 2) << " s\n"
        << "HTTP requests:        " << WorkMeter::totals().entries(WorkKind::HTTPWait) << '\n'
        << "event-loop passes:    " << sorted.size() << '\n'
        << "longest gap:          " << ms(sorted.empty() ? 0 : sorted.back()) << " ms\n"
        << "99th percentile gap:  " << ms(percentile(0.99)) << " ms\n"
        << "median gap:           " << ms(percentile(0.5)) << " ms\n"
        << "gaps over 100 ms:     " << over(100) << '\n'
        << "gaps over 50 ms:      " << over(50) << '\n'
        << "paints per day:       "
        << QString::number(static_cast<double>(paints) /
                               std::max(1, tally.count(uploadedDay) + tally.count(emptyDay)),
                           'f', 1)
        << '\n'
        << "memory (RSS) idle:    " << QString::number(idleKiB / 1024.0, 'f', 1) << " MiB\n"
        << "memory (RSS) after:   " << QString::number(afterKiB / 1024.0, 'f', 1) << " MiB (+"
        << QString::number((afterKiB - idleKiB) / 1024.0, 'f', 1) << " MiB)\n"
        << "peak memory (RSS):    " << Bench::peakResidentKiB() / 1024 << " MiB\n";
    return succeeded ? 0 : 1;
}
