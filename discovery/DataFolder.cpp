#include "DataFolder.h"

#include "Exception.h"
#include "UserFolders.h"

#include <QCoreApplication>
#include <QDir>

QString dataFolderFor(const QString& sAppCode, const QString& sProgramDirectory) {
    QString directory = sProgramDirectory;
    if (directory.endsWith(u'/'))
        directory.chop(1);
    const qsizetype lastSlash = directory.lastIndexOf(u'/');
    const QString folderName = lastSlash >= 1 ? directory.mid(lastSlash + 1) : sAppCode;
    const QString folder = userConfigDirectory() + u'/' + folderName;
    if (!QDir().mkpath(folder))
        throw Exception(QStringLiteral("Unable to create folder %1").arg(folder));
    return folder;
}

QString discoveryDataFolder(const QString& sAppCode) {
    return dataFolderFor(sAppCode, QCoreApplication::applicationDirPath());
}
