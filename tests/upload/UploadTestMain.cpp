#include "TempUserDirs.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

// The main of the tests against the stand-ins: private user folders, no window.
int main(int argc, char** argv) {
    TempUserDirs userDirs;
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
