#include "RotatingLogFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    if (FFd < 0)
        return false;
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

void RotatingLogFile::append(const QByteArray& line) {
    followOtherWriters();
    if (!open())
        return;
    const QByteArray text = line + '\n';
    if (FSize > 0 && FSize + text.size() > FMaxBytes) {
        rotate();
        if (!open())
            return;
    }
    qint64 written = 0;
    while (written < text.size()) {
        const ssize_t n =
            ::write(FFd, text.constData() + written, static_cast<size_t>(text.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        written += n;
    }
    FSize += written;
}
