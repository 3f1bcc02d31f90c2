#pragma once

#include <QString>
#include <memory>
#include <optional>

// An INI settings file: "[section]" lines and "key=value" lines, sections and keys matched
// without regard to letter case. The file is read once, on construction, and only when it
// is a regular file (a FIFO in its place cannot hang the program); writes change the
// values in memory, in place, and UpdateFile() puts the whole file on disk at once. Every
// key, section and comment that is not written stays as it was. Text is UTF-8.
class TIniFile {
public:
    explicit TIniFile(QString fileName);
    ~TIniFile();
    TIniFile(const TIniFile&) = delete;
    TIniFile& operator=(const TIniFile&) = delete;

    const QString& fileName() const { return FFileName; }
    // Why an existing file was not read (it is not a regular file, or reading failed);
    // empty when it was read or is missing. Such a file reads as empty and is never written.
    const QString& readProblem() const { return FReadProblem; }
    // The cause alone, in a few words ("permission denied"); empty as readProblem is.
    const QString& readCause() const { return FReadCause; }

    // The value of the key; sDefault when the key is missing. A key with an empty value
    // reads as empty text.
    QString ReadString(const QString& sSection, const QString& sKey, const QString& sDefault) const;
    // The value as a 32-bit integer (parseIniInteger); nDefault when missing or unreadable.
    int ReadInteger(const QString& sSection, const QString& sKey, int nDefault) const;
    // The value read as an integer, non-zero being true; boDefault when missing or unreadable.
    bool ReadBool(const QString& sSection, const QString& sKey, bool boDefault) const;

    // Line breaks and NUL characters in sValue become blanks, so a value always stays on its
    // own line and cannot add keys or sections.
    void WriteString(const QString& sSection, const QString& sKey, const QString& sValue);
    void WriteInteger(const QString& sSection, const QString& sKey, int nValue);
    void WriteBool(const QString& sSection, const QString& sKey, bool boValue);
    // Removes the key; nothing happens when it is missing.
    void DeleteKey(const QString& sSection, const QString& sKey);

    // Writes the file crash-safely: a new file beside the old one, flushed to disk, then a
    // rename; on any failure (a full disk) the old file stays as it was. Raises Exception
    // "Unable to write to %s" with the file name when the file cannot be written, or when it
    // exists but could not be read (rather than lose its other keys).
    void UpdateFile();

private:
    struct Store;
    QString FFileName;
    bool FExistingFileUnread = false;
    QString FReadProblem;
    QString FReadCause;
    std::unique_ptr<Store> FStore;
};

// Reads a 32-bit integer written in decimal or, after a "$" or "0x" prefix (either letter
// case), in hexadecimal, with an optional sign. Empty when the text is anything else or the
// value does not fit.
std::optional<int> parseIniInteger(const QString& sText);
