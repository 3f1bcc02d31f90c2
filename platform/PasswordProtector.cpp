#include "PasswordProtector.h"

#include "Exception.h"
#include "UserFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <array>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Key = std::array<unsigned char, crypto_secretbox_KEYBYTES>;

// Wipes the key from memory when it goes out of scope.
struct KeyHolder {
    Key key{};
    ~KeyHolder() { sodium_memzero(key.data(), key.size()); }
};

bool readKey(const QString& path, KeyHolder& holder) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = file.read(holder.key.size() + 1);
    const bool usable = bytes.size() == qsizetype(holder.key.size());
    if (usable)
        std::copy(bytes.cbegin(), bytes.cend(), holder.key.begin());
    sodium_memzero(bytes.data(), bytes.size());
    return usable;
}

Exception unableToWrite(const QString& path) {
    return Exception(QStringLiteral("Unable to write to %1").arg(path));
}

// A fresh key, written beside the old file and renamed over it, so the key file is never
// seen half written and never readable by others.
void writeNewKey(const QString& path, KeyHolder& holder) {
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir(folder).exists()) {
        if (!QDir().mkpath(folder))
            throw unableToWrite(path);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    randombytes_buf(holder.key.data(), holder.key.size());

    QByteArray temporary = QFile::encodeName(path + QStringLiteral(".XXXXXX"));
    const int fd = mkstemp(temporary.data()); // created with mode 0600
    if (fd < 0)
        throw unableToWrite(path);
    bool written = ::write(fd, holder.key.data(), holder.key.size()) == ssize_t(holder.key.size());
    written = ::fsync(fd) == 0 && written;
    written = ::close(fd) == 0 && written;
    if (!written || std::rename(temporary.constData(), QFile::encodeName(path).constData()) != 0) {
        ::unlink(temporary.constData());
        throw unableToWrite(path);
    }
}

} // namespace

QString TPasswordProtector::defaultKeyFilePath() {
    return userDataDirectory() + QStringLiteral("/HVNDashboard/key");
}

TPasswordProtector::TPasswordProtector(QString keyFilePath) : FKeyFilePath(std::move(keyFilePath)) {
    if (sodium_init() < 0)
        throw Exception(QStringLiteral("The cryptography library could not be initialised."));
}

QString TPasswordProtector::protect(const QString& sPassword) const {
    if (sPassword.isEmpty())
        return QString();
    KeyHolder holder;
    if (!readKey(FKeyFilePath, holder))
        writeNewKey(FKeyFilePath, holder);

    QByteArray plain = sPassword.toUtf8();
    QByteArray sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(),
                      Qt::Uninitialized);
    auto* nonce = reinterpret_cast<unsigned char*>(sealed.data());
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(plain.constData()), plain.size(),
                          nonce, holder.key.data());
    sodium_memzero(plain.data(), plain.size());
    return QString::fromLatin1(sealed.toBase64());
}

QString TPasswordProtector::unprotect(const QString& sStored) const {
    const auto result =
        QByteArray::fromBase64Encoding(sStored.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const QByteArray& sealed = result.decoded;
    const qsizetype overhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    if (sStored.isEmpty() || !result || sealed.size() < overhead)
        return sStored;
    KeyHolder holder;
    if (!readKey(FKeyFilePath, holder))
        return sStored;

    const auto* nonce = reinterpret_cast<const unsigned char*>(sealed.constData());
    QByteArray plain(sealed.size() - overhead, Qt::Uninitialized);
    if (crypto_secretbox_open_easy(
            reinterpret_cast<unsigned char*>(plain.data()), nonce + crypto_secretbox_NONCEBYTES,
            sealed.size() - crypto_secretbox_NONCEBYTES, nonce, holder.key.data()) != 0)
        return sStored;
    const QString password = QString::fromUtf8(plain);
    sodium_memzero(plain.data(), plain.size());
    return password;
}
