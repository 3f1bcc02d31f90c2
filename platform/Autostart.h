#pragma once

#include <QString>

// The per-user start-up entry that starts the program when the user logs in: the XDG
// autostart entry $XDG_CONFIG_HOME/autostart/RunHVNUServer.desktop.

QString autostartEntryPath();

// The text of the entry: its Exec line runs programPath, quoted and escaped so that any
// path (blanks, quotes, dollar signs, percent signs, line breaks) stays one argument.
QString autostartEntryText(const QString& programPath);

// Writes the entry for programPath, creating the autostart folder when missing. Returns
// false, leaving things as they were, when the folder or the file cannot be written.
bool writeAutostartEntry(const QString& programPath);

// Removes the entry when it exists. Returns false only when it exists and cannot be removed.
bool removeAutostartEntry();
