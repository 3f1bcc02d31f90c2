/*
 * Turns the upload engine's figures into Prometheus text and puts it in the file the settings
 * name. The constructor hooks the engine's signals: an uploaded day is just counted, while a
 * change of state and a finished cycle also rewrite the file. Present figures are asked of the
 * engine while the text is built; the counts of cycles, failures and days are held here in memory
 * and start at zero with the object. The slots read the started flag and the last problem back
 * from the engine, so it has to store both before it emits.
 */
#include "MetricsFile.h"

#include "EngineStatus.h"
#include "ProgramVersion.h"
#include "ServiceInterfaces.h"
#include "UploadEngine.h"

#include <QCoreApplication>
#include <QMetaEnum>
#include <QSaveFile>

namespace {

constexpr char Prefix[] = "halvane_uploader_";

// A label's value with backslashes, quotes and line ends escaped.
QByteArray labelValue(const QString& value) {
    QByteArray escaped;
    // The loop sees UTF-8 bytes. Those of a character beyond ASCII are all 0x80 or more, so none
    // is mistaken for a quote, a backslash or a line end. Unescaped, a quote inside a value would
    // end the label early.
    for (const char c : value.toUtf8()) {
        if (c == '\\' || c == '"')
            escaped += '\\';
        escaped += c == '\n' ? QByteArray("\\n") : QByteArray(1, c);
    }
    return escaped;
}

// Collects the text in the order of the calls. The format wants a family's samples straight after
// its header lines, so family() goes before its sample() calls and finish() comes last.
class Writer {
public:
    // A family: its help line and type, then its samples.
    Writer& family(const char* name, const char* type, const char* help) {
        FText += QByteArray("# HELP ") + Prefix + name + ' ' + help + '\n';
        FText += QByteArray("# TYPE ") + Prefix + name + ' ' + type + '\n';
        return *this;
    }
    // Gives a line such as halvane_uploader_cycles_total{result="failed"} 2; without labels the
    // braces are left out too.
    Writer& sample(const char* name, double value,
                   const QList<std::pair<const char*, QString>>& labels = {}) {
        FText += QByteArray(Prefix) + name;
        if (!labels.isEmpty()) {
            FText += '{';
            for (qsizetype i = 0; i < labels.size(); ++i)
                FText += (i ? "," : "") + QByteArray(labels[i].first) + "=\"" +
                         labelValue(labels[i].second) + '"';
            FText += '}';
        }
        // Fifteen significant digits keep a time such as 1700000000.123 to the millisecond; the
        // default of six would write 1.7e+09.
        FText += ' ' + QByteArray::number(value, 'g', 15) + '\n';
        return *this;
    }
    QByteArray finish() { return FText + "# EOF\n"; }

private:
    QByteArray FText;
};

} // namespace

MetricsFile::MetricsFile(UploadEngine& engine, IUploadSettings& settings, LogSink& log,
                         QObject* parent)
    : QObject(parent), FEngine(engine), FSettings(settings), FLog(log) {
    // The kind is read back from the engine, where scheduleConnectRetry stores it before it
    // changes the state; in the other order the failure would be counted under the previous kind.
    connect(&engine, &UploadEngine::stateChanged, this, [this](EngineControl::State state) {
        // Each entry into the connection's retry is a failure to connect.
        if (state == EngineControl::State::ConnectRetryPending)
            ++FFailures[FEngine.lastProblemKind()];
        write();
    });
    connect(&engine, &UploadEngine::dayUploaded, this, [this] { ++FDaysUploaded; });
    connect(&engine, &UploadEngine::cycleFinished, this, [this](bool succeeded) {
        // Counted before the write, so that the file already holds this cycle. The days counted
        // above reach the file with the same write.
        countCycle(succeeded);
        write();
    });
}

// The engine clears its started flag before it reports a cycle cut short by a stop, which is how
// the last two branches are told apart. With the service started, a success that still has a
// problem kind counts as failed under that kind, and a failure without a kind counts as "other".
void MetricsFile::countCycle(bool succeeded) {
    const QString kind = FEngine.lastProblemKind();
    // A cycle the service's refusal left without uploads failed, whatever the cycle says.
    if (succeeded && kind.isEmpty()) {
        ++FCycles[QStringLiteral("succeeded")];
    } else if (FEngine.isStarted()) {
        ++FCycles[QStringLiteral("failed")];
        ++FFailures[kind.isEmpty() ? QStringLiteral("other") : kind];
    } else {
        // Cut short by a stop.
        ++FCycles[QStringLiteral("stopped")];
    }
}

QByteArray MetricsFile::text() const {
    Writer out;
    out.family("running", "gauge", "Whether the upload service runs (1) or is stopped (0).")
        .sample("running", FEngine.isStarted() ? 1 : 0);
    const QMetaEnum states = QMetaEnum::fromType<EngineControl::State>();
    out.family("state", "gauge", "The upload service's state: 1 for the state it is in.");
    // The samples come from the enumeration itself, so a state added to it appears here without a
    // change.
    for (int i = 0; i < states.keyCount(); ++i)
        out.sample("state", states.value(i) == static_cast<int>(FEngine.state()) ? 1 : 0,
                   {{"state", QString::fromLatin1(states.key(i))}});
    out.family("failing", "gauge", "Whether the last cycle or connection failed (1) or not (0).")
        .sample("failing", FEngine.lastProblem().isEmpty() ? 0 : 1);
    out.family("last_success_timestamp_seconds", "gauge",
               "When the last cycle that uploaded ended, in seconds since 1970; 0 before the "
               "first since the start.")
        .sample("last_success_timestamp_seconds",
                FEngine.lastUploadTime().isValid()
                    ? FEngine.lastUploadTime().toMSecsSinceEpoch() / 1000.0
                    : 0);
    // Left out, header lines included, until a day is known: a 0 would read as a day in 1970.
    if (FEngine.lastUploadedDay().isValid()) {
        out.family("last_uploaded_business_day_timestamp_seconds", "gauge",
                   "The start (local midnight) of the last business day uploaded, in seconds "
                   "since 1970.")
            .sample("last_uploaded_business_day_timestamp_seconds",
                    static_cast<double>(FEngine.lastUploadedDay().startOfDay().toSecsSinceEpoch()));
    }
    if (const std::optional<qint64> behind = daysBehind(FEngine)) {
        out.family("business_day_lag", "gauge",
                   "Today minus the last business day uploaded, in days.")
            .sample("business_day_lag", static_cast<double>(*behind));
    }
    out.family("polling_interval_seconds", "gauge", "The time between two cycles.")
        .sample("polling_interval_seconds", FSettings.PollingInterval() / 1000.0);
    out.family("last_cycle_duration_seconds", "gauge", "How long the last cycle took.")
        .sample("last_cycle_duration_seconds", FEngine.lastCycleMs() / 1000.0);
    out.family("cycles_total", "counter", "Upload cycles since the start, by result.");
    // value() gives 0 for a result not met yet, so the three series exist from the first write.
    // The names must match the keys countCycle uses.
    for (const char* result : {"succeeded", "failed", "stopped"})
        out.sample("cycles_total", static_cast<double>(FCycles.value(QString::fromLatin1(result))),
                   {{"result", QString::fromLatin1(result)}});
    // The kinds are not listed beforehand, so the family appears with the first failure. The map
    // is sorted by key, which keeps the lines in a steady order.
    if (!FFailures.isEmpty()) {
        out.family("failures_total", "counter",
                   "Failed cycles and connections since the start, by the kind of problem.");
        for (auto failure = FFailures.cbegin(); failure != FFailures.cend(); ++failure)
            out.sample("failures_total", static_cast<double>(failure.value()),
                       {{"kind", failure.key()}});
    }
    out.family("business_day_uploads_total", "counter", "Business days uploaded since the start.")
        .sample("business_day_uploads_total", static_cast<double>(FDaysUploaded));
    out.family("info", "gauge", "The uploader's version and the store it uploads for.")
        .sample("info", 1,
                {{"version", programVersionText()},
                 {"company", FSettings.CompanyCode()},
                 {"store", FSettings.StoreCode()}});
    return out.finish();
}

void MetricsFile::write() {
    const QString path = FSettings.MetricsFile();
    if (path.isEmpty())
        return;
    // A step that fails skips those after it, and a QSaveFile destroyed without a commit drops its
    // temporary file, so the previous file stays as it was.
    QSaveFile file(path);
    QString problem;
    if (!file.open(QIODevice::WriteOnly) || file.write(text()) < 0 || !file.commit())
        problem = file.errorString();
    // Equal texts mean that writing still works (both empty) or still fails for the same cause.
    // Ten writes that fail alike give one log line; a write that works empties the text silently,
    // so a later failure is logged again.
    if (problem == FWriteProblem)
        return;
    FWriteProblem = problem;
    if (!problem.isEmpty())
        FLog.AddToLog(QCoreApplication::translate("MetricsFile",
                                                  "The metrics file %1 cannot be written (%2); "
                                                  "the uploads go on.")
                          .arg(path, problem),
                      false, LogLevel::Warning);
}
