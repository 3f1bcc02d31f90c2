#pragma once

#include <QString>

// The two passwords of every remote database session the discovery subsystem opens.
// They are read here and nowhere else: keys "RemoteLoginPassword" and
// "RemoteEncryptionPassword" of section "Database" in the remembered-server file, with the
// database server's factory values when a key is absent.
struct RemoteCredentials {
    QString loginPassword;
    QString encryptionPassword;

    // From the remembered-server file of sAppCode (defaults when sAppCode is empty).
    static RemoteCredentials read(const QString& sAppCode);
    // From the remembered-server file at sPath.
    static RemoteCredentials readFile(const QString& sPath);
    // The file that read takes them from for sAppCode; raises Exception when its folder
    // cannot be made.
    static QString filePath(const QString& sAppCode);

    // The key of the login password, for messages that say where to set it.
    static constexpr char LoginPasswordKey[] = "RemoteLoginPassword";
};
