#include "RotatingLogFile.h"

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

// A log that cannot be written (its folder is a file) drops the line and goes on.
TEST(RotatingLogFileTest, AFileThatCannotBeWrittenIsPassedOver) {
    QTemporaryDir dir;
    QFile blocker(dir.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    RotatingLogFile log(dir.filePath("file/uploader.log"));
    log.append("nowhere to go");
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("file/uploader.log")));
}

} // namespace
