/*
 * Gathers the four version numbers the build defines into one struct and formats them, in that
 * order, as dotted text.
 */
#include "ProgramVersion.h"

#include "BuildConfig.h"

TProgramVersion programFileVersion() {
    return {HVN_VERSION_MAJOR, HVN_VERSION_MINOR, HVN_VERSION_RELEASE, HVN_VERSION_BUILD};
}

QString programVersionText() {
    const TProgramVersion version = programFileVersion();
    return QStringLiteral("%1.%2.%3.%4")
        .arg(version.Major)
        .arg(version.Minor)
        .arg(version.Release)
        .arg(version.Build);
}
