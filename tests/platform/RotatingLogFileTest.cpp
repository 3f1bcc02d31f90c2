#include "RotatingLogFile.h"

#include "PrivateTmpfs.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Past its size the file starts anew; the older files move up by one and the oldest beyond
// the kept number goes, so the files together hold the newest lines, in order and whole.
TEST(RotatingLogFileTest, KeepsTheNewestLinesInFilesOfBoundedSize) {
    QTemporaryDir dir;
    const QString path = dir.filePath("logs/uploader.log");
    QByteArrayList written;
    {
        RotatingLogFile log(path, 100, 2);
        for (int n = 0; n < 20; ++n) {
            const QByteArray line =
                "line " + QByteArray::number(n).rightJustified(2, '0') + " of the log, 29 b";
            written << line;
            log.append(line);
        }
    }
    EXPECT_TRUE(QFileInfo::exists(path + ".1"));
    EXPECT_TRUE(QFileInfo::exists(path + ".2"));
    EXPECT_FALSE(QFileInfo::exists(path + ".3"));
    QByteArray kept;
    for (const QString& file : {path + ".2", path + ".1", path}) {
        EXPECT_LE(QFileInfo(file).size(), 100) << file.toStdString();
        EXPECT_EQ(QFileInfo(file).permissions() & (QFile::ReadGroup | QFile::ReadOther),
                  QFile::Permissions());
        kept += contents(file);
    }
    const QByteArrayList lines = kept.trimmed().split('\n');
    ASSERT_GE(lines.size(), 6);
    EXPECT_EQ(lines, written.mid(written.size() - lines.size()));

    // A program started again goes on in the same file.
    RotatingLogFile again(path, 100, 2);
    again.append("after a restart");
    EXPECT_TRUE(contents(path).endsWith("after a restart\n"));
}

// Two writers of one log (the service and a window beside it), taking turns: each follows
// the other's rotations, so no line goes to a file that was rotated away and no file grows
// past its size.
TEST(RotatingLogFileTest, TwoWritersShareTheRotation) {
    QTemporaryDir dir;
    const QString path = dir.filePath("uploader.log");
    RotatingLogFile service(path, 100, 5);
    RotatingLogFile window(path, 100, 5);
    QByteArrayList written;
    for (int n = 0; n < 12; ++n) {
        const QByteArray line = "line " + QByteArray::number(n).rightJustified(2, '0') + " b";
        written << line;
        (n % 3 == 0 ? window : service).append(line + QByteArray(20, '.'));
    }
    QByteArray kept;
    for (int n = 5; n >= 1; --n) {
        const QString file = path + '.' + QString::number(n);
        EXPECT_LE(QFileInfo(file).size(), 100) << file.toStdString();
        kept += contents(file);
    }
    EXPECT_LE(QFileInfo(path).size(), 100);
    kept += contents(path);
    QByteArrayList lines = kept.trimmed().split('\n');
    for (QByteArray& line : lines)
        line.chop(20);
    EXPECT_EQ(lines, written);
}

// A log that cannot be written (its folder is a file) drops the line and goes on.
TEST(RotatingLogFileTest, AFileThatCannotBeWrittenIsPassedOver) {
    QTemporaryDir dir;
    QFile blocker(dir.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    RotatingLogFile log(dir.filePath("file/uploader.log"));
    EXPECT_FALSE(log.append("nowhere to go"));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("file/uploader.log")));
    EXPECT_EQ(log.droppedLines(), 1);
    EXPECT_EQ(log.dropCause(), "not a directory");
}

// On a full disk a line is written whole or not at all: the part that fitted into the file's
// last page is taken back, so no cut line glues itself to the next. Once there is room again
// the file says how many lines were lost, and why, before the next line.
TEST(RotatingLogFileTest, OnAFullDiskLinesAreWholeOrNoneAndTheLossIsCounted) {
    if (!PrivateTmpfs::inside()) {
        PrivateTmpfs::runThisTestInside();
        return;
    }
    const QString folder = PrivateTmpfs::mountPoint();
    const QString path = folder + "/uploader.log";
    RotatingLogFile log(path);
    log.setDroppedNote([](qint64 dropped, const QString& cause) {
        return QByteArray::number(dropped) + " lost: " + cause.toUtf8();
    });
    // The file's page is almost full: a longer line fits only in part.
    ASSERT_TRUE(log.append(QByteArray(4000, 'a')));
    PrivateTmpfs::fill(folder);
    for (const int length : {500, 300})
        EXPECT_FALSE(log.append("2026-12-18T04:41:50 " + QByteArray(length, 'b')));
    // What follows the long line, readable in a failure.
    const auto tail = [&] {
        return contents(path).mid(3998).toStdString();
    };
    EXPECT_EQ(QFileInfo(path).size(), 4001) << tail();
    EXPECT_EQ(log.droppedLines(), 2);
    EXPECT_EQ(log.dropCause(), "no space left on device");

    ASSERT_TRUE(QFile::remove(folder + "/filler"));
    EXPECT_TRUE(log.append("room again"));
    EXPECT_EQ(tail(), "aa\n2 lost: no space left on device\nroom again\n");
    EXPECT_EQ(log.droppedLines(), 0);
}

} // namespace
