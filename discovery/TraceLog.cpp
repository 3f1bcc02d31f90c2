/*
 * Keeps a trace as finished text lines and turns them into bytes only on saving; control
 * characters are escaped beforehand, so the CR LF added then is the only line break.
 */
#include "TraceLog.h"

#include "Exception.h"
#include "FileAccess.h"

#include <QCoreApplication>

// A tab gives "9" in base 16, padded to "\x09".
QString TraceLog::formatLine(const QTime& time, const QString& sText) {
    QString text;
    text.reserve(sText.size());
    for (const QChar c : sText) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            text += QStringLiteral("\\x") +
                    QString::number(c.unicode(), 16).toUpper().rightJustified(2, u'0');
        else
            text += c;
    }
    return time.toString(QStringLiteral("H:mm  ss:zzz")) + QStringLiteral(" - ") + text +
           QStringLiteral("<<");
}

void TraceLog::SaveTrace(const QString& sPath) const {
    QByteArray bytes;
    for (const QString& line : FLines) {
        // Codes 0 to 255 keep their value as one byte; a character stored as a surrogate pair
        // becomes two '?'.
        for (const QChar c : line)
            bytes.append(c.unicode() < 256 ? char(c.unicode()) : '?');
        bytes.append("\r\n");
    }
    if (!replaceFileContents(sPath, bytes.constData(), bytes.size()))
        throw Exception(
            QCoreApplication::translate("TraceLog", "Unable to write to %1").arg(sPath));
}
