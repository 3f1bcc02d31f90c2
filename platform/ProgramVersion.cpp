#include "ProgramVersion.h"

#include "BuildConfig.h"

TProgramVersion programFileVersion() {
    return {HVN_VERSION_MAJOR, HVN_VERSION_MINOR, HVN_VERSION_RELEASE, HVN_VERSION_BUILD};
}
