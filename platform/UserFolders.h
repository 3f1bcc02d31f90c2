#pragma once

#include <QString>

// The per-user base folders of the XDG base directory layout. A variable that is unset,
// empty or not an absolute path is ignored, as the layout asks.

// Settings files: $XDG_CONFIG_HOME, else ~/.config.
QString userConfigDirectory();

// Data the program keeps for the user (such as the password key): $XDG_DATA_HOME,
// else ~/.local/share.
QString userDataDirectory();

// State that lasts but is not worth keeping elsewhere (such as logs): $XDG_STATE_HOME,
// else ~/.local/state.
QString userStateDirectory();
