/*
 * Finds the user's base folders from environment variables, each with a fallback under the home
 * folder.
 */
#include "UserFolders.h"

#include <QDir>

namespace {

QString xdgDirectory(const char* variable, const QString& fallbackUnderHome) {
    const QString value = qEnvironmentVariable(variable);
    // A relative value would change meaning with the current directory. cleanPath also drops a
    // trailing slash, so callers can append "/name".
    if (!value.isEmpty() && QDir::isAbsolutePath(value))
        return QDir::cleanPath(value);
    return QDir::cleanPath(QDir::homePath() + QLatin1Char('/') + fallbackUnderHome);
}

} // namespace

QString userConfigDirectory() {
    return xdgDirectory("XDG_CONFIG_HOME", QStringLiteral(".config"));
}

QString userDataDirectory() {
    return xdgDirectory("XDG_DATA_HOME", QStringLiteral(".local/share"));
}

QString userStateDirectory() {
    return xdgDirectory("XDG_STATE_HOME", QStringLiteral(".local/state"));
}
