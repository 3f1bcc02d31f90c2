#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

// A log file that lines are appended to, kept to a size: before a line would take the file
// past maxBytes it is renamed to "<name>.1" (an older "<name>.1" to "<name>.2", and so on up
// to keptFiles) and a new file begins. Files are created readable by the user alone. A line
// is written whole or not at all (on a full disk the part that fitted is taken back); one
// that cannot be written is dropped and counted: the log must never stop the program. Several
// processes may append to the same log: each follows the others' rotations.
class RotatingLogFile {
public:
    static constexpr qint64 DefaultMaxBytes = 1024 * 1024;
    static constexpr int DefaultKeptFiles = 3;
    // The line written before the next one once lines were dropped: how many and why.
    using DroppedNote = std::function<QByteArray(qint64 droppedLines, const QString& cause)>;

    explicit RotatingLogFile(QString path, qint64 maxBytes = DefaultMaxBytes,
                             int keptFiles = DefaultKeptFiles);
    ~RotatingLogFile();
    RotatingLogFile(const RotatingLogFile&) = delete;
    RotatingLogFile& operator=(const RotatingLogFile&) = delete;

    const QString& path() const { return FPath; }
    // Appends `line` and a line break; false when the line was dropped. After dropped
    // lines, the note (when set) goes first.
    bool append(const QByteArray& line);
    void setDroppedNote(DroppedNote note) { FDroppedNote = std::move(note); }
    // Lines dropped since the last one written, and why the last was ("no space left on
    // device"); 0 and empty once a line is written again.
    qint64 droppedLines() const { return FDroppedLines; }
    const QString& dropCause() const { return FDropCause; }

private:
    bool open();
    void rotate();
    void followOtherWriters();
    // Writes `text` whole, or takes back what part of it was written; false then.
    bool writeWhole(const QByteArray& text);

    QString FPath;
    qint64 FMaxBytes;
    int FKeptFiles;
    int FFd = -1;
    qint64 FSize = 0;
    DroppedNote FDroppedNote;
    qint64 FDroppedLines = 0;
    QString FDropCause;
};
