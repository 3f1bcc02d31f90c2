/*
 * Edits an ini file key by key, each writer changing FIni in memory and then calling save() to put
 * it on disk.
 */
#include "RememberedServerFile.h"

#include "Exception.h"

#include <QtDebug>

RememberedServerFile::RememberedServerFile(const QString& sPath) : FIni(sPath) {
    if (!FIni.readProblem().isEmpty())
        qWarning("%s", qPrintable(FIni.readProblem()));
}

void RememberedServerFile::writeText(const QString& sKey, const QString& sValue) {
    FIni.WriteString(kSection, sKey, sValue);
    save();
}

void RememberedServerFile::writeBoolean(const QString& sKey, bool boValue) {
    FIni.WriteBool(kSection, sKey, boValue);
    save();
}

void RememberedServerFile::deleteKey(const QString& sKey) {
    FIni.DeleteKey(kSection, sKey);
    save();
}

// Catches the Exception of a failed update, so the writers' callers need no handling of their own.
void RememberedServerFile::save() {
    try {
        FIni.UpdateFile();
    } catch (const Exception& error) {
        qWarning("%s", qPrintable(error.message()));
    }
}
