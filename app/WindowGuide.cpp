/*
 * Works out the main window's guiding texts and its log history from values passed in, without
 * touching a widget. The text functions return an empty string when there is nothing to tell,
 * which the window uses to hide the label. For the history, tailLines() reads the end of a log
 * file, appendRows() turns its lines into rows, and lastLogRows() joins the current file with the
 * older one.
 */
#include "WindowGuide.h"

#include "CauseText.h"
#include "ProgramLanguage.h"
#include "ServiceInterfaces.h"
#include "UploadData.h"

#include <QCoreApplication>
#include <QFile>

namespace WindowGuide {
namespace {

// A time is never broken over two lines: no-break spaces join its parts.
QString timeText(const QDateTime& when, const QDateTime& now) {
    const QString text = when.date() == now.date() ? ProgramLanguage::timeText(when.time())
                                                   : ProgramLanguage::dateTimeText(when);
    return QString(text).replace(u' ', QChar(0x00A0));
}

// The lines of `path` from its last `maxBytes` bytes (a first line cut by that is dropped).
QList<QByteArray> tailLines(const QString& path, qint64 maxBytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Zero for a file no longer than maxBytes, and its first line is then whole and kept. With
    // 1000 bytes and a limit of 400, reading starts at 600.
    const qint64 start = std::max<qint64>(0, file.size() - maxBytes);
    file.seek(start);
    QList<QByteArray> lines = file.readAll().split('\n');
    if (start > 0 && !lines.isEmpty())
        lines.removeFirst();
    // A file that ends with a newline splits into one empty piece too many.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void appendRows(QList<LogRow>& rows, const QList<QByteArray>& lines) {
    for (const QByteArray& line : lines) {
        const qsizetype space = line.indexOf(' ');
        // Skips a line without a space (-1) and one that begins with a space (0), as neither has a
        // time in front. In "2026-12-15T22:08:00 Upload done" the space is at 19, and everything
        // after it is the message, further spaces included.
        if (space <= 0)
            continue;
        const QDateTime time =
            QDateTime::fromString(QString::fromUtf8(line.left(space)), Qt::ISODate);
        if (!time.isValid())
            continue;
        rows.append({time, QString::fromUtf8(line.mid(space + 1))});
    }
}

} // namespace

QString firstStartHint(const IUploadSettings& settings) {
    if (!settings.SettingsReadProblem().isEmpty() || uploadBlocker(settings).isEmpty())
        return {};
    return QCoreApplication::translate(
        "WindowGuide", "To begin, open Settings and enter the company code, store code and upload "
                       "password that the Halvane dashboard gave this store; then press Start.");
}

QString problemSentence(const QString& problem) {
    // The label as the log line has it, in English or in the language loaded.
    for (const QString& label : {QStringLiteral("Cause: "), CauseText::line(QString())}) {
        // At most one label is removed, and only from the start.
        if (problem.startsWith(label))
            return problem.mid(label.size());
    }
    return problem;
}

QString uploadsLine(EngineControl::State state, const QDateTime& lastUpload,
                    const QDate& lastUploadedDay, const QDateTime& nextCycle,
                    const QString& lastProblem, const QDateTime& now) {
    QStringList parts;
    const bool retrying = state == EngineControl::State::RetryPending ||
                          state == EngineControl::State::ConnectRetryPending;
    // The last problem is told only while a retry is pending; in other states it is left out even
    // if the caller still passes one.
    if (retrying && !lastProblem.isEmpty())
        parts << problemSentence(lastProblem);
    if (lastUpload.isValid()) {
        parts << (lastUploadedDay.isValid()
                      ? QCoreApplication::translate("WindowGuide",
                                                    "Last upload %1, up to business day %2.")
                            .arg(timeText(lastUpload, now),
                                 ProgramLanguage::dateText(lastUploadedDay))
                      : QCoreApplication::translate("WindowGuide", "Last upload %1.")
                            .arg(timeText(lastUpload, now)));
    }
    // During a cycle the next time is left out, since the upload is already under way.
    if (nextCycle.isValid() && state != EngineControl::State::Processing) {
        parts << (retrying ? QCoreApplication::translate("WindowGuide", "Next try %1.")
                           : QCoreApplication::translate("WindowGuide", "Next upload %1."))
                     .arg(timeText(nextCycle, now));
    }
    return parts.join(u' ');
}

QList<LogRow> lastLogRows(const QString& path, int maxRows) {
    // A log line is seldom longer than 300 bytes.
    const qint64 maxBytes = qint64(maxRows) * 400;
    QList<LogRow> rows;
    appendRows(rows, tailLines(path, maxBytes));
    // The older file is opened only when the current one gives too few rows. A file that cannot be
    // opened simply adds none.
    if (rows.size() < maxRows) {
        QList<LogRow> older;
        appendRows(older, tailLines(path + QStringLiteral(".1"), maxBytes));
        rows = older + rows;
    }
    // Together the files can exceed the limit: 300 current rows after 500 older ones make 800, and
    // the first 300 are dropped to keep the newest 500.
    if (rows.size() > maxRows)
        rows = rows.mid(rows.size() - maxRows);
    return rows;
}

} // namespace WindowGuide
