/*
 * Checks how a remote session is recognised from environment variables, and that the client's name
 * is then appended to the host name. Each case sets the three variables through ScopedEnv, which
 * puts the old values back at the end of the round.
 */
#include "Workstation.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Sets or clears one environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : FName(name) {
        FWasSet = qEnvironmentVariableIsSet(name);
        FOld = qgetenv(name);
        if (value)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    ~ScopedEnv() {
        if (FWasSet)
            qputenv(FName, FOld);
        else
            qunsetenv(FName);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the string literals used here
    // do.
    const char* FName;
    // qgetenv gives an empty array for both an unset and an empty variable, so this tells them
    // apart when restoring.
    bool FWasSet;
    QByteArray FOld;
};

QString hostName() {
    char buffer[256] = {};
    // The last byte stays zero, so a truncated name is still terminated.
    gethostname(buffer, sizeof buffer - 1);
    return QString::fromLocal8Bit(buffer);
}

TEST(WorkstationTest, RemoteSessionAppendsTheClientName) {
    const struct {
        const char* ssh;
        const char* xrdp;
        const char* client;
        bool remote;
        QString suffix;
    } cases[] = {
        {nullptr, nullptr, "TILL2", false, ""},
        {"10.213.0.12 5000 10.213.0.11 22", nullptr, "TILL2", true, "TILL2"},
        {nullptr, "1", "TILL2", true, "TILL2"},
        {nullptr, "1", nullptr, true, ""},
    };
    for (const auto& c : cases) {
        ScopedEnv ssh("SSH_CONNECTION", c.ssh);
        ScopedEnv xrdp("XRDP_SESSION", c.xrdp);
        ScopedEnv client("CLIENTNAME", c.client);
        EXPECT_EQ(isRemoteSession(), c.remote);
        EXPECT_EQ(GetWorkstationName(), hostName() + c.suffix);
    }
    // An empty host name would let the comparisons above pass without showing that it is included.
    EXPECT_FALSE(hostName().isEmpty());
}

} // namespace
