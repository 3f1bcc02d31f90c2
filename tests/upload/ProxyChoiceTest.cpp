#include "ProxyChoice.h"

#include <QUrl>
#include <gtest/gtest.h>
#include <map>
#include <tuple>
#include <vector>

namespace {

TEST(NoProxy, NamesHostsDomainsAndNetworks) {
    const struct {
        const char* list;
        const char* host;
        bool named;
    } cases[] = {
        {"", "dashboard.example.com", false},
        {"*", "dashboard.example.com", true},
        {"example.com", "dashboard.example.com", true},
        {".example.com", "dashboard.example.com", true},
        {"example.com", "example.com", true},
        {"ample.com", "dashboard.example.com", false},
        {"other.org, EXAMPLE.com", "Dashboard.Example.com", true},
        {"127.0.0.1", "127.0.0.1", true},
        {"127.0.0.2", "127.0.0.1", false},
        {"127.0.0.0/8", "127.0.0.1", true},
        {"10.0.0.0/8", "127.0.0.1", false},
        {"::1", "[::1]", true},
        {"[::1]", "::1", true},
        {"localhost", "127.0.0.1", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(noProxyNames(QString::fromLatin1(c.list), QString::fromLatin1(c.host)), c.named)
            << c.list << " / " << c.host;
}

// The variables a test sets, and every other proxy variable unset, while it lives.
class ProxyEnvironment {
public:
    explicit ProxyEnvironment(const std::map<const char*, const char*>& values) {
        for (const char* name : {"https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY",
                                 "http_proxy", "HTTP_PROXY", "no_proxy", "NO_PROXY"}) {
            FSaved.emplace_back(name, qgetenv(name), qEnvironmentVariableIsSet(name));
            qunsetenv(name);
        }
        for (const auto& [name, value] : values)
            qputenv(name, value);
    }
    ~ProxyEnvironment() {
        for (const auto& [name, value, wasSet] : FSaved) {
            if (wasSet)
                qputenv(name, value);
            else
                qunsetenv(name);
        }
    }

private:
    std::vector<std::tuple<const char*, QByteArray, bool>> FSaved;
};

TEST(ChooseProxy, TheFirstVariableSetNamesTheProxyUnlessNoProxyNamesTheHost) {
    const QUrl target(QStringLiteral("https://dash.example.com:8443/api"));
    const struct {
        const char* name;
        std::map<const char*, const char*> environment;
        QByteArray url;       // empty: none
        const char* variable; // that names it
        const char* user;
    } cases[] = {
        {"none", {}, {}, "", ""},
        {"https_proxy",
         {{"https_proxy", "http://proxy:3128"}},
         "http://proxy:3128",
         "https_proxy",
         ""},
        {"HTTPS_PROXY", {{"HTTPS_PROXY", "proxy:3128"}}, "http://proxy:3128", "HTTPS_PROXY", ""},
        {"all_proxy alone",
         {{"all_proxy", "socks5h://proxy:1080"}},
         "socks5h://proxy:1080",
         "all_proxy",
         ""},
        {"https_proxy before all_proxy",
         {{"all_proxy", "socks5://other:1080"}, {"https_proxy", "https://shop:pw@proxy:8443"}},
         "https://shop:pw@proxy:8443",
         "https_proxy",
         "shop"},
        {"no_proxy names the domain",
         {{"https_proxy", "http://proxy:3128"}, {"no_proxy", "localhost,.example.com"}},
         {},
         "",
         ""},
        {"NO_PROXY names another",
         {{"ALL_PROXY", "socks5://proxy"}, {"NO_PROXY", "example.org"}},
         "socks5://proxy",
         "ALL_PROXY",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ProxyEnvironment environment(c.environment);
        const ProxyChoice choice = chooseProxy(target);
        EXPECT_TRUE(choice.unusable.isEmpty()) << choice.unusable.toStdString();
        EXPECT_EQ(choice.url, c.url);
        if (c.url.isEmpty()) {
            EXPECT_FALSE(choice.proxy);
            continue;
        }
        ASSERT_TRUE(choice.proxy);
        EXPECT_EQ(choice.proxy->variable, QString::fromLatin1(c.variable));
        EXPECT_EQ(choice.proxy->host, QStringLiteral("proxy"));
        EXPECT_EQ(choice.proxy->user, QString::fromLatin1(c.user));
    }
}

TEST(ChooseProxy, ASettingThatCannotBeUsedIsSaidNeverPassedOver) {
    const ProxyEnvironment environment(
        std::map<const char*, const char*>{{"https_proxy", "ftp://shop:S3cret@proxy:21"}});
    const ProxyChoice choice = chooseProxy(QUrl(QStringLiteral("https://dash.example.com")));
    EXPECT_TRUE(choice.url.isEmpty());
    EXPECT_EQ(choice.unusable.toStdString(),
              "The proxy setting in https_proxy, \"ftp://proxy:21\", is not one the program can "
              "use, so nothing was sent: give a proxy as http://, https://, socks5:// or "
              "socks5h:// and its host, or remove the setting.");
}

} // namespace
