// Runs 1,000 polling ticks of the main window (offscreen) in one process against a
// dashboard service that already holds every day, so each cycle ends with "No new data to
// upload", and prints the resident memory and the heap in use after the first 10 ticks,
// after 500 (the activity log is full from there on) and after all 1,000. bench/run-backfill
// runs it after the backfill.
//
//   idle_memory_bench --pg-port N --url URL --ca FILE --company C --store S --password P
//                     [--ticks N]

#include "BenchSetup.h"
#include "mainHVNUpload.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <QTimer>
#include <functional>
#include <malloc.h>

namespace {

struct Sample {
    int ticks = 0;
    long residentKiB = 0;
    size_t heapInUse = 0;
};

Sample sample(int ticks) {
    malloc_trim(0);
    return {ticks, Bench::residentKiB(), mallinfo2().uordblks};
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const Bench::Options options = Bench::parseOptions(
        application.arguments(), "idle_memory_bench", {{"--ticks", "1000"}}, Bench::ServiceOptions);
    if (options.empty())
        return 2;
    if (!Bench::connectDataService(options, "idle_memory_bench"))
        return 1;
    const int ticks = options.at("--ticks").toInt();

    TformMain window;
    window.show();
    // The error box of a refused upload is closed as soon as it shows.
    Bench::LogTally tally([] {
        QTimer::singleShot(0, [] {
            if (QWidget* box = QApplication::activeModalWidget())
                box->close();
        });
    });
    const QString noNewData = QStringLiteral("No new data to upload");
    const QString uploaded = QStringLiteral("Uploaded ");
    tally.watch(noNewData);
    tally.watch(uploaded);

    std::vector<Sample> samples;
    int done = 0;
    int failed = 0;
    int logRows = 0;
    QElapsedTimer clock;
    clock.start();
    // Each tick starts from the event loop, as the polling timer's would.
    std::function<void()> tick = [&] {
        window.TimerPollingTimer();
        if (window.status() != QStringLiteral("Server is running"))
            ++failed;
        ++done;
        if (done == 10 || done == 500 || done == ticks)
            samples.push_back(sample(done));
        if (done < ticks)
            QTimer::singleShot(0, tick);
        else {
            // Read before quitting: quitting closes the window and its log.
            logRows = window.tblActivityLog.recordCount();
            QCoreApplication::quit();
        }
    };
    QTimer::singleShot(0, tick);
    QApplication::exec();
    const double seconds = static_cast<double>(clock.elapsed()) / 1000;

    QTextStream out(stdout);
    out << "ticks:                " << done << " (" << failed << " failed, "
        << tally.count(noNewData) << " \"No new data to upload\", " << tally.count(uploaded)
        << " uploads, " << tally.errors() << " errors)\n"
        << "wall time:            " << QString::number(seconds, 'f', 1) << " s ("
        << QString::number(seconds * 1000 / qMax(done, 1), 'f', 1) << " ms per tick)\n";
    for (const Sample& s : samples)
        out << "after " << QString::number(s.ticks).rightJustified(4) << " ticks:     RSS "
            << s.residentKiB << " KiB, heap in use " << s.heapInUse / 1024 << " KiB\n";
    // From the first sample on, and from the one where the activity log is full.
    for (size_t from = 0; from + 1 < samples.size(); ++from) {
        const Sample& first = samples[from];
        const Sample& last = samples.back();
        out << "growth " << first.ticks << " -> " << last.ticks << " ticks: RSS "
            << last.residentKiB - first.residentKiB << " KiB, heap "
            << (static_cast<long long>(last.heapInUse) - static_cast<long long>(first.heapInUse)) /
                   1024
            << " KiB\n";
    }
    out << "activity log rows:    " << logRows << '\n';
    return failed == 0 && tally.errors() == 0 ? 0 : 1;
}
