/*
 * Reads small files whole and replaces them in one step, with plain POSIX calls so that each
 * result can be checked. Reading opens first and then examines the open descriptor, so the file
 * that was checked is the file that is read. Writing fills a temporary file in the target's folder
 * and renames it over the target last. In both, Descriptor closes the file on early returns.
 */
#include "FileAccess.h"

#include <QFile>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Closes a descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : FFd(fd) {}
    ~Descriptor() {
        if (FFd >= 0)
            ::close(FFd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return FFd; }
    // Closes now and says whether the close succeeded (a late write error shows here).
    bool close() {
        const int fd = FFd;
        // Cleared before the call, so that the destructor does not close the same number a second
        // time.
        FFd = -1;
        return ::close(fd) == 0;
    }

private:
    int FFd;
};

bool writeAll(int fd, const char* data, qsizetype size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size_t(size));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        // write() may take only part of the data; the next pass goes on from the first unwritten
        // byte.
        data += written;
        size -= written;
    }
    return true;
}

} // namespace

FileReadOutcome readRegularFile(const QString& sPath, QByteArray& bytes, qint64 nMaxBytes) {
    bytes.clear();
    const QByteArray path = QFile::encodeName(sPath);
    Descriptor file(::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0) {
        const int openError = errno;
        if (openError == ENOENT || openError == ENOTDIR)
            return FileReadOutcome::Missing;
        // open() also fails on some things that are not regular files, such as a socket, so the
        // kind is looked up by path before this counts as a read failure.
        struct stat info {};
        if (::stat(path.constData(), &info) == 0 && !S_ISREG(info.st_mode))
            return FileReadOutcome::NotARegularFile;
        // The stat() above may have changed errno.
        errno = openError; // the caller may say why
        return FileReadOutcome::Failed;
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0)
        return FileReadOutcome::Failed;
    if (!S_ISREG(info.st_mode))
        return FileReadOutcome::NotARegularFile;
    // Reads of a regular file never block; the flag only mattered for opening.
    const int flags = ::fcntl(file.get(), F_GETFL);
    if (flags < 0 || ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK) != 0)
        return FileReadOutcome::Failed;
    char buffer[16384];
    for (;;) {
        qint64 wanted = qint64(sizeof buffer);
        // With nMaxBytes at 20000, full reads ask for 16384 and then 3616 bytes; wanted is then 0
        // and the loop ends.
        if (nMaxBytes >= 0)
            wanted = qMin(wanted, nMaxBytes - bytes.size());
        if (wanted <= 0)
            break;
        const ssize_t got = ::read(file.get(), buffer, size_t(wanted));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            bytes.clear();
            return FileReadOutcome::Failed;
        }
        if (got == 0)
            break;
        bytes.append(buffer, got);
    }
    return FileReadOutcome::Read;
}

bool replaceFileContents(const QString& sPath, const char* data, qsizetype size) {
    const QByteArray path = QFile::encodeName(sPath);
    // mkostemp() writes the chosen name over the X's, so this holds the real path for the rename
    // or unlink below. The same folder keeps both names on one file system, which rename() needs.
    QByteArray temporary = path + ".XXXXXX";
    Descriptor file(::mkostemp(temporary.data(), O_CLOEXEC)); // created with mode 0600
    if (file.get() < 0)
        return false;
    struct stat existing {};
    bool ok = true;
    if (::stat(path.constData(), &existing) == 0 && S_ISREG(existing.st_mode))
        ok = ::fchmod(file.get(), existing.st_mode & 07777) == 0;
    ok = ok && writeAll(file.get(), data, size);
    ok = ok && ::fsync(file.get()) == 0;
    // close() stands on the left so that it runs even when an earlier step failed.
    ok = file.close() && ok;
    ok = ok && std::rename(temporary.constData(), path.constData()) == 0;
    if (!ok) {
        ::unlink(temporary.constData());
        return false;
    }
    return true;
}
