#pragma once

#include <QString>
#include <functional>
#include <optional>

// Keeps a password unreadable at rest: libsodium's secretbox under a random key that
// belongs to the user and lives outside the settings folder (file 0600 in a folder 0700).
// The stored form is Base64 of the nonce followed by the ciphertext.
class TPasswordProtector {
public:
    // Receives a line for the activity log, such as a key file made private again.
    using NoticeHandler = std::function<void(const QString& sNotice)>;

    // The user's key file: <data folder>/HVNDashboard/key.
    static QString defaultKeyFilePath();

    explicit TPasswordProtector(QString keyFilePath = defaultKeyFilePath(),
                                NoticeHandler onNotice = {});

    // The stored form of sPassword; empty text stays empty. Creates the key file when it
    // is missing and replaces one that is not a usable key. Raises Exception "Unable to
    // write to %s" with the key file's path when the key cannot be written.
    QString protect(const QString& sPassword) const;

    // The password a stored value holds. A value that is not in the stored form (a password
    // typed into the file by hand) is the password itself. A value in the stored form that
    // does not open under the key (the key file is missing, damaged or another key) gives
    // nothing: it is not a password and must never be sent as one. Never creates or
    // replaces the key file.
    std::optional<QString> unprotect(const QString& sStored) const;

    const QString& keyFilePath() const { return FKeyFilePath; }

private:
    bool readKey(unsigned char* key, size_t size) const;
    void makePrivate(const QString& sPath, unsigned mode, bool folder) const;

    QString FKeyFilePath;
    NoticeHandler FOnNotice;
};
