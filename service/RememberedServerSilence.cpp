/*
 * Turns a connection failure with no server chosen into a message about a server remembered by
 * name alone, or gives an empty string when that does not apply.
 */
#include "RememberedServerSilence.h"

#include "CauseText.h"
#include "RememberedServerFile.h"
#include "ServerSelection.h"

QString rememberedServerSilence(const QString& connectCause) {
    // The connection's own words when the search brought no server to choose.
    if (connectCause != CauseText::noServerSelected())
        return {};
    TServerSelection selection;
    selection.configure(QStringLiteral("HVN"), false, false);
    const QString path = selection.rememberedServerFilePath();
    const RememberedServerFile file(path);
    if (file.integer(QStringLiteral("LocalServer"), 0) == 1 ||
        !file.text(QStringLiteral("ServerIP")).isEmpty())
        return {};
    // ServerName wins; LastServerName is read only when it is empty.
    QString name = file.text(QStringLiteral("ServerName"));
    if (name.isEmpty())
        name = file.text(QStringLiteral("LastServerName"));
    if (name.isEmpty())
        return {};
    return CauseText::rememberedServerSilent(name, path);
}
