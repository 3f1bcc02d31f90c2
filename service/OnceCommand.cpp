#include "OnceCommand.h"

#include "CauseText.h"
#include "DataServiceMain.h"
#include "Exception.h"
#include "LocalWait.h"
#include "RememberedServerSilence.h"
#include "StandardErrorLog.h"
#include "StopSignals.h"
#include "UploadData.h"

#include <QTextStream>

namespace {

QString logDate(const QDate& day) {
    return QStringLiteral("%1-%2-%3").arg(day.month()).arg(day.day()).arg(day.year());
}

} // namespace

int runOnce(QTextStream& out) {
    ThvnDataServices* data = DataService();
    echoLogToStandardError(*data);
    StopSignals stopSignals;
    bool stopRequested = false;
    QObject::connect(&stopSignals, &StopSignals::stopRequested, data, [&stopRequested] {
        stopRequested = true;
        // Whatever waits now (the server search, the connection, a request or a statement)
        // ends at once.
        CancelUploadCycle();
        LocalWait::abandonAll();
    });

    data->LoadLocalSettings();
    const QString blocker = uploadBlocker(*data);
    if (!blocker.isEmpty()) {
        out << blocker << Qt::endl;
        return 1;
    }
    if (!data->OpenDataConnection(false)) {
        const QString silence = rememberedServerSilence(data->ConnectCause());
        if (stopRequested)
            out << "Stopped by a signal before the upload cycle began." << Qt::endl;
        else if (!silence.isEmpty())
            out << "The point-of-sale database server cannot be reached." << Qt::endl
                << CauseText::line(silence) << Qt::endl;
        else {
            out << "The point-of-sale database server cannot be reached: "
                << data->ConnectResultText() << Qt::endl;
            if (data->ConnectCause() != data->ConnectResultText())
                out << CauseText::line(data->ConnectCause()) << Qt::endl;
        }
        return 1;
    }
    QDate firstDay;
    QDate lastDay;
    int daysStarted = 0;
    int lastDayStatus = 0;
    bool succeeded = false;
    QString error;
    QString errorCause;
    try {
        succeeded = !stopRequested && RunUploadCycle([&](TformUploadData& worker) {
            QObject::connect(&worker, &TformUploadData::lastDayAnswered, &worker,
                             [&lastDayStatus](int nStatus) { lastDayStatus = nStatus; });
            QObject::connect(&worker, &TformUploadData::dayStarted, &worker,
                             [&](const QDate& day, int, int) {
                                 if (!firstDay.isValid())
                                     firstDay = day;
                                 lastDay = day;
                                 ++daysStarted;
                             });
        });
    } catch (const Exception& e) {
        error = e.message();
        errorCause = e.cause();
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
        errorCause = error;
    }
    data->CloseDataConnection();
    // The cycle passes over a refused question for the last business day (it uploads
    // nothing); a script must still learn of a wrong password or an outage.
    const bool refused = lastDayStatus != 0 && lastDayStatus != 200;
    succeeded = succeeded && !refused;

    // A failed cycle stopped inside the last day it started.
    const int daysUploaded = succeeded ? daysStarted : std::max(daysStarted - 1, 0);
    if (daysUploaded == 0)
        out << "No days uploaded.";
    else if (daysUploaded == 1)
        out << "Uploaded 1 day: " << logDate(firstDay) << '.';
    else
        out << "Uploaded " << daysUploaded << " days: " << logDate(firstDay) << " to "
            << logDate(succeeded ? lastDay : lastDay.addDays(-1)) << '.';
    out << Qt::endl;
    if (!error.isEmpty()) {
        out << "The upload cycle failed: " << error << Qt::endl;
        if (errorCause != error)
            out << CauseText::line(errorCause) << Qt::endl;
    } else if (refused)
        out << "The dashboard service refused the request for its last business day (HTTP "
               "status "
            << lastDayStatus << "); the log above says why." << Qt::endl;
    else if (stopRequested)
        out << "The upload cycle was stopped by a signal." << Qt::endl;
    else if (!succeeded)
        out << "The upload cycle failed; the log above says why." << Qt::endl;
    return succeeded ? 0 : 1;
}
