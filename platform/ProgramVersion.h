#pragma once

#include <QString>

// The program's own version, compiled in from the build's project version.
struct TProgramVersion {
    int Major = 0;
    int Minor = 0;
    int Release = 0;
    int Build = 0;
};

TProgramVersion programFileVersion();

// "1.1.0.50".
QString programVersionText();
