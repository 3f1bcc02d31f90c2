/*
 * Checks that disableCoreDumps sets both core size limits to zero and clears the process's
 * dumpable flag.
 */
#include "ProcessHardening.h"

#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/resource.h>

TEST(ProcessHardeningTest, NoCoreDumpAndNoDumpableProcess) {
    disableCoreDumps();
    rlimit limit = {};
    ASSERT_EQ(getrlimit(RLIMIT_CORE, &limit), 0);
    EXPECT_EQ(limit.rlim_cur, 0u);
    EXPECT_EQ(limit.rlim_max, 0u);
    EXPECT_EQ(prctl(PR_GET_DUMPABLE, 0, 0, 0, 0), 0);
}
