#pragma once

#include <QByteArray>
#include <QString>

// Reading and writing the program's small files (settings, remembered server, key, autostart
// entry, discovery trace) so that neither a strange file nor a full disk can hurt them.

enum class FileReadOutcome {
    Read,            // the bytes are the whole file
    Missing,         // nothing is there
    NotARegularFile, // a FIFO, device, socket or folder: never opened for reading
    Failed,          // a regular file that could not be read (permissions, I/O error)
};

// Reads the whole file at sPath when it is a regular file. The file is opened without
// blocking and checked before any byte is read, so a FIFO in its place cannot hang the
// program. At most nMaxBytes are read when nMaxBytes is not negative.
FileReadOutcome readRegularFile(const QString& sPath, QByteArray& bytes, qint64 nMaxBytes = -1);

// Replaces the file at sPath with the given bytes or leaves it exactly as it was: the bytes
// go to a new file beside it, which is written, flushed to disk and renamed over the old
// one, each step checked. A new file is readable by its owner only; a file that exists
// keeps its permissions. False when any step failed (a full disk, no permission).
bool replaceFileContents(const QString& sPath, const char* data, qsizetype size);
