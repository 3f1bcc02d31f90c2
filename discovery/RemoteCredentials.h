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
};
