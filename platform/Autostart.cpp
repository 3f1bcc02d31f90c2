#include "Autostart.h"

#include "FileAccess.h"
#include "UserFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// One argument of an Exec key: inside double quotes, the characters ", `, $ and \ take
// a backslash; the field code character % is doubled.
QString quotedExecArgument(const QString& argument) {
    QString quoted = QStringLiteral("\"");
    for (const QChar ch : argument) {
        if (ch == u'"' || ch == u'`' || ch == u'$' || ch == u'\\')
            quoted += u'\\';
        if (ch == u'%')
            quoted += u'%';
        quoted += ch;
    }
    return quoted + u'"';
}

// A string value of a desktop entry: backslashes and control line breaks are escaped so
// the value stays on its one line.
QString escapedEntryValue(const QString& value) {
    QString escaped;
    for (const QChar ch : value) {
        switch (ch.unicode()) {
        case u'\\':
            escaped += QStringLiteral("\\\\");
            break;
        case u'\n':
            escaped += QStringLiteral("\\n");
            break;
        case u'\r':
            escaped += QStringLiteral("\\r");
            break;
        case u'\t':
            escaped += QStringLiteral("\\t");
            break;
        default:
            escaped += ch;
        }
    }
    return escaped;
}

} // namespace

QString autostartEntryPath() {
    return userConfigDirectory() + QStringLiteral("/autostart/RunHVNUServer.desktop");
}

QString autostartEntryText(const QString& programPath) {
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Halvane Dashboard Uploader\n"
                          "Exec=%1 --session-start\n"
                          "Terminal=false\n"
                          "X-GNOME-Autostart-enabled=true\n")
        .arg(escapedEntryValue(quotedExecArgument(programPath)));
}

bool writeAutostartEntry(const QString& programPath) {
    const QString path = autostartEntryPath();
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    const QByteArray text = autostartEntryText(programPath).toUtf8();
    return replaceFileContents(path, text.constData(), text.size());
}

bool removeAutostartEntry() {
    const QString path = autostartEntryPath();
    QFileInfo entry(path);
    if (!entry.exists() && !entry.isSymLink())
        return true;
    return QFile::remove(path);
}
