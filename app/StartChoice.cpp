/*
 * Decides whether to offer the automatic starts, words the question and carries out a yes. The
 * caller checks isDue(), notes the question with rememberAsked() and calls turnOn() only when the
 * user agrees. The asked mark and the tray choice are written directly to the settings file, while
 * the two starts go through the data object.
 */
#include "StartChoice.h"

#include "Autostart.h"
#include "DataServiceMain.h"
#include "IniFile.h"
#include "UploadData.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace StartChoice {
namespace {

const QString SectionId = QStringLiteral("id");
const QString KeyAsked = QStringLiteral("Start Choice Asked");
const QString KeyCloseToTray = QStringLiteral("Close To Tray");

} // namespace

bool isDue(const ThvnDataServices& data) {
    // One start already on, or just an autostart entry on disk, is enough to drop the question;
    // the asked mark is then not even read.
    if (!uploadBlocker(data).isEmpty() || data.AutoStart() || data.DelayStart() ||
        QFileInfo::exists(autostartEntryPath()))
        return false;
    return !TIniFile(data.settingsFilePath()).ReadBool(SectionId, KeyAsked, false);
}

QString question(bool withTray) {
    const QString now = QCoreApplication::translate(
        "StartChoice",
        "The uploads run only while this window is open: they stop when it is closed, and "
        "they do not start again after the next login.");
    QString offer = QCoreApplication::translate(
        "StartChoice", "Turn on both: start the uploads when the desktop session starts, and "
                       "start them by themselves whenever this window opens?");
    if (withTray)
        offer += u' ' + QCoreApplication::translate(
                            "StartChoice", "Closing the window then leaves the uploads running "
                                           "in the tray.");
    return now + QStringLiteral("\n\n") + offer;
}

void rememberAsked(ThvnDataServices& data) {
    TIniFile ini(data.settingsFilePath());
    ini.WriteBool(SectionId, KeyAsked, true);
    ini.UpdateFile();
}

bool turnOn(ThvnDataServices& data, const QString& programPath, bool withTray) {
    // The entry comes first: if it cannot be written, neither setting has been touched yet.
    if (!writeAutostartEntry(programPath))
        return false;
    data.setAutoStart(true);
    data.setDelayStart(true);
    if (!data.SaveLocalSettings())
        return false;
    if (withTray) {
        TIniFile ini(data.settingsFilePath());
        ini.WriteBool(SectionId, KeyCloseToTray, true);
        ini.UpdateFile();
        // The tray choice went straight to the file, so the settings are loaded again for the data
        // object to take it up.
        data.LoadLocalSettings();
    }
    return true;
}

} // namespace StartChoice
