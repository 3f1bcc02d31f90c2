#include "DataFolder.h"

#include "Exception.h"

#include <QCoreApplication>
#include <QDir>

namespace {

QString userConfigFolder() {
    const QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!configHome.isEmpty())
        return configHome;
    return QDir::homePath() + QStringLiteral("/.config");
}

} // namespace

QString dataFolderFor(const QString& sAppCode, const QString& sProgramDirectory) {
    QString directory = sProgramDirectory;
    if (directory.endsWith(u'/'))
        directory.chop(1);
    const qsizetype lastSlash = directory.lastIndexOf(u'/');
    const QString folderName = lastSlash >= 1 ? directory.mid(lastSlash + 1) : sAppCode;
    const QString folder = userConfigFolder() + u'/' + folderName;
    if (!QDir().mkpath(folder))
        throw Exception(QStringLiteral("Unable to create folder %1").arg(folder));
    return folder;
}

QString discoveryDataFolder(const QString& sAppCode) {
    return dataFolderFor(sAppCode, QCoreApplication::applicationDirPath());
}
