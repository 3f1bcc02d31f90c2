/*
 * Seals a password with libsodium's secretbox and opens it again, under a key kept in a file of
 * its own. Both directions fetch the key through readKey, which first tightens the permissions of
 * the folder and the file. They differ when no usable key is found: protect makes a new one,
 * unprotect gives up. sealedBytes decides whether a stored text is sealed at all, which lets a
 * password typed by hand pass through unprotect unchanged.
 */
#include "PasswordProtector.h"

#include "Exception.h"
#include "FileAccess.h"
#include "UserFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <array>
#include <sodium.h>
#include <sys/stat.h>

namespace {

using Key = std::array<unsigned char, crypto_secretbox_KEYBYTES>;
// 24 nonce bytes and 16 MAC bytes: sealed data is 40 bytes longer than the UTF-8 password.
constexpr qsizetype SealOverhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;

// Wipes the key from memory when it goes out of scope.
struct KeyHolder {
    Key key{};
    // sodium_memzero, because the compiler may drop a plain memset on an object about to die.
    ~KeyHolder() { sodium_memzero(key.data(), key.size()); }
};

Exception unableToWrite(const QString& path) {
    return Exception(
        QCoreApplication::translate("PasswordProtector", "Unable to write to %1").arg(path));
}

// The sealed bytes when sStored has the form protect() writes: canonical Base64 of a nonce,
// a MAC and at least one byte of ciphertext.
std::optional<QByteArray> sealedBytes(const QString& sStored) {
    const QByteArray text = sStored.toLatin1();
    // toLatin1 cannot keep characters outside Latin-1, so a text holding one differs after the
    // round trip and counts as not sealed.
    if (sStored.isEmpty() || QString::fromLatin1(text) != sStored)
        return std::nullopt;
    const auto result =
        QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    // Encoding the bytes again must give the same text, so one that decodes but is not what
    // toBase64 writes is refused. The shortest sealed value is 41 bytes, for a password of one
    // byte.
    if (!result || result.decoded.size() <= SealOverhead || result.decoded.toBase64() != text)
        return std::nullopt;
    return result.decoded;
}

} // namespace

QString TPasswordProtector::defaultKeyFilePath() {
    return userDataDirectory() + QStringLiteral("/HVNDashboard/key");
}

TPasswordProtector::TPasswordProtector(QString keyFilePath, NoticeHandler onNotice)
    : FKeyFilePath(std::move(keyFilePath)), FOnNotice(std::move(onNotice)) {
    // A repeated sodium_init returns 1, so just a negative result is a failure.
    if (sodium_init() < 0)
        throw Exception(QCoreApplication::translate(
            "PasswordProtector", "The cryptography library could not be initialised."));
}

void TPasswordProtector::makePrivate(const QString& sPath, unsigned mode, bool folder) const {
    const QByteArray path = QFile::encodeName(sPath);
    struct stat info {};
    // 077 covers the bits of group and others: 0644 leaves 044 and is tightened, 0600 leaves 0 and
    // stays. A path that stat cannot examine, such as a key file not yet created, is passed over
    // without a notice.
    if (::stat(path.constData(), &info) != 0 || (info.st_mode & 077) == 0)
        return;
    // Done before the handler is looked at: the mode is corrected even when nobody listens.
    const bool changed = ::chmod(path.constData(), mode) == 0;
    if (!FOnNotice)
        return;
    const QString octal = QString::number(mode, 8).rightJustified(4, u'0');
    const QString notice =
        changed
            ? (folder ? QCoreApplication::translate("PasswordProtector",
                                                    "The key folder %1 could be read by other "
                                                    "users; it was made private again (%2).")
                      : QCoreApplication::translate("PasswordProtector",
                                                    "The key file %1 could be read by other "
                                                    "users; it was made private again (%2)."))
            : (folder ? QCoreApplication::translate("PasswordProtector",
                                                    "The key folder %1 can be read by other "
                                                    "users and could not be made private (%2).")
                      : QCoreApplication::translate("PasswordProtector",
                                                    "The key file %1 can be read by other "
                                                    "users and could not be made private (%2)."));
    FOnNotice(notice.arg(sPath, octal));
}

// Reads the key after making its folder and file private again if others could read them.
bool TPasswordProtector::readKey(unsigned char* key, size_t size) const {
    makePrivate(QFileInfo(FKeyFilePath).absolutePath(), 0700, true);
    makePrivate(FKeyFilePath, 0600, false);
    QByteArray bytes;
    // The limit is one byte above the key size and the size must match exactly, so a longer file
    // is not taken as a key by its first 32 bytes.
    const bool usable =
        readRegularFile(FKeyFilePath, bytes, qint64(size) + 1) == FileReadOutcome::Read &&
        bytes.size() == qsizetype(size);
    if (usable)
        std::copy(bytes.cbegin(), bytes.cend(), key);
    // The buffer may hold key bytes even when the size was wrong, so it is wiped on both paths.
    sodium_memzero(bytes.data(), bytes.size());
    return usable;
}

QString TPasswordProtector::protect(const QString& sPassword) const {
    if (sPassword.isEmpty())
        return QString();
    KeyHolder holder;
    if (!readKey(holder.key.data(), holder.key.size())) {
        // A fresh key, written beside the old file and renamed over it, so the key file is
        // never seen half written and never readable by others.
        const QString folder = QFileInfo(FKeyFilePath).absolutePath();
        // An existing folder needs nothing here: readKey has already dealt with its mode.
        if (!QDir(folder).exists()) {
            if (!QDir().mkpath(folder))
                throw unableToWrite(FKeyFilePath);
            // mkpath leaves the mode to the umask; this narrows it to 0700.
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        randombytes_buf(holder.key.data(), holder.key.size());
        // The key must be on disk before anything is sealed with it, or the returned text could
        // not be opened later. Values sealed under a replaced key no longer open.
        if (!replaceFileContents(FKeyFilePath, reinterpret_cast<const char*>(holder.key.data()),
                                 qsizetype(holder.key.size())))
            throw unableToWrite(FKeyFilePath);
    }

    QByteArray plain = sPassword.toUtf8();
    // Laid out as nonce, MAC, ciphertext: an 8-byte password gives 48 bytes, stored as 64 Base64
    // characters.
    QByteArray sealed(SealOverhead + plain.size(), Qt::Uninitialized);
    auto* nonce = reinterpret_cast<unsigned char*>(sealed.data());
    // A nonce must not repeat under the same key; a fresh one also makes the same password seal to
    // a different text each time.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(plain.constData()), plain.size(),
                          nonce, holder.key.data());
    sodium_memzero(plain.data(), plain.size());
    return QString::fromLatin1(sealed.toBase64());
}

std::optional<QString> TPasswordProtector::unprotect(const QString& sStored) const {
    const std::optional<QByteArray> sealed = sealedBytes(sStored);
    // This includes the empty text, which protect stores for an empty password.
    if (!sealed)
        return sStored;
    KeyHolder holder;
    if (!readKey(holder.key.data(), holder.key.size()))
        return std::nullopt;

    const auto* nonce = reinterpret_cast<const unsigned char*>(sealed->constData());
    QByteArray plain(sealed->size() - SealOverhead, Qt::Uninitialized);
    // The length passed covers MAC and ciphertext: 24 of 48 sealed bytes, opening to 8. A MAC that
    // does not match, from a changed text or another key, makes the call fail.
    if (crypto_secretbox_open_easy(
            reinterpret_cast<unsigned char*>(plain.data()), nonce + crypto_secretbox_NONCEBYTES,
            sealed->size() - crypto_secretbox_NONCEBYTES, nonce, holder.key.data()) != 0)
        return std::nullopt;
    const QString password = QString::fromUtf8(plain);
    sodium_memzero(plain.data(), plain.size());
    return password;
}
