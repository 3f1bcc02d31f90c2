#include "DataFolder.h"

#include "ConnectToDataServer.h"
#include "Exception.h"
#include "RememberedServerFile.h"
#include "UserFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace {

// The folder that earlier installations, with the program in /usr/bin, used.
const QString kFolderOfEarlierInstallations = QStringLiteral("bin");

// A remembered-server file left in the folder of an earlier installation becomes this
// folder's, once: only while this folder has none.
void takeOverEarlierFile(const QString& sAppCode, const QString& sFolder) {
    const QString earlierFolder = userConfigDirectory() + u'/' + kFolderOfEarlierInstallations;
    if (sAppCode.isEmpty() || QFileInfo(sFolder) == QFileInfo(earlierFolder))
        return;
    const QString name = RememberedServerFile::fileName(sAppCode);
    const QString earlier = earlierFolder + u'/' + name;
    const QString own = sFolder + u'/' + name;
    if (!QFileInfo(earlier).isFile() || QFileInfo::exists(own))
        return;
    QFile earlierFile(earlier);
    if (earlierFile.copy(own)) {
        discoveryLog(
            QCoreApplication::translate(
                "DataFolder", "The remembered database server was taken over from %1 into %2")
                .arg(earlier, own));
        return;
    }
    // The folder is looked up several times a run; why the copy failed is said once.
    static QSet<QString> told;
    if (told.contains(own))
        return;
    told.insert(own);
    discoveryLog(QCoreApplication::translate("DataFolder",
                                             "The remembered database server in %1 could not be "
                                             "taken over into %2 (%3).")
                     .arg(earlier, own, earlierFile.errorString()));
}

} // namespace

QString dataFolderFor(const QString& sAppCode, const QString& sProgramDirectory) {
    QString directory = sProgramDirectory;
    if (directory.endsWith(u'/'))
        directory.chop(1);
    const qsizetype lastSlash = directory.lastIndexOf(u'/');
    const QString folderName = lastSlash >= 1 ? directory.mid(lastSlash + 1) : sAppCode;
    const QString folder = userConfigDirectory() + u'/' + folderName;
    if (!QDir().mkpath(folder))
        throw Exception(
            QCoreApplication::translate("DataFolder", "Unable to create folder %1").arg(folder));
    takeOverEarlierFile(sAppCode, folder);
    return folder;
}

QString discoveryDataFolder(const QString& sAppCode) {
    return dataFolderFor(sAppCode, QCoreApplication::applicationDirPath());
}
