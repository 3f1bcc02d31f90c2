#include "RotatingLogFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString causeOf(int error) {
    return QString::fromLocal8Bit(std::strerror(error)).toLower();
}

} // namespace

RotatingLogFile::RotatingLogFile(QString path, qint64 maxBytes, int keptFiles)
    : FPath(std::move(path)), FMaxBytes(maxBytes), FKeptFiles(keptFiles) {}

RotatingLogFile::~RotatingLogFile() {
    if (FFd >= 0)
        ::close(FFd);
}

bool RotatingLogFile::open() {
    if (FFd >= 0)
        return true;
    QDir().mkpath(QFileInfo(FPath).path());
    const QByteArray name = QFile::encodeName(FPath);
    FFd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (FFd < 0) {
        FDropCause = causeOf(errno);
        return false;
    }
    struct stat info {};
    FSize = ::fstat(FFd, &info) == 0 ? info.st_size : 0;
    return true;
}

void RotatingLogFile::rotate() {
    ::close(FFd);
    FFd = -1;
    const auto numbered = [this](int n) {
        return QFile::encodeName(FPath + u'.' + QString::number(n));
    };
    ::unlink(numbered(FKeptFiles).constData());
    for (int n = FKeptFiles - 1; n >= 1; --n)
        ::rename(numbered(n).constData(), numbered(n + 1).constData());
    ::rename(QFile::encodeName(FPath).constData(), numbered(1).constData());
}

// Another process writing the same log (a window beside the service) may have rotated the
// file: then the open one is no longer the file at the path, and the path is opened again.
// The size is read off the file, which both processes grow.
void RotatingLogFile::followOtherWriters() {
    if (FFd < 0)
        return;
    struct stat open {};
    struct stat onDisk {};
    if (::fstat(FFd, &open) != 0 || ::stat(QFile::encodeName(FPath).constData(), &onDisk) != 0 ||
        open.st_ino != onDisk.st_ino || open.st_dev != onDisk.st_dev) {
        ::close(FFd);
        FFd = -1;
        return;
    }
    FSize = open.st_size;
}

bool RotatingLogFile::writeWhole(const QByteArray& text) {
    struct stat before {};
    const bool sized = ::fstat(FFd, &before) == 0;
    qint64 written = 0;
    while (written < text.size()) {
        const ssize_t n =
            ::write(FFd, text.constData() + written, static_cast<size_t>(text.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            FDropCause = causeOf(n < 0 ? errno : ENOSPC);
            break;
        }
        written += n;
    }
    if (written == text.size()) {
        FSize += written;
        return true;
    }
    // A part of a line would glue itself to the next: it is taken back, unless another
    // writer has appended behind it meanwhile.
    struct stat after {};
    if (written > 0 && sized && ::fstat(FFd, &after) == 0 &&
        after.st_size == before.st_size + written) {
        [[maybe_unused]] const int truncated = ::ftruncate(FFd, before.st_size);
    }
    return false;
}

bool RotatingLogFile::append(const QByteArray& line) {
    followOtherWriters();
    bool written = open();
    if (written && FSize > 0 && FSize + line.size() + 1 > FMaxBytes) {
        rotate();
        written = open();
    }
    // The note of the lost lines and the line go together or not at all.
    if (written)
        written = writeWhole((FDroppedLines > 0 && FDroppedNote
                                  ? FDroppedNote(FDroppedLines, FDropCause) + '\n'
                                  : QByteArray()) +
                             line + '\n');
    if (!written) {
        ++FDroppedLines;
        return false;
    }
    FDroppedLines = 0;
    FDropCause.clear();
    return true;
}
