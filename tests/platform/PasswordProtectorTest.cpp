#include "PasswordProtector.h"

#include "Exception.h"
#include "TempUserDirs.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

class PasswordProtectorTest : public ::testing::Test {
protected:
    QString keyPath() const { return FDirs.dataHome() + QStringLiteral("/HVNDashboard/key"); }

    QByteArray readKey() const {
        QFile file(keyPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void writeKey(const QByteArray& bytes) const {
        QDir().mkpath(QFileInfo(keyPath()).absolutePath());
        QFile file(keyPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    TempUserDirs FDirs;
};

TEST_F(PasswordProtectorTest, KeyFileLivesInTheUsersDataFolder) {
    EXPECT_EQ(TPasswordProtector::defaultKeyFilePath(), keyPath());
}

TEST_F(PasswordProtectorTest, ProtectedFormHidesThePasswordAndGivesItBack) {
    const TPasswordProtector protector;
    const QString password = QStringLiteral("s3cret p\u00e4ss");
    const QString stored = protector.protect(password);
    EXPECT_FALSE(stored.contains(QStringLiteral("s3cret")));
    EXPECT_TRUE(
        QByteArray::fromBase64Encoding(stored.toLatin1(), QByteArray::AbortOnBase64DecodingErrors));
    EXPECT_NE(protector.protect(password), stored) << "each protection uses a fresh nonce";
    EXPECT_EQ(protector.unprotect(stored), password);
    EXPECT_EQ(TPasswordProtector().unprotect(stored), password);
}

TEST_F(PasswordProtectorTest, KeyFileIsCreatedOnFirstProtectionOnlyAndPrivate) {
    const TPasswordProtector protector;
    EXPECT_EQ(protector.unprotect(QStringLiteral("plain")), "plain");
    EXPECT_EQ(protector.protect(QString()), "");
    EXPECT_FALSE(QFileInfo::exists(keyPath()));

    protector.protect(QStringLiteral("pw"));
    const QFileInfo key(keyPath());
    ASSERT_TRUE(key.exists());
    EXPECT_EQ(key.size(), 32);
    EXPECT_EQ(key.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther |
                                   QFile::WriteOther | QFile::ExeGroup | QFile::ExeOther),
              QFile::Permissions());
    EXPECT_EQ(QDir(key.absolutePath()).entryList(QDir::Files | QDir::Hidden).size(), 1)
        << "no temporary file is left beside the key";
}

TEST_F(PasswordProtectorTest, ValuesThatDoNotDecryptAreThePasswordItself) {
    const TPasswordProtector protector;
    const QString sealedUnderOtherKey = TPasswordProtector(FDirs.home() + "/other").protect("pw");
    protector.protect(QStringLiteral("make the key"));
    for (const QString& stored :
         {QStringLiteral("hunter2"), QStringLiteral("aGVsbG8="), QString(QByteArray(60, 'A')),
          QStringLiteral("not base64 !"), sealedUnderOtherKey, QStringLiteral("\u00e9t\u00e9")})
        EXPECT_EQ(protector.unprotect(stored), stored);
}

TEST_F(PasswordProtectorTest, CorruptKeyIsKeptUntilTheNextProtection) {
    const QString stored = TPasswordProtector().protect(QStringLiteral("pw"));
    writeKey("too short");

    const TPasswordProtector protector;
    EXPECT_EQ(protector.unprotect(stored), stored);
    EXPECT_EQ(readKey(), "too short") << "reading never replaces the key";

    const QString resealed = protector.protect(QStringLiteral("pw"));
    EXPECT_EQ(readKey().size(), 32);
    EXPECT_EQ(protector.unprotect(resealed), "pw");
}

TEST_F(PasswordProtectorTest, KeyThatCannotBeWrittenRaisesTheWriteError) {
    QDir().mkpath(FDirs.dataHome());
    QFile blocker(FDirs.dataHome() + QStringLiteral("/HVNDashboard"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the key's folder belongs
    blocker.close();
    try {
        TPasswordProtector().protect(QStringLiteral("pw"));
        FAIL() << "no error raised";
    } catch (const Exception& error) {
        EXPECT_EQ(error.message(), "Unable to write to " + keyPath());
        EXPECT_FALSE(error.message().contains("pw"));
    }
}

} // namespace
