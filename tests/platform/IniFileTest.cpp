/*
 * Checks how INI settings are parsed, changed and saved. Content is put in place as raw bytes or
 * by an earlier save, a TIniFile reads it, and a successful save is judged from the file or a
 * fresh TIniFile, not from the object that wrote it. Reading falls back to the caller's default
 * instead of failing; UpdateFile is the step that raises an Exception, and then the file system
 * must be as it was.
 */
#include "IniFile.h"

#include "Exception.h"
#include "FifoFile.h"
#include "IniTestSupport.h"
#include "PrivateTmpfs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test gets a folder of its own, removed with the fixture, and settings.ini does not exist
// there until the test makes it.
class IniFileTest : public ::testing::Test {
protected:
    QString path() const { return FDir.path() + QStringLiteral("/settings.ini"); }

    // Replaces earlier content. A failed ASSERT leaves only this helper, and the calling test runs
    // on.
    void writeFile(const QByteArray& content) const {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QByteArray readFile() const {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir FDir;
};

TEST(ParseIniIntegerTest, ReadsDecimalAndHexadecimalWithinThirtyTwoBits) {
    // A sign stands before the prefix, so -$10 is -16. Values past the int range give nothing
    // instead of wrapping: 0x80000000 is 2147483648, one too many. The lowest int is spelled as a
    // subtraction because the literal 2147483648 does not fit an int. Digits of other scripts are
    // refused.
    const struct {
        const char* text;
        std::optional<int> expected;
    } cases[] = {
        {"0", 0},
        {"42", 42},
        {"-7", -7},
        {"+7", 7},
        {"0x10", 16},
        {"0X1f", 31},
        {"$10", 16},
        {"$fF", 255},
        {"-$10", -16},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"0x80000000", std::nullopt},
        {"99999999999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"yes", std::nullopt},
        {"0x", std::nullopt},
        {"$", std::nullopt},
        {"-", std::nullopt},
        {"12a", std::nullopt},
        {"1 2", std::nullopt},
        {"1.5", std::nullopt},
        {"0xg", std::nullopt},
        {"\xd9\xa3", std::nullopt}, // ARABIC-INDIC DIGIT THREE
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseIniInteger(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST_F(IniFileTest, MissingFileReadsDefaultsAndIsCreatedOnUpdate) {
    TIniFile ini(path());
    EXPECT_EQ(ini.ReadString("id", "Name", "none"), "none");
    EXPECT_EQ(ini.ReadInteger("id", "Count", 5), 5);
    EXPECT_TRUE(ini.ReadBool("id", "Flag", true));
    ini.WriteString("id", "Name", "Shop");
    ini.WriteInteger("id", "Count", -3);
    ini.WriteBool("id", "Flag", false);
    ini.UpdateFile();
    EXPECT_EQ(readFile(), "[id]\nName=Shop\nCount=-3\nFlag=0\n");
}

TEST_F(IniFileTest, MatchesSectionsAndKeysWithoutRegardToCaseAndReadsEmptyValues) {
    writeFile("[ID]\nCOMPANY code = Acme \nEmpty=\n");
    const TIniFile ini(path());
    EXPECT_EQ(ini.ReadString("id", "Company Code", ""), "Acme");
    // The key is there with an empty value, which wins over the default.
    EXPECT_EQ(ini.ReadString("Id", "empty", "default"), "");
}

TEST_F(IniFileTest, WritesReplaceValuesInPlaceAndKeepEverythingElse) {
    writeFile("; kept comment\n\n[web]\nURL=https://example.test:8443\n\n"
              "[ID]\n; about the code\nCompany Code=OLD\nPolling Interval=$100\n");
    // Each round loads what the last one saved. Added must therefore be replaced in rounds two and
    // three, not appended again, and Company Code keeps the file's spelling though it is written
    // in lower case.
    for (int round = 0; round < 3; ++round) {
        TIniFile ini(path());
        ini.WriteString("id", "company code", QStringLiteral("NEW%1").arg(round));
        ini.WriteString("id", "Added", "x");
        ini.UpdateFile();
    }
    const QByteArray saved = readFile();
    EXPECT_EQ(nonBlankLines(saved),
              QList<QByteArray>({"; kept comment", "[web]", "URL=https://example.test:8443", "[ID]",
                                 "; about the code", "Company Code=NEW2", "Polling Interval=$100",
                                 "Added=x"}));

    TIniFile(path()).UpdateFile();
    EXPECT_EQ(readFile(), saved) << "saving again changes nothing, blank lines included";
}

TEST_F(IniFileTest, DeleteKeyRemovesOnlyThatKey) {
    // LastServerName ends in the deleted name, and the other section has a key of the same name; a
    // looser match would take them too.
    writeFile("[Database]\nServerName=SHOP1\nLastServerName=SHOP1\n[Other]\nServerName=x\n");
    TIniFile ini(path());
    ini.DeleteKey("database", "servername");
    ini.DeleteKey("Database", "Missing");
    ini.UpdateFile();
    EXPECT_EQ(nonBlankLines(readFile()),
              QList<QByteArray>({"[Database]", "LastServerName=SHOP1", "[Other]", "ServerName=x"}));
}

TEST_F(IniFileTest, ValuesWithLineBreaksCannotAddKeysOrSections) {
    {
        TIniFile ini(path());
        ini.WriteString("id", "Name", "Shop\n[web]\r\nURL=https://attacker.test");
        ini.UpdateFile();
    }
    const TIniFile ini(path());
    // Each CR and each LF becomes one blank, so the CR LF pair leaves two before URL.
    EXPECT_EQ(ini.ReadString("id", "Name", ""), "Shop [web]  URL=https://attacker.test");
    EXPECT_EQ(ini.ReadString("web", "URL", "none"), "none");
}

TEST_F(IniFileTest, DamagedFileReadsWhatItCanAndNeverFails) {
    QByteArray content("garbage line without equals\n\x01\x02\xff\xfe binary\n[unclosed\n");
    // The length 18 is the literal's 17 characters and its closing NUL. With the NUL added next,
    // two of them stand inside the key, and the keys after it must still be read.
    content += QByteArray("[id]\nBefore=1\nbin", 18);
    content += '\0';
    content += "ary\nAfter=2\nHuge=" + QByteArray(1 << 20, '9') + "\n=no key\n[]\n";
    writeFile(content);
    const TIniFile ini(path());
    EXPECT_EQ(ini.ReadInteger("id", "Before", 0), 1);
    EXPECT_EQ(ini.ReadInteger("id", "After", 0), 2);
    // A number of 1048576 nines fits no int, so the default 7 comes back, not a clipped value.
    EXPECT_EQ(ini.ReadInteger("id", "Huge", 7), 7);
    EXPECT_EQ(ini.ReadString("missing", "Key", "d"), "d");
}

TEST_F(IniFileTest, FileThatCannotBeWrittenRaisesTheWriteError) {
    ASSERT_TRUE(QDir().mkpath(path())); // a folder where the file belongs
    TIniFile ini(path());
    ini.WriteString("id", "Name", "x");
    try {
        ini.UpdateFile();
        FAIL() << "no error raised";
    } catch (const Exception& error) {
        EXPECT_EQ(error.message(), "Unable to write to " + path());
    }
}

TEST_F(IniFileTest, FifoIsNeitherReadNorWritten) {
    const QByteArray text = "[id]\nName=FromTheFifo\n";
    FifoFile fifo(path(), text);
    TIniFile ini(path());
    EXPECT_EQ(ini.ReadString("id", "Name", "none"), "none");
    // The refusal to read raises nothing: reads give defaults, and the reason is kept for the
    // caller to ask for.
    EXPECT_EQ(ini.readProblem(), "The file " + path() + " is not a regular file; it was not read.");
    ini.WriteString("id", "Name", "x");
    EXPECT_THROW(ini.UpdateFile(), Exception);
    EXPECT_EQ(fifo.unread(), text) << "nothing was taken out of the FIFO";
    // A save that renamed a new file over the path would have left a regular file in the FIFO's
    // place.
    EXPECT_FALSE(QFileInfo(path()).isFile());
}

TEST_F(IniFileTest, RegularFileHasNoReadProblem) {
    writeFile("[id]\nName=Shop\n");
    EXPECT_EQ(TIniFile(path()).readProblem(), "");
    // A missing file is a normal start with no settings, not a read problem.
    EXPECT_EQ(TIniFile(path() + ".missing").readProblem(), "");
}

// On a full file system the write fails as a whole: the old file stays byte for byte and
// nothing is left beside it.
TEST(IniFileFullDiskTest, FailedWriteLeavesTheOldFileAsItWas) {
    if (!PrivateTmpfs::inside()) {
        PrivateTmpfs::runThisTestInside();
        return;
    }
    const QString folder = PrivateTmpfs::mountPoint();
    const QString path = folder + QStringLiteral("/settings.ini");
    {
        TIniFile ini(path);
        ini.WriteString("id", "Company Code", "C001");
        ini.WriteString("web", "URL", "https://example.invalid:443");
        ini.UpdateFile();
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    // The disk is filled only after the first save, so that there is an old file to lose.
    PrivateTmpfs::fill(folder);

    TIniFile ini(path);
    ini.WriteString("id", "Company Code", "C002");
    try {
        ini.UpdateFile();
        // Unlike FAIL, this lets the test go on, so the file is still checked when no error came.
        ADD_FAILURE() << "no error raised";
    } catch (const Exception& error) {
        EXPECT_EQ(error.message(), "Unable to write to " + path);
    }
    // Opening by name again reads whatever now lies at the path, so a replaced file would show as
    // well as a damaged one.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    // The filler is what used up the space; any third name, hidden ones included, would be a
    // leftover of the failed save.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden),
              QStringList({"filler", "settings.ini"}));
}

} // namespace
