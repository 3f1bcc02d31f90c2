#include "ProgramVersion.h"

#include <gtest/gtest.h>

TEST(ProgramVersionTest, CarriesTheFourNumbersOfTheBuild) {
    const TProgramVersion version = programFileVersion();
    EXPECT_EQ(version.Major, 1);
    EXPECT_EQ(version.Minor, 1);
    EXPECT_EQ(version.Release, 0);
    EXPECT_EQ(version.Build, 50);
}
