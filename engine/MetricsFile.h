#pragma once

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QString>

class IUploadSettings;
class LogSink;
class UploadEngine;

// The engine's figures for Prometheus, written to the file the setting "Metrics File" names
// (for node_exporter's textfile collector) after every cycle and every change of state:
// whether the service runs and in which state, the last success, the last business day
// uploaded, the days behind, the polling interval, the last cycle's duration, cycles by
// result, failures by kind, days uploaded, and the version with the store's codes.
// docs/metrics.md lists them.
//
// The file is replaced whole (a temporary file in the same folder, then a rename), so a
// reader never sees half of it. A file that cannot be written is logged once for each cause,
// and the uploads go on.
class MetricsFile : public QObject {
    Q_OBJECT

public:
    MetricsFile(UploadEngine& engine, IUploadSettings& settings, LogSink& log,
                QObject* parent = nullptr);

    // The figures as they stand, in the Prometheus text format (which OpenMetrics readers
    // read too: it ends with "# EOF").
    QByteArray text() const;
    // Writes them where "Metrics File" says; nothing when it is not set.
    void write();

private:
    void countCycle(bool succeeded);

    UploadEngine& FEngine;
    IUploadSettings& FSettings;
    LogSink& FLog;
    // Cycles by result ("succeeded", "failed", "stopped"), failures by kind.
    QMap<QString, qint64> FCycles;
    QMap<QString, qint64> FFailures;
    qint64 FDaysUploaded = 0;
    // Why the file could not be written the last time; empty when it was.
    QString FWriteProblem;
};
