#pragma once

#include <QString>
#include <memory>

// The section "Database" of the remembered-server file (application code + "DS.ini").
// Reads it once when constructed; a missing, unreadable or garbled file reads as empty.
// Each write reaches the disk at once and crash-safely (a new file, then a rename); a write
// that fails leaves the old file and is only reported as a warning, as the program's work
// goes on without it.
class RememberedServerFile {
public:
    explicit RememberedServerFile(const QString& sPath);
    ~RememberedServerFile();

    static QString fileName(const QString& sAppCode) { return sAppCode + QStringLiteral("DS.ini"); }

    QString text(const char* sKey, const QString& sDefault = {}) const;
    // A decimal integer; anything else reads as nDefault.
    int integer(const char* sKey, int nDefault) const;
    // An integer read as above; non-zero is true.
    bool boolean(const char* sKey, bool boDefault) const;

    void writeText(const char* sKey, const QString& sValue);
    void writeBoolean(const char* sKey, bool boValue);
    void deleteKey(const char* sKey);

    const QString& path() const { return FPath; }

private:
    void save();

    struct Ini;
    QString FPath;
    std::unique_ptr<Ini> FIni;
};
