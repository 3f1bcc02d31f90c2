/*
 * Exercises the single data service instance against real settings and key files in temporary user
 * directories. Tests put a settings file in place by hand or by saving, then call reload(), which
 * destroys the instance and loads a new one, so that values seen afterwards come from the file and
 * not from memory. Log lines are collected through the listener that the service calls. Other
 * tests cover who may construct the instance, who owns it, and what stays intact when files are
 * damaged, unreadable or cannot be written.
 */
#include "DataServiceMain.h"

#include "BuildConfig.h"
#include "Exception.h"
#include "FifoFile.h"
#include "IniTestSupport.h"
#include "PasswordProtector.h"
#include "PrivateTmpfs.h"
#include "TempUserDirs.h"
#include "TextForPerson.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

const QString defaultURL = QStringLiteral("https://" HVN_DASHBOARD_HOST ":443");

class DataServiceTest : public ::testing::Test {
protected:
    // The body of a destructor runs before the members are destroyed, so the instance goes while
    // FLog, which its listener writes to, and the temporary directories still exist. It also keeps
    // values from passing to the next test.
    ~DataServiceTest() override { delete DataService(); }

    QString settingsDir() const { return FDirs.configHome() + QStringLiteral("/HVNDashboard"); }
    QString settingsPath() const { return settingsDir() + QStringLiteral("/HVNdupload.ini"); }
    // The key lives under the data home and the settings under the configuration home, so a test
    // can spoil one and leave the other alone.
    QString keyPath() const { return FDirs.dataHome() + QStringLiteral("/HVNDashboard/key"); }

    // Opening with WriteOnly truncates, so each call replaces the whole file. A failing ASSERT
    // leaves only this helper, not the test that called it.
    void writeSettings(const QByteArray& content) const {
        QDir().mkpath(settingsDir());
        QFile file(settingsPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // A file that cannot be opened gives an empty array, the same as an empty file.
    QByteArray readSettings() const {
        QFile file(settingsPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The settings as a fresh instance loads them from the file.
    ThvnDataServices* reload() const {
        // Deleting the instance makes the accessor build a new one at its next call. Pointers
        // taken before are dangling then, so callers must go on with the returned one.
        delete DataService();
        DataService()->LoadLocalSettings();
        return DataService();
    }

    // Collects the log lines of the data service from now on.
    QStringList& logLines() {
        DataService()->setOnAddLogItem(
            [this](const QDateTime&, const QString& sMessage, bool) { FLog << sMessage; });
        return FLog;
    }

    TempUserDirs FDirs;
    QStringList FLog;
};

TEST_F(DataServiceTest, PropertiesStartEmptyUntilLoaded) {
    ThvnDataServices* ds = DataService();
    EXPECT_EQ(ds, DataService());
    EXPECT_EQ(ds->CompanyCode(), "");
    // Zero here is the state before loading; once loaded without a file, the delay is 10 and the
    // polling interval 600000.
    EXPECT_EQ(ds->DelaySeconds(), 0);
    EXPECT_EQ(ds->PollingInterval(), 0);
    EXPECT_FALSE(ds->DelayStart());
    EXPECT_EQ(ds->ServerURL(), defaultURL) << "never empty, even before loading";
    EXPECT_EQ(ds->ServerName(), "");
    EXPECT_EQ(ds->ServerAddress(), "");
    EXPECT_EQ(ds->ServerProductName(), "");
    EXPECT_EQ(ds->ServerVersion(), "");
}

TEST_F(DataServiceTest, NoSettingsFileLoadsTheDefaultsAndMakesOnlyTheFolder) {
    ThvnDataServices* ds = DataService();
    // The value set here must be gone after loading: a missing setting is reset to its default and
    // does not keep what the property held.
    ds->setCompanyCode("stale");
    EXPECT_TRUE(ds->LoadLocalSettings());
    EXPECT_EQ(ds->CompanyCode(), "");
    EXPECT_EQ(ds->StoreCode(), "");
    EXPECT_EQ(ds->UploadPassword(), "");
    EXPECT_EQ(ds->StartHour(), 0);
    EXPECT_EQ(ds->CompanyName(), "");
    EXPECT_EQ(ds->StoreName(), "");
    EXPECT_FALSE(ds->AutoStart());
    EXPECT_FALSE(ds->DelayStart());
    EXPECT_EQ(ds->DelaySeconds(), 10);
    EXPECT_EQ(ds->PollingInterval(), 600000);
    EXPECT_EQ(ds->ServerURL(), defaultURL);
    EXPECT_EQ(ds->LocalDirectory(), settingsDir());
    EXPECT_TRUE(QFileInfo(settingsDir()).isDir());
    EXPECT_FALSE(QFileInfo::exists(settingsPath()));
}

TEST_F(DataServiceTest, ValuesReadAsTheirFormatsOrFallBackToTheDefaults) {
    // Section and key names match in either case. 0x10 and $10 both read as hexadecimal 16, "abc"
    // falls back to the default 10, 2 counts as true, and "yes", not being a number, leaves the
    // default false.
    writeSettings("[ID]\nstart hour=0x10\nDelay Seconds=abc\nAuto Start=2\nDelay Start=yes\n"
                  "Polling Interval=$10\nCompany Code=\nStore Name=The Shop\n"
                  "[Web]\nurl=\n");
    ThvnDataServices* ds = reload();
    EXPECT_EQ(ds->StartHour(), 16);
    EXPECT_EQ(ds->DelaySeconds(), 10);
    EXPECT_TRUE(ds->AutoStart());
    EXPECT_FALSE(ds->DelayStart());
    EXPECT_EQ(ds->PollingInterval(), 16);
    EXPECT_EQ(ds->CompanyCode(), "");
    EXPECT_EQ(ds->StoreName(), "The Shop");
    EXPECT_EQ(ds->ServerURL(), defaultURL) << "an empty URL reads as the default";
}

TEST_F(DataServiceTest, QueryTimeoutIsReadInSecondsAndAppliedToTheSession) {
    // A missing, zero, negative or unreadable timeout gives 30 seconds. The session must hold the
    // same number as the property, since it is the one that gets the value applied.
    const struct {
        const char* line;
        int seconds;
    } cases[] = {{"", 30},
                 {"Query Timeout=5\n", 5},
                 {"query timeout=0x10\n", 16},
                 {"Query Timeout=0\n", 30},
                 {"Query Timeout=-4\n", 30},
                 {"Query Timeout=soon\n", 30}};
    for (const auto& c : cases) {
        writeSettings(QByteArray("[id]\n") + c.line);
        ThvnDataServices* ds = reload();
        EXPECT_EQ(ds->QueryTimeout(), c.seconds) << c.line;
        EXPECT_EQ(ds->sesAppSession.QueryTimeout(), c.seconds) << c.line;
    }
}

TEST_F(DataServiceTest, DamagedFileLoadsDefaultsForWhatDoesNotRead) {
    QByteArray content = "\xff\xfe garbage\n[id\nno equals sign\n[id]\nStore Code=S1\x01\x02\n";
    // The length is given because the bytes start with zeros: taken as a C string, the array would
    // be empty.
    content += QByteArray("\0\0\0\n", 4);
    // A number of 100,000 digits fits no integer type, so the hour falls back to 0, while the
    // sound line after it is still read as 12.
    content += "Start Hour=" + QByteArray(100000, '7') + "\nDelay Seconds=12\n";
    writeSettings(content);
    ThvnDataServices* ds = reload();
    EXPECT_EQ(ds->StoreCode(), "S1\x01\x02");
    EXPECT_EQ(ds->StartHour(), 0);
    EXPECT_EQ(ds->DelaySeconds(), 12);
    EXPECT_EQ(ds->PollingInterval(), 600000);
    EXPECT_EQ(ds->ServerURL(), defaultURL);
}

TEST_F(DataServiceTest, SaveWritesTheNineSettingsAndLoadGivesThemBack) {
    // Eleven properties are set but only nine are written. The polling interval and the server URL
    // change in memory alone, so after the reload they are back at 600000 and the default URL.
    ThvnDataServices* ds = DataService();
    ds->setCompanyCode("ACME");
    ds->setStoreCode("S01");
    ds->setUploadPassword("pa ss=word");
    // The space and the equals sign check that the password survives the "key=value" form of the
    // file.
    ds->setStartHour(5);
    ds->setCompanyName("Acme Foods");
    ds->setStoreName("Main Street");
    ds->setAutoStart(true);
    ds->setDelayStart(true);
    ds->setDelaySeconds(30);
    ds->setPollingInterval(1234);
    ds->setServerURL("https://changed.test:443");
    EXPECT_TRUE(ds->SaveLocalSettings());

    const QByteArray text = readSettings();
    // The text is compared from both ends, because the protected form of the password stands
    // between them and is not predicted here.
    EXPECT_TRUE(text.startsWith("[id]\nCompany Code=ACME\nStore Code=S01\nUpload Password="));
    EXPECT_TRUE(text.endsWith("\nStart Hour=5\nCompany Name=Acme Foods\nStore Name=Main Street\n"
                              "Auto Start=1\nDelay Start=1\nDelay Seconds=30\n"));
    EXPECT_FALSE(text.contains("pa ss")) << "the password is never stored in clear";
    EXPECT_FALSE(text.contains("Polling")) << "the polling interval is only read";
    EXPECT_FALSE(text.contains("web")) << "the web section is only read";

    ds = reload();
    EXPECT_EQ(ds->CompanyCode(), "ACME");
    EXPECT_EQ(ds->StoreCode(), "S01");
    EXPECT_EQ(ds->UploadPassword(), "pa ss=word");
    EXPECT_EQ(ds->StartHour(), 5);
    EXPECT_EQ(ds->CompanyName(), "Acme Foods");
    EXPECT_EQ(ds->StoreName(), "Main Street");
    EXPECT_TRUE(ds->AutoStart());
    EXPECT_TRUE(ds->DelayStart());
    EXPECT_EQ(ds->DelaySeconds(), 30);
    EXPECT_EQ(ds->PollingInterval(), 600000);
    EXPECT_EQ(ds->ServerURL(), defaultURL);
}

TEST_F(DataServiceTest, HandEditedKeysAndCommentsSurviveEverySave) {
    writeSettings("; written by hand\n\n[web]\nURL=https://127.0.0.1:8443\n"
                  "CA File=/tmp/ca.pem\n\n[ID]\nCompany Code=OLD\nPolling Interval=60000\n"
                  "; custom\nMy Note=keep me\n");
    // Three rounds of loading and saving, with codes C0, C1 and C2, make any line that were lost
    // or added again at each save show up in the exact list below.
    for (int round = 0; round < 3; ++round) {
        ThvnDataServices* ds = reload();
        ds->setCompanyCode(QStringLiteral("C%1").arg(round));
        ds->SaveLocalSettings();
    }
    const QByteArray text = readSettings();
    const auto lines = text.split('\n');
    // Splits the lines that were there by hand from those the saves added. If the note is gone,
    // indexOf() gives -1, so the tail is 0 and the assertion stops the test.
    const qsizetype tail = lines.indexOf("My Note=keep me") + 1;
    ASSERT_GT(tail, 0) << text.toStdString();
    EXPECT_EQ(nonBlankLines(lines.first(tail).join('\n')),
              QList<QByteArray>({"; written by hand", "[web]", "URL=https://127.0.0.1:8443",
                                 "CA File=/tmp/ca.pem", "[ID]", "Company Code=C2",
                                 "Polling Interval=60000", "; custom", "My Note=keep me"}));
    // Keys that the file already has are changed where they stand; missing ones are added after
    // the last line of the section.
    EXPECT_EQ(lines.mid(tail).first(2), QList<QByteArray>({"Store Code=", "Upload Password="}));
    ThvnDataServices* ds = reload();
    EXPECT_EQ(ds->PollingInterval(), 60000);
    EXPECT_EQ(ds->ServerURL(), "https://127.0.0.1:8443");
    EXPECT_EQ(ds->CAFile(), "/tmp/ca.pem");
    EXPECT_EQ(ds->CompanyCode(), "C2");
}

TEST_F(DataServiceTest, PlainPasswordLoadsAndTheNextSaveProtectsIt) {
    writeSettings("[id]\nUpload Password=hunter2\n");
    ThvnDataServices* ds = reload();
    EXPECT_EQ(ds->UploadPassword(), "hunter2");
    // Nothing sets the password between loading and saving, so saving a loaded plain value is
    // enough to store it protected.
    ds->SaveLocalSettings();
    EXPECT_FALSE(readSettings().contains("hunter2"));
    EXPECT_EQ(reload()->UploadPassword(), "hunter2");
}

TEST_F(DataServiceTest, EmptyPasswordStaysAnEmptyValueWithoutMakingAKey) {
    DataService()->SaveLocalSettings();
    EXPECT_TRUE(readSettings().contains("\nUpload Password=\n"));
    EXPECT_FALSE(QFileInfo::exists(keyPath()));
    EXPECT_EQ(reload()->UploadPassword(), "");
}

TEST_F(DataServiceTest, CorruptKeyFileIsReplacedOnlyBySaving) {
    DataService()->setUploadPassword("pw");
    DataService()->SaveLocalSettings();
    {
        // The inner block closes the file, so its 7 bytes are on disk before the reload reads
        // them.
        QFile key(keyPath());
        ASSERT_TRUE(key.open(QIODevice::WriteOnly));
        key.write("corrupt");
    }
    ThvnDataServices* ds = reload();
    EXPECT_NE(ds->UploadPassword(), "pw") << "the value cannot be decrypted any more";
    EXPECT_EQ(QFileInfo(keyPath()).size(), 7) << "loading leaves the key file alone";

    ds->setUploadPassword("pw");
    ds->SaveLocalSettings();
    // The size shows that the 7 bytes were replaced by a new key of 32.
    EXPECT_EQ(QFileInfo(keyPath()).size(), 32);
    EXPECT_EQ(reload()->UploadPassword(), "pw");
}

TEST_F(DataServiceTest, SettingsFileThatCannotBeWrittenRaisesTheWriteError) {
    ASSERT_TRUE(QDir().mkpath(settingsPath())); // a folder where the file belongs
    ThvnDataServices* ds = DataService();
    ds->setCompanyCode("KEEP");
    try {
        ds->SaveLocalSettings();
        FAIL() << "no error raised";
    } catch (const Exception& error) {
        EXPECT_EQ(error.message(), "Unable to write to " + settingsPath());
    }
    // A failed save must not cost the user the values still held in memory.
    EXPECT_EQ(ds->CompanyCode(), "KEEP");
}

TEST_F(DataServiceTest, SettingsFolderThatCannotBeMadeRaisesAnError) {
    QDir().mkpath(FDirs.configHome());
    // A plain file with the folder's name keeps the folder from being made. Its parent directory
    // has to exist first, or the blocker itself could not be created.
    QFile blocker(settingsDir());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_THROW(DataService()->LoadLocalSettings(), Exception);
    EXPECT_THROW(DataService()->SaveLocalSettings(), Exception);
}

TEST_F(DataServiceTest, ConstructionOutsideTheAccessorIsRefused) {
    // Gives back the message of the constructor's exception. Which one it is depends on whether an
    // instance exists, so the first check has to come before this test's first call of
    // DataService().
    const auto constructionError = [] {
        try {
            ThvnDataServices stray(nullptr);
        } catch (const Exception& error) {
            return error.message();
        }
        return QStringLiteral("no error");
    };
    EXPECT_EQ(constructionError(), "Call the DataService function to reference this class.");

    ThvnDataServices* ds = DataService();
    ds->setCompanyCode("SAME");
    EXPECT_EQ(constructionError(), "ThvnDataServices class already initialized.");
    // The refused construction must leave the registered instance and its values untouched.
    EXPECT_EQ(DataService(), ds);
    EXPECT_EQ(DataService()->CompanyCode(), "SAME");

    delete ds;
    ThvnDataServices* fresh = DataService();
    EXPECT_EQ(fresh->CompanyCode(), "") << "a new instance after the old one is destroyed";
}

TEST_F(DataServiceTest, TheApplicationObjectOwnsTheInstance) {
    // The owner is set when the instance is made, so one made earlier has to go before the
    // application object exists.
    delete DataService();
    {
        // QCoreApplication keeps references to argc and argv, so both are declared before it and
        // outlive it.
        int argc = 1;
        char name[] = "test";
        char* argv[] = {name, nullptr};
        QCoreApplication app(argc, argv);
        ThvnDataServices* ds = DataService();
        EXPECT_EQ(ds->parent(), &app);
        ds->setCompanyCode("GONE");
    }
    // The application object deleted its child at the end of the block, so this call makes a new
    // instance with an empty code.
    EXPECT_EQ(DataService()->CompanyCode(), "") << "ended with the application object";
}

TEST_F(DataServiceTest, LogLinesReachTheListenerOnceItIsSet) {
    ThvnDataServices* ds = DataService();
    // Without a listener a line is dropped and not kept for later: only the two lines logged after
    // the listener is set are counted below.
    ds->AddToLog("before any listener", true);

    struct Line {
        QDateTime time;
        QString message;
        bool stop;
    };
    std::vector<Line> lines;
    ds->setOnAddLogItem(
        [&lines](const QDateTime& nTime, const QString& sMessage, bool boStopServer) {
            lines.push_back({nTime, sMessage, boStopServer});
        });
    // Taken before the first line is logged, so that line's time must not be earlier.
    const QDateTime before = QDateTime::currentDateTime();
    ds->AddToLog("Server started", false);
    ds->AddToLog("refused", true);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].message, "Server started");
    EXPECT_FALSE(lines[0].stop);
    EXPECT_EQ(lines[1].message, "refused");
    EXPECT_TRUE(lines[1].stop);
    EXPECT_GE(lines[0].time, before);
    EXPECT_EQ(lines[0].time.timeSpec(), Qt::LocalTime);
}

TEST_F(DataServiceTest, LongLogLinesAreCutToAReadableLength) {
    QStringList& lines = logLines();
    const QString huge(8'000'000, u'x');
    DataService()->AddToLog(huge, true);
    DataService()->AddToLog("<b>short</b>", false);
    ASSERT_EQ(lines.size(), 2);
    // The cut must be the one textForPerson() makes, whose ending tells how many characters were
    // left out, here 8,000,000 less the limit.
    EXPECT_EQ(lines[0], textForPerson(huge, MaxTextForPerson));
    EXPECT_TRUE(lines[0].endsWith(
        QStringLiteral("(%1 more characters)").arg(huge.size() - MaxTextForPerson)));
    // A short line passes as it is; its markup is neither escaped nor removed at this point.
    EXPECT_EQ(lines[1], "<b>short</b>");
}

TEST_F(DataServiceTest, StoredPasswordThatCannotBeDecryptedIsUnreadableNotThePassword) {
    // Each case does something to the key file after the password was saved. The last one leaves a
    // valid key that is not the one used for saving, so a wrong key must be noticed as well as a
    // missing or broken one.
    const struct {
        const char* name;
        std::function<void(const QString& keyPath)> spoilKey;
        bool unreadable;
    } cases[] = {
        {"key in place", [](const QString&) {}, false},
        {"key file missing", [](const QString& key) { QFile::remove(key); }, true},
        {"key file corrupt",
         [](const QString& key) {
             QFile file(key);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write("corrupt");
         },
         true},
        {"another key",
         [](const QString& key) {
             QFile::remove(key);
             // protect() is called for its side effect: with the old file removed, it makes a new
             // key at that path.
             TPasswordProtector(key).protect("makes a new key");
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes what the previous case left behind, so the save below makes its own key.
        QFile::remove(keyPath());
        DataService()->setUploadPassword("pw");
        DataService()->SaveLocalSettings();
        c.spoilKey(keyPath());

        ThvnDataServices* ds = reload();
        EXPECT_EQ(ds->UploadPasswordUnreadable(), c.unreadable);
        EXPECT_EQ(ds->UploadPassword(), c.unreadable ? "" : "pw");
        // The flag speaks of the stored value only, so setting a password clears it, without a
        // save.
        ds->setUploadPassword("typed again");
        EXPECT_FALSE(ds->UploadPasswordUnreadable());
    }
}

TEST_F(DataServiceTest, KeyFileReadableByOthersIsMadePrivateAgainWithALogLine) {
    DataService()->setUploadPassword("pw");
    DataService()->SaveLocalSettings();
    ASSERT_TRUE(QFile::setPermissions(keyPath(), QFile::ReadOwner | QFile::WriteOwner |
                                                     QFile::ReadGroup | QFile::ReadOther));
    // reload() would not do here: the log line is written during loading, so the listener has to
    // be set on the new instance between its creation and the load.
    delete DataService();
    QStringList& lines = logLines();
    DataService()->LoadLocalSettings();
    EXPECT_EQ(DataService()->UploadPassword(), "pw");
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].contains(keyPath())) << lines[0].toStdString();
    // The mask leaves the read bits of the group and of others, and both must be cleared.
    EXPECT_EQ(QFileInfo(keyPath()).permissions() & (QFile::ReadGroup | QFile::ReadOther),
              QFile::Permissions());
}

// A settings file that is there but cannot be read is never taken as empty: what was read
// before stays, the problem is named, and nothing is written over it.
TEST_F(DataServiceTest, SettingsFileThatIsAFifoIsNeverUsedAsEmpty) {
    QDir().mkpath(settingsDir());
    DataService()->setCompanyCode("BEFORE");
    DataService()->setDelaySeconds(25);
    const QByteArray text = "[id]\nCompany Code=FROMFIFO\n";
    // Reading from a FIFO uses up its bytes, so the check of unread() at the end shows that
    // neither the load nor the save took any.
    FifoFile fifo(settingsPath(), text);
    QStringList& lines = logLines();
    // The load still returns true; the trouble is told by SettingsReadProblem() and the log line.
    // The same instance is kept throughout, because a new one would not hold the values set above.
    EXPECT_TRUE(DataService()->LoadLocalSettings());
    EXPECT_EQ(DataService()->CompanyCode(), "BEFORE");
    EXPECT_EQ(DataService()->DelaySeconds(), 25);
    EXPECT_EQ(DataService()->SettingsReadProblem(), settingsPath() + ": it is not a regular file");
    EXPECT_EQ(lines, QStringList({"The file " + settingsPath() +
                                  " is not a regular file; it was not read."}));
    EXPECT_THROW(DataService()->SaveLocalSettings(), Exception);
    EXPECT_EQ(fifo.unread(), text);
}

// A save on a full file system fails as a whole: codes, password and URL stay in the file.
TEST_F(DataServiceTest, SaveOnAFullDiskRaisesAndKeepsTheOldFile) {
    // Outside the private file system this run only starts the test again inside it and returns;
    // the steps below are carried out by that inner run.
    if (!PrivateTmpfs::inside()) {
        PrivateTmpfs::runThisTestInside();
        return;
    }
    const QString root = PrivateTmpfs::mountPoint();
    // The directories are redirected before this test first calls DataService(). The path is then
    // asked of the instance, since the file no longer lies in the fixture's directories.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(root + "/config"));
    qputenv("XDG_DATA_HOME", QFile::encodeName(root + "/data"));
    ThvnDataServices* ds = DataService();
    const QString path = ds->settingsFilePath();
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The URL is written by hand because saving does not write it, yet a failed save must keep
        // it too.
        file.write("[web]\nURL=https://example.invalid:8443\n");
    }
    ds->setCompanyCode("C001");
    ds->setUploadPassword("pw");
    ds->SaveLocalSettings();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    // The good file is saved and read back before this call, as later writes find no space. A save
    // that emptied the file first would then lose the old content.
    PrivateTmpfs::fill(root);

    ds->setCompanyCode("C002");
    try {
        ds->SaveLocalSettings();
        // Unlike FAIL, ADD_FAILURE does not leave the test, so the file is still compared when no
        // error was raised.
        ADD_FAILURE() << "no error raised";
    } catch (const Exception& error) {
        EXPECT_EQ(error.message(), "Unable to write to " + path);
    }
    EXPECT_EQ(ds->CompanyCode(), "C002") << "the properties keep their values";
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    // Memory held C002, so C001 after the reload can only come from the old file, which must still
    // load and decrypt on the full disk.
    ds = reload();
    EXPECT_EQ(ds->CompanyCode(), "C001");
    EXPECT_EQ(ds->UploadPassword(), "pw");
    EXPECT_EQ(ds->ServerURL(), "https://example.invalid:8443");
}

} // namespace
