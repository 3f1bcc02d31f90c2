#pragma once

#include <QString>

// Keeps a password unreadable at rest: libsodium's secretbox under a random key that
// belongs to the user and lives outside the settings folder (mode 0600). The stored form
// is Base64 of the nonce followed by the ciphertext.
class TPasswordProtector {
public:
    // The user's key file: <data folder>/HVNDashboard/key.
    static QString defaultKeyFilePath();

    explicit TPasswordProtector(QString keyFilePath = defaultKeyFilePath());

    // The stored form of sPassword; empty text stays empty. Creates the key file when it
    // is missing and replaces one that is not a usable key. Raises Exception "Unable to
    // write to %s" with the key file's path when the key cannot be written.
    QString protect(const QString& sPassword) const;

    // The password a stored value holds. A value that does not decode and decrypt under
    // the key (a password kept in plain text, or no usable key) is the password itself.
    // Never creates or changes the key file.
    QString unprotect(const QString& sStored) const;

    const QString& keyFilePath() const { return FKeyFilePath; }

private:
    QString FKeyFilePath;
};
