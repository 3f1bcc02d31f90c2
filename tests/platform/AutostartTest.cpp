/*
 * Checks the desktop entry that starts the program with the user's session: where it lies, how its
 * Exec line quotes a path, and that a failed write leaves the earlier state. The quoting test
 * looks at the generated text alone, while the others write real files. The full-disk test needs a
 * private tmpfs, so outside one it only starts itself again inside and returns.
 */
#include "Autostart.h"

#include "PrivateTmpfs.h"
#include "TempUserDirs.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// A file that cannot be opened gives the same empty result as an empty one, so a test comparing
// two reads must first make sure that there is content.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(AutostartTest, WritesAndRemovesTheEntryInTheUsersAutostartFolder) {
    TempUserDirs dirs;
    const QString entry = dirs.configHome() + QStringLiteral("/autostart/RunHVNUServer.desktop");
    EXPECT_EQ(autostartEntryPath(), entry);
    EXPECT_TRUE(removeAutostartEntry()) << "nothing to remove is no failure";

    ASSERT_TRUE(writeAutostartEntry(QStringLiteral("/opt/hvn/HVNUpload")));
    const QByteArray text = readFile(entry);
    EXPECT_TRUE(text.startsWith("[Desktop Entry]\n"));
    EXPECT_TRUE(text.contains("\nType=Application\n"));
    // The session's start is told apart, so that it starts the uploads too.
    EXPECT_TRUE(text.contains("\nExec=\"/opt/hvn/HVNUpload\" --session-start\n"));

    ASSERT_TRUE(writeAutostartEntry(QStringLiteral("/usr/bin/other")));
    EXPECT_TRUE(readFile(entry).contains("\nExec=\"/usr/bin/other\" --session-start\n"));

    EXPECT_TRUE(removeAutostartEntry());
    EXPECT_FALSE(QFileInfo::exists(entry));
}

TEST(AutostartTest, ExecKeepsAnyPathOneQuotedArgumentOnOneLine) {
    // Two layers of escaping meet here. Quoting the argument puts a backslash before a quote,
    // dollar, backtick or backslash, and the entry's string format then doubles each backslash: $
    // is written \\$, and a single backslash becomes four. A percent sign is doubled because it
    // would start a field code.
    const struct {
        const char* path;
        const char* exec;
    } cases[] = {
        {"/home/a b/HVN Upload", "Exec=\"/home/a b/HVN Upload\" --session-start\n"},
        {"/x/\"q\"", "Exec=\"/x/\\\\\"q\\\\\"\" --session-start\n"},
        {"/x/$HOME`id`", "Exec=\"/x/\\\\$HOME\\\\`id\\\\`\" --session-start\n"},
        {"/x/a\\b", "Exec=\"/x/a\\\\\\\\b\" --session-start\n"},
        {"/x/100%", "Exec=\"/x/100%%\" --session-start\n"},
        {"/x/a\nExec=evil", "Exec=\"/x/a\\nExec=evil\" --session-start\n"},
    };
    for (const auto& c : cases) {
        const QString text = autostartEntryText(QString::fromUtf8(c.path));
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.exec))) << c.path << "\n"
                                                              << text.toStdString();
        // The path with a line break would add a second Exec line if the break were written raw.
        EXPECT_EQ(text.count(QStringLiteral("\nExec=")), 1) << c.path;
    }
}

TEST(AutostartTest, FolderThatCannotBeMadeLeavesThingsAsTheyWere) {
    TempUserDirs dirs;
    QDir().mkpath(dirs.configHome());
    // A plain file in the folder's place makes creating the folder fail even for root, which
    // missing permissions would not.
    QFile blocker(dirs.configHome() + QStringLiteral("/autostart"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(writeAutostartEntry(QStringLiteral("/opt/hvn/HVNUpload")));
    EXPECT_EQ(QFileInfo(blocker.fileName()).size(), 0);
}

// On a full file system the entry is written whole or not at all: the one there stays and
// nothing is left beside it.
TEST(AutostartFullDiskTest, FailedWriteLeavesTheEntryAsItWas) {
    if (!PrivateTmpfs::inside()) {
        PrivateTmpfs::runThisTestInside();
        return;
    }
    TempUserDirs dirs;
    const QString folder = PrivateTmpfs::mountPoint();
    // Puts the entry on the tmpfs that is filled below. It must be set before the first write, so
    // that both writes aim at the same file.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder));
    ASSERT_TRUE(writeAutostartEntry(QStringLiteral("/opt/hvn/HVNUpload")));
    const QByteArray before = readFile(autostartEntryPath());
    // Without this, two failed reads would compare equal below and the test would pass on nothing.
    ASSERT_FALSE(before.isEmpty());
    PrivateTmpfs::fill(folder);

    EXPECT_FALSE(writeAutostartEntry(QStringLiteral("/opt/other/HVNUpload")));
    EXPECT_EQ(readFile(autostartEntryPath()), before);
    // Hidden files are listed too, so that a leftover temporary file with a leading dot is
    // noticed.
    EXPECT_EQ(QDir(folder + QStringLiteral("/autostart")).entryList(QDir::Files | QDir::Hidden),
              QStringList({"RunHVNUServer.desktop"}));
}

} // namespace
