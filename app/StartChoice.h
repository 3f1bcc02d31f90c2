#pragma once

#include <QString>

class ThvnDataServices;

// The choice a new user makes knowingly once the store's codes are first saved: whether the
// uploads go on without the window (the start with the desktop session, the automatic start
// and, where a tray exists, uploading on in the tray when the window is closed). Asked once;
// nothing changes unless the user says yes.
namespace StartChoice {

// The store's codes are set, neither start is on and the question has not been asked.
bool isDue(const ThvnDataServices& data);

// The question, with the tray's part only where a tray exists.
QString question(bool withTray);

// Notes in the settings file that the question was asked, whatever the answer.
void rememberAsked(ThvnDataServices& data);

// Turns on the start with the desktop session (its autostart entry for programPath), the
// automatic start and, withTray, "Close To Tray"; false when something could not be saved.
bool turnOn(ThvnDataServices& data, const QString& programPath, bool withTray);

} // namespace StartChoice
