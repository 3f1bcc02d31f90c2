/*
 * Runs a single upload cycle, real or dry, and reports it as text and an exit status. Signals, the
 * day range and the dry-run writer are connected to the engine first, because RunSingleCycle()
 * returns only when the cycle is over. While it runs, the lambdas fill local variables with the
 * days started, the ending signal and the requests written. The report then combines these with
 * the returned result, going from a blocker through a failed connection to the outcome of the
 * days.
 */
#include "OnceCommand.h"

#include "CauseText.h"
#include "Clock.h"
#include "CommandLine.h"
#include "DataServiceMain.h"
#include "Exception.h"
#include "ProgramLanguage.h"
#include "RememberedServerSilence.h"
#include "StandardErrorLog.h"
#include "StopSignals.h"
#include "UploadData.h"
#include "UploadEngine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

namespace {

// Writes each request of a dry run: "PUT resource", an empty line and the body, on `out` or
// into a file of its own in `folder` ("0001-hourlysales.txt"). Counts them.
class DryRunWriter {
public:
    DryRunWriter(QTextStream& out, QString folder) : FOut(out), FFolder(std::move(folder)) {}

    void write(const DryRunRequest& request) {
        // Counted before the name is built, so numbering starts at 0001.
        ++FWritten;
        const QByteArray text =
            request.method + ' ' + request.resource.toUtf8() + "\n\n" + request.body + '\n';
        if (FFolder.isEmpty()) {
            FOut << QString::fromUtf8(text) << Qt::endl;
            return;
        }
        // The number is padded to four digits so that files sort in request order, and only the
        // part of the resource after its last slash is used: the third request, for
        // "a/b/hourlysales", becomes "0003-hourlysales.txt". A file of the same name is
        // overwritten. Opening creates the file but not its folder.
        const QString name = QStringLiteral("%1-%2.txt")
                                 .arg(FWritten, 4, 10, QLatin1Char('0'))
                                 .arg(request.resource.section(u'/', -1));
        QFile file(QDir(FFolder).filePath(name));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) < 0)
            throw Exception(QCoreApplication::translate("OnceCommand", "%1 cannot be written: %2")
                                .arg(file.fileName(), file.errorString()));
    }
    int written() const { return FWritten; }

private:
    QTextStream& FOut;
    QString FFolder;
    int FWritten = 0;
};

} // namespace

int runOnce(QTextStream& out, const UploadRunOptions& options) {
    ThvnDataServices* data = DataService();
    // Turned on before the cycle, because some of the messages below send the reader to the log
    // above.
    echoLogToStandardError(*data);
    // The engine's one cycle, as the window's ticks and the service run it.
    UploadEngine engine(*data, *data, *data);
    StopSignals stopSignals(nullptr, /*serviceSignals=*/true);
    // 128 plus the number of a signal that ends the run without being a stop request.
    int endingStatus = 0;
    // Whatever waits now (the server search, the connection, a request or a statement) ends
    // at once.
    QObject::connect(&stopSignals, &StopSignals::stopRequested, &engine,
                     &UploadEngine::RequestStop);
    // One cycle has no settings to read again: SIGHUP ends it as the other signals that
    // would end it quietly do, said in the log first.
    const auto endOnSignal = [&](int signalNumber) {
        // Logged for the first such signal only, while the status follows the latest one. SIGHUP,
        // signal 1, gives 129.
        if (endingStatus == 0)
            data->AddToLog(QCoreApplication::translate("OnceCommand", "Ending on %1 (signal %2)")
                               .arg(StopSignals::signalName(signalNumber))
                               .arg(signalNumber),
                           false);
        endingStatus = 128 + signalNumber;
        engine.RequestStop();
    };
    QObject::connect(&stopSignals, &StopSignals::reloadRequested, &engine, endOnSignal);
    QObject::connect(&stopSignals, &StopSignals::endingSignal, &engine, endOnSignal);

    QDate firstDay;
    QDate lastDay;
    int daysStarted = 0;
    // The engine reports a day when it begins, so lastDay may be a day that was never finished.
    // The first valid day is kept and the last is replaced each time.
    QObject::connect(&engine, &EngineControl::cycleProgress, &engine, [&](const QDate& day) {
        if (!firstDay.isValid())
            firstDay = day;
        lastDay = day;
        ++daysStarted;
    });
    DryRunWriter dryRun(out, options.outFolder);
    CycleRequest request;
    // An explicit resend range is used with both its ends. Without one the range runs from
    // options.from to today, and its start stays invalid if that date was not set.
    request.resendFrom = options.resendFrom.isValid() ? options.resendFrom : options.from;
    request.resendTo = options.resendFrom.isValid() ? options.resendTo : Clock::today();
    // Set for a dry run only. The lambda refers to the local writer, which lives until after
    // RunSingleCycle() has returned.
    if (options.dryRun)
        request.dryRun = [&dryRun](const DryRunRequest& upload) {
            dryRun.write(upload);
        };
    const UploadEngine::SingleCycle cycle = engine.RunSingleCycle(request);

    // A blocker is reported alone with status 1, before anything is said about connections or
    // days.
    if (!cycle.blocker.isEmpty()) {
        out << cycle.blocker << Qt::endl;
        return 1;
    }
    if (!cycle.connected) {
        const QString silence = rememberedServerSilence(cycle.connectCause);
        // A stop is tested before the connection errors, so a run the user interrupted is not
        // reported as an unreachable server. An ending signal returns its own status; a plain stop
        // request falls through to 1.
        if (cycle.stopped) {
            out << QCoreApplication::translate("OnceCommand",
                                               "Stopped by a signal before the upload cycle began.")
                << Qt::endl;
            if (endingStatus != 0)
                return endingStatus;
        } else if (!silence.isEmpty()) {
            out << QCoreApplication::translate(
                       "OnceCommand", "The point-of-sale database server cannot be reached.")
                << Qt::endl
                << CauseText::line(silence) << Qt::endl;
        } else {
            out << QCoreApplication::translate(
                       "OnceCommand", "The point-of-sale database server cannot be reached: %1")
                       .arg(cycle.connectReason)
                << Qt::endl;
            // The cause gets its own line only when it adds something to the reason already
            // printed.
            if (!cycle.connectCause.isEmpty() && cycle.connectCause != cycle.connectReason)
                out << CauseText::line(cycle.connectCause) << Qt::endl;
        }
        return 1;
    }
    const int lastDayStatus = cycle.lastDayStatus;
    const QString& error = cycle.error;
    const QString& errorCause = cycle.errorCause;
    const bool stopRequested = cycle.stopped;
    // The cycle passes over a refused question for the last business day (it uploads
    // nothing); a script must still learn of a wrong password or an outage.
    const bool refused = lastDayStatus != 0 && lastDayStatus != 200;
    // Statuses 0 and 200 do not count as a refusal; 401, for example, does, and turns a cycle that
    // reports success into exit status 1.
    const bool succeeded = cycle.succeeded && !refused;

    // A failed cycle stopped inside the last day it started.
    const int daysUploaded = succeeded ? daysStarted : std::max(daysStarted - 1, 0);
    // With three days started, 1 to 3 May, and a failure, daysUploaded is 2 and the report names 1
    // to 2 May, since lastDay moves back by one. If the first day fails, the count is 0 and no
    // date is printed. A dry run names the days started instead, including one it stopped in.
    if (options.dryRun) {
        const QString days =
            daysStarted == 0 ? QCoreApplication::translate("OnceCommand", "no day")
            : daysStarted == 1
                ? ProgramLanguage::dateText(firstDay)
                : QCoreApplication::translate("OnceCommand", "%1 to %2")
                      .arg(ProgramLanguage::dateText(firstDay), ProgramLanguage::dateText(lastDay));
        out << (dryRun.written() == 1
                    ? QCoreApplication::translate(
                          "OnceCommand", "Dry run: 1 request written for %1, nothing sent.")
                          .arg(days)
                    : QCoreApplication::translate("OnceCommand",
                                                  "Dry run: %1 requests written for %2, nothing "
                                                  "sent.")
                          .arg(dryRun.written())
                          .arg(days));
    } else if (daysUploaded == 0)
        out << QCoreApplication::translate("OnceCommand", "No days uploaded.");
    else if (daysUploaded == 1)
        out << QCoreApplication::translate("OnceCommand", "Uploaded 1 day: %1.")
                   .arg(ProgramLanguage::dateText(firstDay));
    else
        out << QCoreApplication::translate("OnceCommand", "Uploaded %1 days: %2 to %3.")
                   .arg(daysUploaded)
                   .arg(ProgramLanguage::dateText(firstDay),
                        ProgramLanguage::dateText(succeeded ? lastDay : lastDay.addDays(-1)));
    out << Qt::endl;
    // At most one of these explanations is printed, the most specific first: the engine's error
    // text, then a refused last-day request, then a stop, then a general failure.
    if (!error.isEmpty()) {
        out << QCoreApplication::translate("OnceCommand", "The upload cycle failed: %1").arg(error)
            << Qt::endl;
        if (errorCause != error)
            out << CauseText::line(errorCause) << Qt::endl;
    } else if (refused)
        out << QCoreApplication::translate("OnceCommand",
                                           "The dashboard service refused the request for its last "
                                           "business day (HTTP status %1); the log above says why.")
                   .arg(lastDayStatus)
            << Qt::endl;
    else if (stopRequested)
        out << QCoreApplication::translate("OnceCommand",
                                           "The upload cycle was stopped by a signal.")
            << Qt::endl;
    else if (!succeeded)
        out << QCoreApplication::translate("OnceCommand",
                                           "The upload cycle failed; the log above says why.")
            << Qt::endl;
    // A valid lastDay means that at least one day was begun, so there is a day to name. It is the
    // day the run stopped in, so the user can resume from it.
    if (!succeeded && options.resendFrom.isValid() && lastDay.isValid())
        out << QCoreApplication::translate("OnceCommand",
                                           "Sending the days again stopped at %1; the days after "
                                           "it were not sent.")
                   .arg(ProgramLanguage::dateText(lastDay))
            << Qt::endl;
    // Takes precedence over the cycle's result: a run ended by SIGHUP returns 129 even if the
    // cycle succeeded. A plain stop request leaves endingStatus at 0, so the result decides.
    if (endingStatus != 0)
        return endingStatus;
    return succeeded ? 0 : 1;
}
