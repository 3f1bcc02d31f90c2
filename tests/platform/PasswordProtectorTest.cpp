/*
 * Checks how a password becomes stored text and comes back, with a key kept in a file under the
 * user's data folder. The fixture reads and overwrites that file directly, so a test can spoil the
 * key between protect and unprotect. In these tests protect makes the key when it is absent or
 * damaged, while unprotect works with whatever key it finds. unprotect has three outcomes: the
 * password, the value itself when it is not in the stored form, or nullopt when it is in that form
 * but does not open.
 */
#include "PasswordProtector.h"

#include "Exception.h"
#include "TempUserDirs.h"

#include <QFile>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

class PasswordProtectorTest : public ::testing::Test {
protected:
    QString keyPath() const { return FDirs.dataHome() + QStringLiteral("/HVNDashboard/key"); }

    // A missing file and an empty one both come back as an empty array, so callers compare the
    // size or the bytes.
    QByteArray readKey() const {
        QFile file(keyPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Makes the folder first, so this also works before any protection. The ASSERT ends only this
    // helper, not the test that called it. The file is flushed and closed when the helper returns,
    // so the bytes are there for the next read.
    void writeKey(const QByteArray& bytes) const {
        QDir().mkpath(QFileInfo(keyPath()).absolutePath());
        QFile file(keyPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Google Test builds a new fixture for each test, so these folders last for one test and no
    // key passes to the next.
    TempUserDirs FDirs;
};

TEST_F(PasswordProtectorTest, KeyFileLivesInTheUsersDataFolder) {
    EXPECT_EQ(TPasswordProtector::defaultKeyFilePath(), keyPath());
}

TEST_F(PasswordProtectorTest, ProtectedFormHidesThePasswordAndGivesItBack) {
    const TPasswordProtector protector;
    // The space and the non-ASCII letter make the round trip cover the text encoding too.
    const QString password = QStringLiteral("s3cret p\u00e4ss");
    const QString stored = protector.protect(password);
    EXPECT_FALSE(stored.contains(QStringLiteral("s3cret")));
    EXPECT_TRUE(
        QByteArray::fromBase64Encoding(stored.toLatin1(), QByteArray::AbortOnBase64DecodingErrors));
    EXPECT_NE(protector.protect(password), stored) << "each protection uses a fresh nonce";
    EXPECT_EQ(protector.unprotect(stored), password);
    // A new object shares nothing with the first but the key file, so this shows that the key was
    // stored.
    EXPECT_EQ(TPasswordProtector().unprotect(stored), password);
}

// Neither reading a plain value nor protecting an empty password needs a key, so the file must
// still be absent after both.
TEST_F(PasswordProtectorTest, KeyFileIsCreatedOnFirstProtectionOnlyAndPrivate) {
    const TPasswordProtector protector;
    EXPECT_EQ(protector.unprotect(QStringLiteral("plain")), "plain");
    EXPECT_EQ(protector.protect(QString()), "");
    EXPECT_FALSE(QFileInfo::exists(keyPath()));

    protector.protect(QStringLiteral("pw"));
    const QFileInfo key(keyPath());
    ASSERT_TRUE(key.exists());
    EXPECT_EQ(key.size(), 32);
    // Masks out the owner's bits; what is left for group and others must be the empty set.
    EXPECT_EQ(key.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther |
                                   QFile::WriteOther | QFile::ExeGroup | QFile::ExeOther),
              QFile::Permissions());
    // QDir::Hidden makes a leftover whose name starts with a dot count as well.
    EXPECT_EQ(QDir(key.absolutePath()).entryList(QDir::Files | QDir::Hidden).size(), 1)
        << "no temporary file is left beside the key";
}

TEST_F(PasswordProtectorTest, ValuesNotInTheStoredFormAreThePasswordItself) {
    const TPasswordProtector protector;
    // With a good key in place, the results below cannot come from a missing key.
    protector.protect(QStringLiteral("make the key"));
    for (const QString& stored :
         {QStringLiteral("hunter2"), QStringLiteral("aGVsbG8="), QStringLiteral("not base64 !"),
          QStringLiteral("\u00e9t\u00e9"), QString(QByteArray(56, 'A')) + "=x"})
        EXPECT_EQ(protector.unprotect(stored), stored);
}

// A value in the stored form that does not open must never pass for the password.
TEST_F(PasswordProtectorTest, StoredValuesThatDoNotOpenUnderTheKeyAreUnreadable) {
    const QString stored = TPasswordProtector().protect(QStringLiteral("pw"));
    const QByteArray goodKey = readKey();
    const QString sealedUnderOtherKey = TPasswordProtector(FDirs.home() + "/other").protect("pw");
    // Each case starts from the good key, spoils it or leaves it, then reads a value. The tampered
    // value swaps the character at index 10 for a different one: an A becomes B, anything else
    // becomes A. Sixty base64 characters decode to 45 bytes, which count as the stored form,
    // unlike the five bytes of "aGVsbG8=" in the test before.
    const struct {
        const char* name;
        std::function<void()> spoilKey;
        QString value;
    } cases[] = {
        {"no key file", [this] { QFile::remove(keyPath()); }, stored},
        {"damaged key", [this] { writeKey("too short"); }, stored},
        {"another key", [] {}, sealedUnderOtherKey},
        {"key file is a FIFO",
         [this] {
             // mkfifo fails on an existing path, so the key goes first. A plain blocking open of a
             // FIFO for reading waits for a writer, so a reader that did not guard against it
             // would hang here.
             QFile::remove(keyPath());
             ASSERT_EQ(::mkfifo(QFile::encodeName(keyPath()).constData(), 0600), 0);
         },
         stored},
        {"tampered value", [] {},
         stored.left(10) + (stored[10] == u'A' ? "B" : "A") + stored.mid(11)},
        {"sixty A", [] {}, QString(QByteArray(60, 'A'))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before may have left a FIFO, which writing alone would not turn back into a
        // regular file.
        QFile::remove(keyPath());
        writeKey(goodKey);
        c.spoilKey();
        const QFileInfo before(keyPath());
        EXPECT_EQ(TPasswordProtector().unprotect(c.value), std::nullopt);
        const QFileInfo after(keyPath());
        EXPECT_EQ(after.exists(), before.exists()) << "reading never makes a key";
        EXPECT_EQ(after.size(), before.size()) << "reading never replaces the key";
    }
}

TEST_F(PasswordProtectorTest, KeyFileOrFolderReadableByOthersIsMadePrivateAgain) {
    const QString stored = TPasswordProtector().protect(QStringLiteral("pw"));
    const QString folder = QFileInfo(keyPath()).absolutePath();
    const struct {
        const char* name;
        mode_t folderMode;
        mode_t fileMode;
        // One notice for each item that was too open: 0755 on the folder alone gives one, 0777
        // with 0666 gives two.
        int notices;
    } cases[] = {
        {"private", 0700, 0600, 0},
        {"folder open to all", 0755, 0600, 1},
        {"file readable by the group", 0700, 0640, 1},
        {"both open to all", 0777, 0666, 2},
    };
    for (const bool protecting : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (protecting ? " (protect)" : " (unprotect)"));
            // Every round ends with both modes private, so they are opened up again before each
            // protector is made.
            ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), c.folderMode), 0);
            ASSERT_EQ(::chmod(QFile::encodeName(keyPath()).constData(), c.fileMode), 0);
            QStringList notices;
            const TPasswordProtector protector(keyPath(),
                                               [&](const QString& notice) { notices << notice; });
            if (protecting)
                EXPECT_EQ(protector.unprotect(protector.protect("again")), "again");
            else
                EXPECT_EQ(protector.unprotect(stored), "pw");
            EXPECT_EQ(notices.size(), c.notices) << notices.join('|').toStdString();
            // The key's path begins with the folder's, so this holds for a notice about either.
            for (const QString& notice : notices)
                EXPECT_TRUE(notice.contains(folder)) << notice.toStdString();
            struct stat info {};
            ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &info), 0);
            // The mask 07777 takes in the setuid, setgid and sticky bits, so none of these may be
            // set either.
            EXPECT_EQ(info.st_mode & 07777, 0700u);
            ASSERT_EQ(::stat(QFile::encodeName(keyPath()).constData(), &info), 0);
            EXPECT_EQ(info.st_mode & 07777, 0600u);
        }
    }
}

// Reading with a nine-byte key fails and leaves the file alone; only protecting puts a 32-byte key
// in its place.
TEST_F(PasswordProtectorTest, CorruptKeyIsKeptUntilTheNextProtection) {
    const QString stored = TPasswordProtector().protect(QStringLiteral("pw"));
    writeKey("too short");

    const TPasswordProtector protector;
    EXPECT_EQ(protector.unprotect(stored), std::nullopt);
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
        // The error names the key file, though it is the folder above it that cannot be made.
        EXPECT_EQ(error.message(), "Unable to write to " + keyPath());
        EXPECT_FALSE(error.message().contains("pw"));
    }
}

} // namespace
