#pragma once

#include <QByteArray>
#include <QString>

// A log file that lines are appended to, kept to a size: before a line would take the file
// past maxBytes it is renamed to "<name>.1" (an older "<name>.1" to "<name>.2", and so on up
// to keptFiles) and a new file begins. Files are created readable by the user alone. A line
// that cannot be written is dropped: the log must never stop the program. Several processes
// may append to the same log: each follows the others' rotations.
class RotatingLogFile {
public:
    static constexpr qint64 DefaultMaxBytes = 1024 * 1024;
    static constexpr int DefaultKeptFiles = 3;

    explicit RotatingLogFile(QString path, qint64 maxBytes = DefaultMaxBytes,
                             int keptFiles = DefaultKeptFiles);
    ~RotatingLogFile();
    RotatingLogFile(const RotatingLogFile&) = delete;
    RotatingLogFile& operator=(const RotatingLogFile&) = delete;

    const QString& path() const { return FPath; }
    // Appends `line` and a line break.
    void append(const QByteArray& line);

private:
    bool open();
    void rotate();
    void followOtherWriters();

    QString FPath;
    qint64 FMaxBytes;
    int FKeptFiles;
    int FFd = -1;
    qint64 FSize = 0;
};
