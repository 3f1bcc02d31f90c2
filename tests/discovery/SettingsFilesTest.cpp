/*
 * Checks the files and settings around the server search: the remembered-server file, the
 * credentials read from it, the data folder that holds it, the saved trace log and the parsing of
 * the search's endpoints. FilesTest points XDG_CONFIG_HOME at a temporary directory, so that
 * folders derived from it are created there. Much of the code covers failure: garbled files, a
 * FIFO in place of a file, a full disk, a folder that cannot be created. The full-disk tests do
 * their work only inside a private file system and otherwise start themselves again in there.
 */
#include "ConnectToDataServer.h"
#include "DataFolder.h"
#include "DiscoveryEndpoints.h"
#include "Exception.h"
#include "FifoFile.h"
#include "PrivateTmpfs.h"
#include "RememberedServerFile.h"
#include "RemoteCredentials.h"
#include "TraceLog.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// An unreadable file and an empty one give the same empty result, so a test that depends on the
// difference must check for content first.
QByteArray readAll(const QString& sPath) {
    QFile file(sPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// GoogleTest's ASSERT macros need a function returning void, and a failure here leaves this
// helper, not the calling test. The file is closed on return, so a reader that follows sees the
// whole content.
void writeAll(const QString& sPath, const QByteArray& content) {
    QFile file(sPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

class FilesTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FDir.isValid());
        qputenv("XDG_CONFIG_HOME", FDir.path().toUtf8());
    }
    // Also covers the tests that point the variable somewhere else themselves.
    void TearDown() override { qunsetenv("XDG_CONFIG_HOME"); }
    QString path(const QString& sName) const { return FDir.filePath(sName); }

    QTemporaryDir FDir;
};

TEST_F(FilesTest, GarbledOrUnreadableFileReadsAsDefaults) {
    QByteArray garbage("\xff\xfe\0\x01[Database\nLocalServer\n=\n\x80\x81", 20);
    garbage.append(QByteArray(5000, '\0'));
    writeAll(path("garbage.ini"), garbage);
    // The last path is the directory itself, which exists but cannot be read as a file. The
    // default of true for the boolean shows that the caller's default comes back, not a plain
    // false.
    for (const QString& file : {path("garbage.ini"), path("missing.ini"), FDir.path()}) {
        const RememberedServerFile ini(file);
        EXPECT_EQ(ini.integer("LocalServer", 0), 0) << file.toStdString();
        EXPECT_TRUE(ini.boolean("ClearAppRegistries", true));
        EXPECT_EQ(ini.text("ServerName"), "");
    }
}

// At namespace scope because a Qt message handler is a plain function pointer, so the lambda
// installed below cannot capture anything.
QStringList FWarnings;

TEST_F(FilesTest, FifoInPlaceOfTheFileIsNotReadAndGivesAWarning) {
    const QByteArray text = "[Database]\nRemoteLoginPassword=fromfifo\nLocalServer=1\n";
    FifoFile fifo(path("HVNDS.ini"), text);
    FWarnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& message) { FWarnings << message; });
    {
        RememberedServerFile file(path("HVNDS.ini"));
        // The FIFO holds LocalServer=1, so 0 can only be the default passed in.
        EXPECT_EQ(file.integer("LocalServer", 0), 0);
        file.writeText("ServerName", "written");
        EXPECT_EQ(RemoteCredentials::readFile(path("HVNDS.ini")).loginPassword, "brunsax");
    }
    qInstallMessageHandler(previous);
    EXPECT_TRUE(FWarnings.contains("The file " + path("HVNDS.ini") +
                                   " is not a regular file; it was not read."))
        << FWarnings.join('|').toStdString();
    // Bytes read from a FIFO are gone from it. Finding the whole text still there shows that
    // neither the reads nor the write above consumed any.
    EXPECT_EQ(fifo.unread(), text);
}

TEST_F(FilesTest, ValuesReadCaseInsensitivelyAndIntegersStrictly) {
    writeAll(path("HVNDS.ini"),
             "[database]\nlocalserver=1\nClearAppRegistries=7\nServerName=SHOP1\n"
             "LastServerName=abc\n[Other]\nServerName=NOT\n");
    // The section and the first key are in lower case in the file but asked for in mixed case. A 7
    // counts as true, "abc" is no integer and gives the default 5, and the ServerName in [Other]
    // must not hide the one in [Database].
    const RememberedServerFile ini(path("HVNDS.ini"));
    EXPECT_EQ(ini.integer("LocalServer", 0), 1);
    EXPECT_TRUE(ini.boolean("ClearAppRegistries", false));
    EXPECT_EQ(ini.text("ServerName"), "SHOP1");
    EXPECT_EQ(ini.integer("LastServerName", 5), 5);
}

TEST_F(FilesTest, EachWriteReachesTheFileAndKeepsOtherLines) {
    writeAll(path("HVNDS.ini"), "[Database]\nServerName=SHOP1\n[Other]\nKey=Value\n");
    RememberedServerFile ini(path("HVNDS.ini"));
    ini.writeText("LastServerName", "SHOP2");
    // A second object reads the file while the first is still alive, so a write must reach the
    // disk at once and not when the writer is destroyed.
    EXPECT_EQ(RememberedServerFile(path("HVNDS.ini")).text("LastServerName"), "SHOP2");
    ini.writeBoolean("ClearAppRegistries", false);
    ini.deleteKey("ServerName");
    const QByteArray content = readAll(path("HVNDS.ini"));
    // Either spacing around the equals sign is accepted; what counts is that false is stored as 0.
    EXPECT_TRUE(content.contains("ClearAppRegistries = 0") ||
                content.contains("ClearAppRegistries=0"))
        << content.toStdString();
    EXPECT_FALSE(content.contains("ServerName=SHOP1") || content.contains("ServerName = SHOP1"));
    EXPECT_TRUE(content.contains("Key"));
    // Writing must not leave a helper file beside the real one.
    EXPECT_EQ(QDir(FDir.path()).entryList(QDir::Files), QStringList{"HVNDS.ini"});
}

TEST_F(FilesTest, RemoteCredentialsDefaultOrComeFromTheRememberedServerFile) {
    const RemoteCredentials defaults = RemoteCredentials::read("");
    EXPECT_EQ(defaults.loginPassword, "brunsax");
    EXPECT_EQ(defaults.encryptionPassword, "kawmel7354");
    writeAll(path("HVNDS.ini"), "[Database]\nRemoteLoginPassword=s3cret\n");
    // The file sets one of the two passwords; the other must keep its default.
    const RemoteCredentials read = RemoteCredentials::readFile(path("HVNDS.ini"));
    EXPECT_EQ(read.loginPassword, "s3cret");
    EXPECT_EQ(read.encryptionPassword, "kawmel7354");
}

TEST_F(FilesTest, DataFolderIsNamedAfterTheProgramDirectory) {
    // The last part of the program's directory names the folder, with or without a trailing slash.
    // The root itself and a directory directly below it give the first argument instead, so "/opt"
    // leads to HVN while "/opt/shop/Uploader" leads to Uploader.
    EXPECT_EQ(dataFolderFor("HVN", "/opt/shop/Uploader"), FDir.path() + "/Uploader");
    EXPECT_EQ(dataFolderFor("HVN", "/opt/shop/Uploader/"), FDir.path() + "/Uploader");
    EXPECT_EQ(dataFolderFor("HVN", "/"), FDir.path() + "/HVN");
    EXPECT_EQ(dataFolderFor("HVN", "/opt"), FDir.path() + "/HVN");
    // The call creates the folder as well as naming it.
    EXPECT_TRUE(QDir(FDir.path() + "/Uploader").exists());
}

// The installed program sits in a folder named for it; an earlier installation put it in
// /usr/bin, so its remembered server is in <config>/bin.
TEST_F(FilesTest, FileOfAnEarlierInstallationIsTakenOverOnceAndLogged) {
    QStringList logged;
    setDiscoveryLog([&logged](const QString& sText) { logged << sText; });
    const QByteArray earlier = "[Database]\nServerIP=10.213.0.9\nServerName=SHOP1\n";
    ASSERT_TRUE(QDir().mkpath(path("bin")));
    writeAll(path("bin/HVNDS.ini"), earlier);
    const QString program = "/usr/libexec/halvane-dashboard-uploader";

    // Asking for the folder is what triggers the takeover, so the copy and its log line must both
    // exist when the call returns.
    const QString folder = dataFolderFor("HVN", program);
    EXPECT_EQ(folder, path("halvane-dashboard-uploader"));
    EXPECT_EQ(readAll(folder + "/HVNDS.ini"), earlier);
    ASSERT_EQ(logged.size(), 1);
    EXPECT_TRUE(logged[0].contains(path("bin/HVNDS.ini"))) << logged[0].toStdString();

    // Once only: the folder's own file, changed since, stays as it is.
    writeAll(folder + "/HVNDS.ini", "[Database]\nLocalServer=1\n");
    // Called for its effect alone: a second takeover would overwrite the changed file and add a
    // log line.
    dataFolderFor("HVN", program);
    EXPECT_EQ(readAll(folder + "/HVNDS.ini"), "[Database]\nLocalServer=1\n");
    EXPECT_EQ(logged.size(), 1);
    // The earlier folder stays for whatever else shares it; its own program takes nothing.
    EXPECT_EQ(readAll(path("bin/HVNDS.ini")), earlier);
    // For this program the earlier folder is its own folder, so there is nothing to take over and
    // nothing to log.
    dataFolderFor("HVN", "/usr/bin");
    EXPECT_EQ(logged.size(), 1);
    // The callback refers to the local list and must be gone before the list is.
    setDiscoveryLog({});
}

// A copy that fails (here on a full disk) is said once a run, with its reason.
TEST_F(FilesTest, FileOfAnEarlierInstallationThatCannotBeTakenOverIsSaidOnceWithTheReason) {
    // Outside the private file system the test only starts itself again in there and returns; the
    // checks below belong to the inner run.
    if (!PrivateTmpfs::inside()) {
        PrivateTmpfs::runThisTestInside();
        return;
    }
    const QString root = PrivateTmpfs::mountPoint();
    qputenv("XDG_CONFIG_HOME", root.toUtf8());
    QStringList logged;
    setDiscoveryLog([&logged](const QString& sText) { logged << sText; });
    ASSERT_TRUE(QDir().mkpath(root + "/bin"));
    // Made before the disk is filled, so that the copy fails and not the creation of its folder.
    ASSERT_TRUE(QDir().mkpath(root + "/halvane-dashboard-uploader"));
    // The padding makes the file large enough that its copy needs disk space of its own.
    writeAll(root + "/bin/HVNDS.ini", "[Database]\nServerIP=10.213.0.9\n" + QByteArray(8192, ';'));
    PrivateTmpfs::fill(root);
    const QString program = "/usr/libexec/halvane-dashboard-uploader";
    dataFolderFor("HVN", program);
    // The second call meets the same failure and must add no second line.
    dataFolderFor("HVN", program);
    ASSERT_EQ(logged.size(), 1) << logged.join('\n').toStdString();
    EXPECT_TRUE(logged[0].startsWith("The remembered database server in " + root +
                                     "/bin/HVNDS.ini could not be taken over into " + root +
                                     "/halvane-dashboard-uploader/HVNDS.ini ("))
        << logged[0].toStdString();
    EXPECT_TRUE(logged[0].endsWith(").")) << logged[0].toStdString();
    // The fixed wording takes about 120 characters and the mount path appears twice. With a short
    // path, a length above 200 therefore asks for a real reason between the parentheses.
    EXPECT_GT(logged[0].size(), 200) << logged[0].toStdString();
    setDiscoveryLog({});
}

TEST_F(FilesTest, DataFolderThatCannotBeCreatedRaises) {
    writeAll(path("file"), "x");
    // The configuration path is now a regular file, so no folder can be made below it. Unlike a
    // missing permission, this also stops a run as root.
    qputenv("XDG_CONFIG_HOME", path("file").toUtf8());
    EXPECT_THROW(dataFolderFor("HVN", "/opt/shop/Uploader"), Exception);
}

TEST_F(FilesTest, DataFolderFallsBackToDotConfig) {
    qunsetenv("XDG_CONFIG_HOME");
    const QByteArray home = qgetenv("HOME");
    // Moves the fallback into the temporary directory, so nothing is created in the real home; the
    // old value is put back below.
    qputenv("HOME", FDir.path().toUtf8());
    EXPECT_EQ(dataFolderFor("HVN", "/opt/x"), FDir.path() + "/.config/x");
    qputenv("HOME", home);
}

TEST(TraceLog, LinesAreStampedAndSavedWithCrLf) {
    // The stamp is the hour without a leading zero, the minute, two blanks, then seconds and
    // milliseconds: 14:05:07.031 becomes "14:05  07:031".
    EXPECT_EQ(TraceLog::formatLine(QTime(14, 5, 7, 31), "Broadcast sent"),
              "14:05  07:031 - Broadcast sent<<");
    EXPECT_EQ(TraceLog::formatLine(QTime(9, 0, 0, 0), ""), "9:00  00:000 - <<");
    // The explicit length of 9 keeps the zero byte and the letter after it. Each control character
    // becomes \x and two upper-case hex digits, so a text with line breaks still takes one line in
    // the trace.
    EXPECT_EQ(TraceLog::formatLine(QTime(9, 0, 0, 0), QString::fromLatin1("a\r\nb\tc\x7f\0d", 9)),
              "9:00  00:000 - a\\x0D\\x0Ab\\x09c\\x7F\\x00d<<");
    QTemporaryDir dir;
    TraceLog log;
    // The file holds one byte per character: the accented e is saved as E9, while the euro sign
    // does not fit and becomes a question mark.
    log.AddTrace(QString::fromUtf8("caf\u00e9 \u20ac"));
    log.AddTrace("second\r\nline");
    log.SaveTrace(dir.filePath("SDTraceLog.txt"));
    // Two lines that each end in CR LF split into three pieces, the last one empty.
    const QList<QByteArray> lines = readAll(dir.filePath("SDTraceLog.txt")).split('\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines.at(0).endsWith(" - caf\xe9 ?<<\r")) << lines.at(0).toStdString();
    EXPECT_TRUE(lines.at(1).endsWith(" - second\\x0D\\x0Aline<<\r"));
    EXPECT_EQ(lines.at(2), "");
}

// On a full file system a trace is saved whole or not at all: the last one stays and
// nothing is left beside it.
TEST(TraceLogFullDiskTest, FailedSaveLeavesTheLastTraceAsItWas) {
    if (!PrivateTmpfs::inside()) {
        PrivateTmpfs::runThisTestInside();
        return;
    }
    const QString folder = PrivateTmpfs::mountPoint();
    const QString path = folder + QStringLiteral("/SDTraceLog.txt");
    TraceLog first;
    first.AddTrace("First search");
    first.SaveTrace(path);
    const QByteArray before = readAll(path);
    // Without this, a first save that wrote nothing would let the later comparison of two empty
    // results pass.
    ASSERT_FALSE(before.isEmpty());
    PrivateTmpfs::fill(folder);

    TraceLog second;
    // Makes the second trace much longer than the first, so it cannot fit into the space the old
    // file already has.
    for (int line = 0; line < 100; ++line)
        second.AddTrace(QStringLiteral("Second search, line %1").arg(line));
    try {
        second.SaveTrace(path);
        // Reached only when SaveTrace returns normally, which would mean that the failure went
        // unreported.
        ADD_FAILURE() << "no error raised";
    } catch (const Exception& error) {
        EXPECT_EQ(error.message(), "Unable to write to " + path);
    }
    EXPECT_EQ(readAll(path), before);
    // Hidden files are listed too, so a leftover temporary file with a leading dot would show.
    // Ignoring case sorts "filler" before "SDTraceLog.txt".
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase),
              QStringList({"filler", "SDTraceLog.txt"}));
}

TEST(DiscoveryEndpoints, DefaultsToTheBroadcastAndTheProtocolPorts) {
    const DiscoveryEndpoints endpoints = DiscoveryEndpoints::parse("", "");
    EXPECT_EQ(endpoints.targetAddress.toString(), "255.255.255.255");
    EXPECT_EQ(endpoints.targetPort, 22009);
    EXPECT_EQ(endpoints.answerPort, 22010);
}

TEST(DiscoveryEndpoints, SettingsMoveTargetAndAnswerPort) {
    const DiscoveryEndpoints endpoints = DiscoveryEndpoints::parse("127.0.0.1:31000", "31001");
    EXPECT_EQ(endpoints.targetAddress.toString(), "127.0.0.1");
    EXPECT_EQ(endpoints.targetPort, 31000);
    EXPECT_EQ(endpoints.answerPort, 31001);
    // A target without a port moves the address only; the port keeps its default.
    EXPECT_EQ(DiscoveryEndpoints::parse("127.0.0.1", "").targetPort, 22009);
    // Rejected are a host name, an IPv6 address, port 0, a port above 65535 and an answer port
    // that is no number. They raise an error instead of falling back to the defaults.
    for (const auto& [target, port] :
         std::vector<std::pair<QString, QString>>{{"localhost", ""},
                                                  {"::1", ""},
                                                  {"127.0.0.1:0", ""},
                                                  {"127.0.0.1:70000", ""},
                                                  {"", "x"}}) {
        EXPECT_THROW(DiscoveryEndpoints::parse(target, port), Exception) << target.toStdString();
    }
}

} // namespace
