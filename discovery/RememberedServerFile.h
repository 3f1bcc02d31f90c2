#pragma once

#include "IniFile.h"

#include <QString>

// The section "Database" of the remembered-server file (application code + "DS.ini").
// Read once when constructed; a missing, unreadable or garbled file reads as empty, and one
// that is there but not read (not a regular file, say a FIFO) gives a warning. Each
// write reaches the disk at once and crash-safely. A write that fails leaves the file as
// it was and is only reported as a warning: connecting goes on without it.
class RememberedServerFile {
public:
    explicit RememberedServerFile(const QString& sPath);

    static QString fileName(const QString& sAppCode) { return sAppCode + QStringLiteral("DS.ini"); }

    QString text(const QString& sKey, const QString& sDefault = {}) const {
        return FIni.ReadString(kSection, sKey, sDefault);
    }
    int integer(const QString& sKey, int nDefault) const {
        return FIni.ReadInteger(kSection, sKey, nDefault);
    }
    // An integer; non-zero is true.
    bool boolean(const QString& sKey, bool boDefault) const {
        return FIni.ReadBool(kSection, sKey, boDefault);
    }

    void writeText(const QString& sKey, const QString& sValue);
    void writeBoolean(const QString& sKey, bool boValue);
    void deleteKey(const QString& sKey);

private:
    inline static const QString kSection = QStringLiteral("Database");
    void save();

    TIniFile FIni;
};
