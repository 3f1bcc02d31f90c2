/*
 * Checks that the config and data folders follow the XDG variables, and fall back to fixed folders
 * under the home folder when a variable holds no usable path.
 */
#include "UserFolders.h"

#include "TempUserDirs.h"

#include <gtest/gtest.h>

namespace {

TEST(UserFoldersTest, FollowTheXdgVariablesElseTheHomeFolder) {
    TempUserDirs dirs;
    EXPECT_EQ(userConfigDirectory(), dirs.configHome());
    EXPECT_EQ(userDataDirectory(), dirs.dataHome());

    // The XDG specification treats an empty value as unset and a relative path as invalid.
    for (const char* unusable : {"", "relative/path"}) {
        qputenv("XDG_CONFIG_HOME", unusable);
        qputenv("XDG_DATA_HOME", unusable);
        EXPECT_EQ(userConfigDirectory(), dirs.home() + "/.config") << unusable;
        EXPECT_EQ(userDataDirectory(), dirs.home() + "/.local/share") << unusable;
    }
}

} // namespace
