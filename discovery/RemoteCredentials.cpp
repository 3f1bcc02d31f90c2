/*
 * Supplies the login and encryption passwords for remote sessions: read() derives the file's path
 * from the application code, and readFile() looks up each password on its own, so one may be set
 * while the other falls back.
 */
#include "RemoteCredentials.h"

#include "DataFolder.h"
#include "RememberedServerFile.h"

namespace {
const QString kDefaultLoginPassword = QStringLiteral("brunsax");
const QString kDefaultEncryptionPassword = QStringLiteral("kawmel7354");
} // namespace

RemoteCredentials RemoteCredentials::readFile(const QString& sPath) {
    const RememberedServerFile file(sPath);
    return {file.text(LoginPasswordKey, kDefaultLoginPassword),
            file.text("RemoteEncryptionPassword", kDefaultEncryptionPassword)};
}

RemoteCredentials RemoteCredentials::read(const QString& sAppCode) {
    // Returns before filePath, which needs a code to name the file and can raise.
    if (sAppCode.isEmpty())
        return {kDefaultLoginPassword, kDefaultEncryptionPassword};
    return readFile(filePath(sAppCode));
}

QString RemoteCredentials::filePath(const QString& sAppCode) {
    return discoveryDataFolder(sAppCode) + u'/' + RememberedServerFile::fileName(sAppCode);
}
