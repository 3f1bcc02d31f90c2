#include "Workstation.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

class WorkstationTest : public testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"SSH_CONNECTION", "XRDP_SESSION", "CLIENTNAME"})
            qunsetenv(name);
        char buffer[256] = {};
        ASSERT_EQ(gethostname(buffer, sizeof buffer - 1), 0);
        FHost = QString::fromLocal8Bit(buffer);
    }
    QString FHost;
};

TEST_F(WorkstationTest, LocalSessionIsTheHostName) {
    qputenv("CLIENTNAME", "TILL2");
    EXPECT_EQ(GetWorkstationName(), FHost);
}

TEST_F(WorkstationTest, RemoteSessionAppendsTheClientName) {
    for (const char* marker : {"SSH_CONNECTION", "XRDP_SESSION"}) {
        qputenv(marker, "1");
        qputenv("CLIENTNAME", "TILL2");
        EXPECT_EQ(GetWorkstationName(), FHost + "TILL2") << marker;
        qunsetenv("CLIENTNAME");
        EXPECT_EQ(GetWorkstationName(), FHost) << marker;
        qunsetenv(marker);
    }
}

} // namespace
