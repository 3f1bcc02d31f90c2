#include "StandardErrorLog.h"

#include "ServiceInterfaces.h"

#include <cstdio>

void writeLogLineToStandardError(const QDateTime& nTime, const QString& sMessage) {
    const QByteArray line = nTime.toString(Qt::ISODate).toUtf8() + ' ' + sMessage.toUtf8() + '\n';
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
    std::fflush(stderr);
}

void echoLogToStandardError(LogSink& log) {
    QObject::connect(&log, &LogSink::logItemAdded, &log,
                     [](const QDateTime& nTime, const QString& sMessage, bool) {
                         writeLogLineToStandardError(nTime, sMessage);
                     });
}
