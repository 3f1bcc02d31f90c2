#include "RestClient.h"

#include "ConnectProxy.h"
#include "LocalWait.h"
#include "ScriptedTlsServer.h"
#include "TcpRelay.h"
#include "TestCertificates.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <nlohmann/json.hpp>
#include <sys/socket.h>

namespace {

using Json = nlohmann::json;

// https_proxy while it lives.
struct ProxySetting {
    explicit ProxySetting(const QByteArray& address) { qputenv("https_proxy", address); }
    ~ProxySetting() { qunsetenv("https_proxy"); }
    ProxySetting(const ProxySetting&) = delete;
    ProxySetting& operator=(const ProxySetting&) = delete;
};

QString env(const char* name) {
    return qEnvironmentVariable(name);
}

RestRequest get(const QString& resource, const QList<RestRequest::Parameter>& parameters = {}) {
    RestRequest request;
    request.setResource(resource);
    for (const auto& [name, value] : parameters)
        request.addParameter(name, value);
    return request;
}

Json echoed(const RestResponse& response) {
    EXPECT_EQ(response.statusCode, 200) << response.content.toStdString();
    return Json::parse(response.content.toStdString());
}

// Runs against the reference dashboard service started by the "dashboard" fixture.
class RestClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(env("HVN_TEST_DASHBOARD_URL").isEmpty());
        client.setBaseUrl(env("HVN_TEST_DASHBOARD_URL"));
        client.setCAFile(env("HVN_TEST_DASHBOARD_CA"));
        RestRequest reset;
        reset.setMethod(RestMethod::Put);
        reset.setResource("admin/reset");
        ASSERT_EQ(client.execute(reset).statusCode, 200);
    }

    // The next `count` requests of `path` get the canned answer described by `fault`.
    void queueFault(Json fault) {
        RestRequest request;
        request.setMethod(RestMethod::Put);
        request.setResource("admin/faults");
        request.setBody(QByteArray::fromStdString(fault.dump()));
        ASSERT_EQ(client.execute(request).statusCode, 200);
    }

    RestClient client;
};

TEST_F(RestClientTest, TrailingSlashesOfBaseUrlGiveOneSlash) {
    for (const char* suffix : {"", "/", "//"}) {
        client.setBaseUrl(env("HVN_TEST_DASHBOARD_URL") + suffix);
        EXPECT_EQ(echoed(client.execute(get("test/echo")))["path"], "test/echo") << suffix;
    }
}

TEST_F(RestClientTest, QueryValuesArriveAsTypedAndHeadersAreSent) {
    const QString tricky = QString::fromUtf8("50%25 a+b&c=d/\xc3\xa9");
    const Json seen = echoed(client.execute(
        get("test/echo", {{"StoreCode", "S 01"}, {"Password", tricky}, {"Empty", ""}})));
    EXPECT_EQ(seen["query"], "StoreCode=S%2001&Password=50%2525%20a%2Bb%26c%3Dd%2F%C3%A9&Empty=");
    const Json params =
        Json::array({{"StoreCode", "S 01"}, {"Password", tricky.toStdString()}, {"Empty", ""}});
    EXPECT_EQ(seen["params"], params);
    EXPECT_EQ(seen["method"], "GET");
    EXPECT_EQ(seen["accept"], "application/json, text/plain; q=0.9, text/html;q=0.8,");
    EXPECT_EQ(seen["acceptCharset"], "UTF-8, *;q=0.8");
}

TEST_F(RestClientTest, PutSendsJsonBodyWithoutQuery) {
    RestRequest request = get("test/echo", {{"ignored", "x"}});
    request.setMethod(RestMethod::Put);
    request.setBody(R"({"company":"C1","orders":[]})");
    const Json seen = echoed(client.execute(request));
    EXPECT_EQ(seen["method"], "PUT");
    EXPECT_EQ(seen["query"], "");
    EXPECT_EQ(seen["contentType"], "application/json");
    EXPECT_EQ(seen["body"], R"({"company":"C1","orders":[]})");
}

TEST_F(RestClientTest, CookiesAreKeptForLaterRequests) {
    RestClient fresh;
    fresh.setBaseUrl(env("HVN_TEST_DASHBOARD_URL"));
    fresh.setCAFile(env("HVN_TEST_DASHBOARD_CA"));
    EXPECT_EQ(echoed(fresh.execute(get("test/echo")))["cookie"], "");
    const std::string cookie = echoed(fresh.execute(get("test/echo")))["cookie"];
    EXPECT_EQ(cookie.rfind("HVNSESSION=", 0), 0u) << cookie;
}

// A cookie the server sets, replaces or deletes, on any address, counts from the next request
// on, and one that expires is no longer sent.
TEST_F(RestClientTest, CookiesFollowEveryChangeAndExpire) {
    RestClient fresh;
    fresh.setBaseUrl(env("HVN_TEST_DASHBOARD_URL"));
    fresh.setCAFile(env("HVN_TEST_DASHBOARD_CA"));
    const auto cookiesSent = [&] {
        const std::string cookie = echoed(fresh.execute(get("test/echo")))["cookie"];
        const QString text = QString::fromStdString(cookie);
        QStringList pairs = text.split(QStringLiteral("; "), Qt::SkipEmptyParts);
        pairs.removeIf([](const QString& pair) { return pair.startsWith("HVNSESSION="); });
        return pairs.join(QStringLiteral("; ")).toStdString();
    };
    const auto setCookie = [&](const std::string& value) {
        queueFault(
            {{"path", "test/cookie"}, {"status", 200}, {"body", "ok"}, {"setCookie", value}});
        ASSERT_EQ(fresh.execute(get("test/cookie")).content, "ok");
    };
    EXPECT_EQ(cookiesSent(), "");
    EXPECT_EQ(cookiesSent(), "");
    setCookie("flavour=plain; Path=/");
    EXPECT_EQ(cookiesSent(), "flavour=plain");
    setCookie("flavour=mint; Path=/");
    EXPECT_EQ(cookiesSent(), "flavour=mint");
    setCookie("flavour=gone; Path=/; Expires=Thu, 01 Jan 1970 00:00:01 GMT");
    EXPECT_EQ(cookiesSent(), "");
    // Expiry counts from the answer that set the cookie: it is still sent at once (unless
    // this machine stalls for seconds) and no longer once its time has passed.
    QElapsedTimer sinceSet;
    sinceSet.start();
    setCookie("brief=1; Path=/; Max-Age=2");
    EXPECT_EQ(cookiesSent(), "brief=1");
    QThread::msleep(static_cast<unsigned long>(std::max<qint64>(2200 - sinceSet.elapsed(), 0)));
    EXPECT_EQ(cookiesSent(), "");
}

// The client's requests share one connection. When the server closes it after an answer,
// the next request goes out on a new one, whether the close was seen before that request
// was written or only after.
TEST_F(RestClientTest, ConnectionIsKeptAndReplacedWhenTheServerClosesIt) {
    const auto clientPort = [](const RestResponse& response) {
        return echoed(response)["clientPort"].get<int>();
    };
    int port = clientPort(client.execute(get("test/echo")));
    EXPECT_EQ(clientPort(client.execute(get("test/echo"))), port);
    for (const bool closeSeenFirst : {false, true}) {
        SCOPED_TRACE(closeSeenFirst);
        queueFault(
            {{"path", "test/closing"}, {"status", 200}, {"body", "bye"}, {"disconnect", true}});
        EXPECT_EQ(client.execute(get("test/closing")).content, "bye");
        if (closeSeenFirst) {
            QElapsedTimer clock;
            clock.start();
            while (clock.elapsed() < 200)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        RestRequest put = get("test/echo");
        put.setMethod(RestMethod::Put);
        put.setBody(R"({"whole":true})");
        const RestResponse answer = client.execute(put);
        const Json seen = echoed(answer);
        EXPECT_EQ(seen["body"], R"({"whole":true})");
        EXPECT_NE(clientPort(answer), port);
        port = clientPort(answer);
        EXPECT_EQ(clientPort(client.execute(get("test/echo"))), port);
    }
}

// The system's proxy setting (here https_proxy) is taken: requests go through its tunnel, an
// HTTP proxy's or a SOCKS 5 proxy's, one tunnel for both.
TEST_F(RestClientTest, SystemProxyCarriesTheRequests) {
    for (const ConnectProxy::Protocol protocol :
         {ConnectProxy::Protocol::Http, ConnectProxy::Protocol::Socks5}) {
        ConnectProxy proxy(protocol);
        SCOPED_TRACE(proxy.address().toStdString());
        const ProxySetting setting(proxy.address());
        RestClient proxied;
        proxied.setBaseUrl(env("HVN_TEST_DASHBOARD_URL"));
        proxied.setCAFile(env("HVN_TEST_DASHBOARD_CA"));
        for (const char* n : {"1", "2"})
            EXPECT_EQ(echoed(proxied.execute(get("test/echo", {{"n", n}})))["params"],
                      Json::array({{"n", n}}));
        const QString origin = QUrl(env("HVN_TEST_DASHBOARD_URL")).authority();
        EXPECT_EQ(proxy.tunnels(), QList<QByteArray>({"CONNECT " + origin.toLatin1()}));
    }
}

// A proxy in the way is told with its address, that its setting is https_proxy and what to
// do about it; a password given in the setting is never shown.
TEST_F(RestClientTest, ProxyFailuresNameTheProxyItsSettingAndWhatToDo) {
    const QString servicePort = QString::number(QUrl(env("HVN_TEST_DASHBOARD_URL")).port());
    const struct {
        const char* name;
        QByteArray refusal;  // the proxy's answer to every CONNECT; empty: it asks for a password
        QByteArray userInfo; // given in https_proxy
        QString cause;       // %1: the proxy's address
    } cases[] = {
        {"asks for a password",
         {},
         {},
         "The proxy server %1, set in https_proxy, asks for a user name and password: put them "
         "into https_proxy as http://user:password@host:port."},
        {"takes another password",
         {},
         "shop:Wr0ng",
         "The proxy server %1, set in https_proxy, did not accept the user name \"shop\" with "
         "its password: put them into https_proxy as http://user:password@host:port."},
        {"refuses the port",
         "403 Forbidden",
         {},
         "The proxy server %1, set in https_proxy, refuses connections to port " + servicePort +
             " of 127.0.0.1, where the dashboard service is."},
        {"does not find the service",
         "404 Not Found",
         {},
         "The proxy server %1, set in https_proxy, could not find the dashboard service's name, "
         "127.0.0.1."},
    };
    const auto proxiedClient = [] {
        auto proxied = std::make_unique<RestClient>();
        proxied->setBaseUrl(env("HVN_TEST_DASHBOARD_URL"));
        proxied->setCAFile(env("HVN_TEST_DASHBOARD_CA"));
        return proxied;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ConnectProxy proxy;
        if (c.refusal.isEmpty())
            proxy.requireCredentials("shop", "S3cret");
        else
            proxy.refuseWith(c.refusal);
        const ProxySetting setting(proxy.address(c.userInfo));
        try {
            proxiedClient()->execute(get("test/echo"));
            ADD_FAILURE() << "the request went through";
        } catch (const ERestTransportError& error) {
            EXPECT_EQ(error.cause(), c.cause.arg("127.0.0.1:" + QString::number(proxy.port())));
            EXPECT_FALSE(error.cause().contains("Wr0ng") || error.message().contains("Wr0ng"));
        }
        EXPECT_GE(proxy.requests(), 1);
        EXPECT_TRUE(proxy.tunnels().isEmpty());
    }

    // Nothing listens where the setting points.
    quint16 closedPort = 0;
    {
        QTcpServer gone;
        ASSERT_TRUE(gone.listen(QHostAddress::LocalHost, 0));
        closedPort = gone.serverPort();
    }
    {
        const ProxySetting setting("http://127.0.0.1:" + QByteArray::number(closedPort));
        try {
            proxiedClient()->execute(get("test/echo"));
            ADD_FAILURE() << "the request went through";
        } catch (const ERestTransportError& error) {
            EXPECT_EQ(error.cause(), QStringLiteral("The proxy server 127.0.0.1:%1, set in "
                                                    "https_proxy, refused the connection: it may "
                                                    "be down, or the setting may be wrong.")
                                         .arg(closedPort));
        }
    }

    // With the user name and password it asks for, the proxy opens the tunnel.
    ConnectProxy proxy;
    proxy.requireCredentials("shop", "S3cret");
    const ProxySetting setting(proxy.address("shop:S3cret"));
    EXPECT_EQ(echoed(proxiedClient()->execute(get("test/echo")))["path"], "test/echo");
    EXPECT_EQ(proxy.tunnels().size(), 1);
}

// A secure connection that cannot be made says why, in words a shop owner can act on.
TEST_F(RestClientTest, SecureConnectionFailuresSayWhy) {
    const QUrl service(env("HVN_TEST_DASHBOARD_URL"));
    const QString base = env("HVN_TEST_DASHBOARD_URL");
    const QString ca = env("HVN_TEST_DASHBOARD_CA");
    // The service under an address its certificate does not name.
    const TcpRelay otherName(static_cast<quint16>(service.port()),
                             static_cast<quint16>(service.port()));
    ASSERT_TRUE(otherName.listening());
    // A server that speaks plain HTTP where TLS is expected.
    QTcpServer plain;
    ASSERT_TRUE(plain.listen(QHostAddress::LocalHost, 0));
    QObject::connect(&plain, &QTcpServer::newConnection, [&plain] {
        while (QTcpSocket* socket = plain.nextPendingConnection()) {
            socket->write("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\n\r\n");
            socket->disconnectFromHost();
        }
    });
    const QString at = QStringLiteral("127.0.0.1:%1").arg(service.port());
    const QString otherAt = QStringLiteral("%1:%2").arg(otherName.address()).arg(service.port());
    const QString plainAt = QStringLiteral("127.0.0.1:%1").arg(plain.serverPort());
    const struct {
        const char* name;
        QString baseUrl;
        QString caFile;
        QString cause; // what the cause begins with
    } cases[] = {
        {"authority not trusted", base, "",
         "No secure connection to the dashboard service at " + at +
             " could be made: its certificate comes from an authority this computer does not "
             "trust (a service with an authority of its own is trusted when \"CA File\" in "
             "section [web] of the settings file names that authority's certificate)."},
        {"made out for another name", "https://" + otherAt, ca,
         "No secure connection to the dashboard service at " + otherAt +
             " could be made: its certificate is made out for another name than " +
             otherName.address() + "."},
        {"not a secure server", "https://" + plainAt, ca,
         "No secure connection to the dashboard service at " + plainAt +
             " could be made: the two sides did not agree on how to protect the connection ("},
        {"nothing listens", "https://127.0.0.1:1", ca,
         "The dashboard service at 127.0.0.1:1 refused the connection: the service may be "
         "down, or the address may be wrong."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RestClient other;
        other.setBaseUrl(c.baseUrl);
        other.setCAFile(c.caFile);
        try {
            other.execute(get("test/echo"));
            ADD_FAILURE() << "no error";
        } catch (const ERestTransportError& error) {
            EXPECT_TRUE(error.cause().startsWith(c.cause)) << error.cause().toStdString();
            EXPECT_TRUE(error.cause().endsWith('.')) << error.cause().toStdString();
        }
    }
}

TEST_F(RestClientTest, EveryStatusIsAnOrdinaryAnswer) {
    const struct {
        int status;
        const char* contentType;
        const char* body;
    } cases[] = {
        {200, "text/plain", "fine"},
        {401, "text/plain; charset=utf-8", "Invalid company code"},
        {404, "text/plain", ""},
        {500, "text/html; charset=utf-8", "<html><body><h1>Server Error</h1></body></html>"},
    };
    for (const auto& c : cases) {
        queueFault({{"path", "api/upload/hourlysales"},
                    {"status", c.status},
                    {"contentType", c.contentType},
                    {"body", c.body}});
        RestRequest request = get("api/upload/hourlysales");
        request.setMethod(RestMethod::Put);
        request.setBody("{}");
        const RestResponse response = client.execute(request);
        EXPECT_EQ(response.statusCode, c.status);
        EXPECT_EQ(response.content, QString::fromUtf8(c.body));
        EXPECT_EQ(response.isSuccess(), c.status == 200);
    }
    const RestResponse refused = client.execute(
        get("api/upload/getNames", {{"company", "C001"}, {"store", "S001"}, {"password", "no"}}));
    EXPECT_EQ(refused.statusCode, 401);
    EXPECT_FALSE(refused.content.isEmpty());
}

// A listener on loopback that counts every connection and byte it receives.
class CountingListener {
public:
    explicit CountingListener(const QHostAddress& address) {
        EXPECT_TRUE(FServer.listen(address, 0)) << FServer.errorString().toStdString();
        QObject::connect(&FServer, &QTcpServer::newConnection, [this] { acceptPending(); });
    }
    QString origin(const char* scheme) const {
        return QStringLiteral("%1://%2:%3")
            .arg(QLatin1String(scheme), FServer.serverAddress().toString())
            .arg(FServer.serverPort());
    }
    // Connections and bytes received so far.
    int received() {
        QCoreApplication::processEvents();
        acceptPending();
        return FConnections + int(FBytes);
    }

private:
    void acceptPending() {
        while (QTcpSocket* socket = FServer.nextPendingConnection()) {
            ++FConnections;
            QObject::connect(socket, &QTcpSocket::readyRead,
                             [this, socket] { FBytes += socket->readAll().size(); });
        }
    }

    QTcpServer FServer;
    int FConnections = 0;
    qint64 FBytes = 0;
};

TEST_F(RestClientTest, RedirectIsFollowedOnlyToTheSameSchemeHostAndPort) {
    const QString base = env("HVN_TEST_DASHBOARD_URL");
    const struct {
        int status;
        QString location;
        const char* method; // as it reaches the new address
    } followed[] = {
        {302, "/test/echo", "PUT"},        {301, base + "/test/echo", "PUT"},
        {307, "/test/echo", "PUT"},        {308, base + "/test/echo", "PUT"},
        {303, base + "/test/echo", "GET"},
    };
    for (const auto& c : followed) {
        SCOPED_TRACE(c.status);
        queueFault(
            {{"path", "test/moved"}, {"status", c.status}, {"location", c.location.toStdString()}});
        RestRequest put = get("test/moved");
        put.setMethod(RestMethod::Put);
        put.setBody(R"({"password":"kept"})");
        const Json seen = echoed(client.execute(put));
        EXPECT_EQ(seen["path"], "test/echo");
        EXPECT_EQ(seen["method"], c.method);
        EXPECT_EQ(seen["body"], std::string(c.method) == "PUT" ? R"({"password":"kept"})" : "");
    }
    queueFault({{"path", "test/moved"}, {"status", 302}, {"location", "/test/echo?x=1"}});
    EXPECT_EQ(echoed(client.execute(get("test/moved")))["query"], "x=1");

    CountingListener otherAddress(QHostAddress(QStringLiteral("127.0.0.2")));
    CountingListener otherPort(QHostAddress::LocalHost);
    const struct {
        const char* name;
        QString origin;
    } targets[] = {
        {"other host", otherAddress.origin("https")},
        {"other port", otherPort.origin("https")},
        {"plain HTTP", otherPort.origin("http")},
    };
    for (const int status : {301, 302, 303, 307, 308}) {
        for (const auto& target : targets) {
            SCOPED_TRACE(std::string(target.name) + " " + std::to_string(status));
            queueFault({{"path", "api/upload/hourlysales"},
                        {"status", status},
                        {"location", (target.origin + "/api/upload/hourlysales").toStdString()}});
            RestRequest upload = get("api/upload/hourlysales");
            upload.setMethod(RestMethod::Put);
            upload.setBody(R"({"password":"TopSecret","orders":[]})");
            try {
                client.execute(upload);
                ADD_FAILURE() << "the redirect was followed";
            } catch (const ERestTransportError& error) {
                EXPECT_TRUE(error.message().contains(target.origin)) << error.what();
                EXPECT_TRUE(error.message().contains("refused")) << error.what();
                EXPECT_FALSE(error.message().contains("TopSecret")) << error.what();
            }
            EXPECT_EQ(otherAddress.received(), 0);
            EXPECT_EQ(otherPort.received(), 0);
        }
    }
}

// The client keeps the addresses it checked; a new base address sends the same resource
// to the new server.
TEST_F(RestClientTest, ANewBaseAddressTakesTheNextRequestToTheNewServer) {
    RestRequest upload = get("test/echo");
    upload.setMethod(RestMethod::Put);
    upload.setBody("{}");
    ASSERT_EQ(echoed(client.execute(upload))["path"], "test/echo");
    CountingListener other(QHostAddress(QStringLiteral("127.0.0.2")));
    client.setTimeoutMs(2000);
    client.setBaseUrl(other.origin("https"));
    // The listener speaks no TLS: the request fails there.
    EXPECT_THROW(client.execute(upload), ERestTransportError);
    EXPECT_GT(other.received(), 0);
    client.setBaseUrl(env("HVN_TEST_DASHBOARD_URL"));
    EXPECT_EQ(echoed(client.execute(upload))["path"], "test/echo");
}

TEST_F(RestClientTest, AddressWithoutHttpsIsRefusedBeforeAnythingIsSent) {
    CountingListener listener(QHostAddress::LocalHost);
    for (const char* scheme : {"http", "HTTP", "ftp"}) {
        RestClient plain;
        plain.setBaseUrl(listener.origin(scheme));
        try {
            plain.execute(get("api/upload/getNames", {{"password", "TopSecret"}}));
            ADD_FAILURE() << "no error for " << scheme;
        } catch (const ERestTransportError& error) {
            EXPECT_EQ(error.message(), "the dashboard address must begin with https://");
        }
        EXPECT_EQ(listener.received(), 0) << scheme;
    }
}

TEST_F(RestClientTest, StalledAnswerTimesOutWithoutShowingTheQuery) {
    client.setTimeoutMs(1000);
    queueFault({{"path", "api/upload/getLastDayOrders"}, {"stall", true}});
    QElapsedTimer clock;
    clock.start();
    try {
        client.execute(get("api/upload/getLastDayOrders", {{"Password", "TopSecret"}}));
        ADD_FAILURE() << "a stalled request returned";
    } catch (const ERestTransportError& error) {
        EXPECT_TRUE(error.message().contains("did not answer")) << error.what();
        EXPECT_FALSE(error.message().contains("TopSecret")) << error.what();
        EXPECT_FALSE(error.message().contains("Password=")) << error.what();
    }
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_EQ(RestClient().timeoutMs(), 30000);
    EXPECT_EQ(echoed(client.execute(get("test/echo")))["path"], "test/echo");
}

TEST_F(RestClientTest, TransportFailuresRaise) {
    const QString base = env("HVN_TEST_DASHBOARD_URL");
    const struct {
        QString baseUrl;
        QString caFile;
        const char* reason;
    } cases[] = {
        {base, "", "secure connection"}, // the test CA is not trusted by the system
        {"https://127.0.0.1:1", env("HVN_TEST_DASHBOARD_CA"), "refused"},
        {base, "/nonexistent/ca.pem", "CA file"},
    };
    for (const auto& c : cases) {
        RestClient other;
        other.setBaseUrl(c.baseUrl);
        other.setCAFile(c.caFile);
        try {
            other.execute(get("api/upload/getNames", {{"password", "TopSecret"}}));
            ADD_FAILURE() << "no error for " << c.reason;
        } catch (const ERestTransportError& error) {
            EXPECT_TRUE(error.message().contains(c.reason)) << error.what();
            EXPECT_FALSE(error.message().contains("TopSecret")) << error.what();
        }
    }
}

// Each client reads the CA file once: it keeps trusting what it read, while a new client or
// a new path reads the file as it is now.
TEST_F(RestClientTest, CAFileIsReadOnceByEachClient) {
    QTemporaryDir dir;
    const QString path = dir.filePath("ca.pem");
    const auto writeCAFile = [&](const QByteArray& content) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    };
    QFile trusted(env("HVN_TEST_DASHBOARD_CA"));
    ASSERT_TRUE(trusted.open(QIODevice::ReadOnly));
    const QByteArray certificates = trusted.readAll();
    const auto clientFor = [&](const QString& caFile) {
        auto fresh = std::make_unique<RestClient>();
        fresh->setBaseUrl(env("HVN_TEST_DASHBOARD_URL"));
        fresh->setCAFile(caFile);
        return fresh;
    };
    const auto expectCAFileError = [](RestClient& other) {
        try {
            other.execute(get("test/echo"));
            ADD_FAILURE() << "no error for an unreadable CA file";
        } catch (const ERestTransportError& error) {
            EXPECT_TRUE(error.message().contains("CA file")) << error.what();
        }
    };

    writeCAFile(certificates);
    const auto first = clientFor(path);
    EXPECT_EQ(first->execute(get("test/echo")).statusCode, 200);
    writeCAFile("no certificate here\n");
    first->setCAFile(path);
    EXPECT_EQ(first->execute(get("test/echo")).statusCode, 200);
    expectCAFileError(*clientFor(path));
    first->setCAFile(dir.filePath("missing.pem"));
    expectCAFileError(*first);
    first->setCAFile(path);
    expectCAFileError(*first);
    writeCAFile(certificates);
    EXPECT_EQ(clientFor(path)->execute(get("test/echo")).statusCode, 200);
}

TEST_F(RestClientTest, BodyIsDecodedByItsCharset) {
    const struct {
        const char* contentType;
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"text/plain", "caf\xc3\xa9", QString::fromUtf8("caf\xc3\xa9")},
        {"text/plain; charset=ISO-8859-1", "caf\xe9", QString::fromUtf8("caf\xc3\xa9")},
        {"text/html; charset=\"windows-1252\"", "\x80 5", QString::fromUtf8("\xe2\x82\xac 5")},
        {"text/plain; charset=UTF-16LE", QByteArray("h\0i\0", 4), "hi"},
    };
    for (const auto& c : cases) {
        queueFault({{"path", "test/text"},
                    {"status", 200},
                    {"contentType", c.contentType},
                    {"bodyBase64", c.bytes.toBase64().toStdString()}});
        EXPECT_EQ(client.execute(get("test/text")).content, c.text) << c.contentType;
    }
}

// The error names the limit that was passed, as a person reads it.
QString tooLargeMessage(RestClient& client, const RestRequest& request) {
    try {
        client.execute(request);
    } catch (const ERestTransportError& error) {
        return error.message();
    }
    return {};
}

TEST_F(RestClientTest, HugeBodyIsCutOff) {
    queueFault(
        {{"path", "test/huge"}, {"status", 200}, {"bodySize", RestClient::MaxBodyBytes + 1}});
    EXPECT_TRUE(tooLargeMessage(client, get("test/huge")).endsWith("is larger than 8 MiB."));
    queueFault({{"path", "test/huge"}, {"status", 200}, {"bodySize", 1024 * 1024}});
    EXPECT_EQ(client.execute(get("test/huge")).content.size(), 1024 * 1024);
}

TEST_F(RestClientTest, HugeHeadersAreCutOffAtTheirOwnLimit) {
    queueFault({{"path", "test/huge"}, {"status", 200}, {"headerSize", 70 * 1024}});
    const QString message = tooLargeMessage(client, get("test/huge"));
    EXPECT_TRUE(message.contains("headers")) << message.toStdString();
    EXPECT_TRUE(message.endsWith("are larger than 64 KiB.")) << message.toStdString();
    // The same as a person's cause.
    queueFault({{"path", "test/huge"}, {"status", 200}, {"headerSize", 70 * 1024}});
    try {
        client.execute(get("test/huge"));
        ADD_FAILURE() << "huge headers were taken";
    } catch (const ERestTransportError& error) {
        EXPECT_EQ(error.cause(), "The dashboard service's answer is larger than the program "
                                 "reads: its headers alone are larger than 64 KiB.");
    }
}

// A slow peer holds an exchange no longer than the client's time-out, however it spreads its
// bytes: the deadline covers connecting, TLS and the whole answer together.
TEST_F(RestClientTest, SlowPeersEndAtTheDeadlineOfTheWholeExchange) {
    QTcpServer silent; // takes the connection and never speaks TLS
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    const struct {
        const char* name;
        Json fault;
        QString baseUrl;
    } cases[] = {
        {"header drips", {{"dripMs", 100}, {"body", std::string(40, 'x')}}, {}},
        {"body drips", {{"dripMs", 100}, {"dripBodyOnly", true}, {"bodySize", 200}}, {}},
        {"no TLS answer", nullptr, QStringLiteral("https://127.0.0.1:%1").arg(silent.serverPort())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RestClient slow;
        slow.setBaseUrl(c.baseUrl.isEmpty() ? env("HVN_TEST_DASHBOARD_URL") : c.baseUrl);
        slow.setCAFile(env("HVN_TEST_DASHBOARD_CA"));
        slow.setTimeoutMs(1500);
        if (!c.fault.is_null()) {
            Json fault = c.fault;
            fault["path"] = "test/slow";
            fault["status"] = 200;
            queueFault(fault);
        }
        QElapsedTimer clock;
        clock.start();
        try {
            slow.execute(get("test/slow"));
            ADD_FAILURE() << "a slow answer was taken";
        } catch (const ERestTransportError& error) {
            EXPECT_TRUE(error.message().contains("did not answer the request test/slow"))
                << error.what();
            EXPECT_TRUE(error.message().contains("within 1.5 s")) << error.what();
        }
        EXPECT_GE(clock.elapsed(), 1400);
        EXPECT_LT(clock.elapsed(), 6000);
    }
}

// On a kept connection an answer that takes longer than the first wait on the socket (its
// head at once, its body byte by byte) is still read whole, in the event loop.
TEST_F(RestClientTest, KeptConnectionReadsASlowAnswerWhole) {
    const auto clientPort = [&] {
        return echoed(client.execute(get("test/echo")))["clientPort"].get<int>();
    };
    const int port = clientPort();
    ASSERT_EQ(clientPort(), port) << "the connection is kept";
    queueFault({{"path", "test/slow"},
                {"status", 200},
                {"dripMs", 20},
                {"dripBodyOnly", true},
                {"body", "slowly"}});
    const RestResponse answer = client.execute(get("test/slow"));
    EXPECT_EQ(answer.statusCode, 200);
    EXPECT_EQ(answer.content, "slowly");
    EXPECT_NE(clientPort(), port) << "the slow answer closed the kept connection";
}

// A connection that breaks before any byte of an answer, also the first of a new client, is
// replaced once and the request sent again; a second break stands.
TEST_F(RestClientTest, ConnectionBrokenBeforeTheAnswerIsTriedOnceMore) {
    for (const int resets : {1, 2}) {
        SCOPED_TRACE(resets);
        RestClient fresh;
        fresh.setBaseUrl(env("HVN_TEST_DASHBOARD_URL"));
        fresh.setCAFile(env("HVN_TEST_DASHBOARD_CA"));
        queueFault({{"path", "test/echo"}, {"reset", true}, {"count", resets}});
        if (resets == 1) {
            EXPECT_EQ(echoed(fresh.execute(get("test/echo")))["path"], "test/echo");
        } else {
            EXPECT_THROW(fresh.execute(get("test/echo")), ERestTransportError);
            EXPECT_EQ(echoed(fresh.execute(get("test/echo")))["path"], "test/echo");
        }
    }
}

// Abandoning the waits ends an exchange in flight at once; the waits after clearing are whole.
TEST_F(RestClientTest, AbandonedWaitEndsTheExchangeAtOnce) {
    queueFault({{"path", "test/stalled"}, {"stall", true}});
    QTimer::singleShot(300, [] { LocalWait::abandonAll(); });
    QElapsedTimer clock;
    clock.start();
    try {
        client.execute(get("test/stalled"));
        ADD_FAILURE() << "an abandoned request returned";
    } catch (const ERestTransportError& error) {
        EXPECT_TRUE(error.message().contains("abandoned")) << error.what();
    }
    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_THROW(client.execute(get("test/echo")), ERestTransportError);
    LocalWait::clearAbandoned();
    EXPECT_EQ(echoed(client.execute(get("test/echo")))["path"], "test/echo");
}

// Forwards one connection at a time to the dashboard service on loopback and counts what the
// client sends after each answer. Given `cutAfterBytes`, it resets a connection once the
// client has sent that many bytes on it.
class CountingRelay {
public:
    explicit CountingRelay(quint16 targetPort, qint64 cutAfterBytes = -1) {
        EXPECT_TRUE(FServer.listen(QHostAddress::LocalHost, 0));
        QObject::connect(&FServer, &QTcpServer::newConnection, [=, this] {
            QTcpSocket* client = FServer.nextPendingConnection();
            FClientPort = client->peerPort();
            auto* upstream = new QTcpSocket(client);
            auto* onConnection = new qint64(0);
            QObject::connect(client, &QObject::destroyed, [onConnection] { delete onConnection; });
            QObject::connect(client, &QTcpSocket::readyRead, client, [=, this] {
                const QByteArray bytes = client->readAll();
                FFromClient += bytes.size();
                *onConnection += bytes.size();
                if (cutAfterBytes >= 0 && *onConnection >= cutAfterBytes) {
                    ::linger reset{1, 0};
                    ::setsockopt(static_cast<int>(client->socketDescriptor()), SOL_SOCKET,
                                 SO_LINGER, &reset, sizeof reset);
                    client->abort();
                    client->deleteLater();
                    return;
                }
                upstream->write(bytes);
            });
            QObject::connect(client, &QTcpSocket::disconnected, client,
                             [this] { FClientClosed = true; });
            QObject::connect(upstream, &QTcpSocket::readyRead, client,
                             [client, upstream] { client->write(upstream->readAll()); });
            upstream->connectToHost(QHostAddress::LocalHost, targetPort);
        });
    }
    QString url() const { return QStringLiteral("https://127.0.0.1:%1").arg(FServer.serverPort()); }
    quint16 clientPort() const { return FClientPort; }
    qint64 fromClient() const { return FFromClient; }
    bool clientClosed() const { return FClientClosed; }

private:
    QTcpServer FServer;
    quint16 FClientPort = 0;
    qint64 FFromClient = 0;
    bool FClientClosed = false;
};

// TCP_NODELAY of this process's TCP socket bound to `localPort`; -1 when there is none.
int noDelayOfSocketOnPort(quint16 localPort) {
    for (const QString& name : QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files)) {
        const int fd = name.toInt();
        sockaddr_in address{};
        socklen_t length = sizeof address;
        if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
            address.sin_family != AF_INET || ntohs(address.sin_port) != localPort)
            continue;
        int value = 0;
        socklen_t size = sizeof value;
        if (::getsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &value, &size) == 0)
            return value;
    }
    return -1;
}

// The kept connection sends without delay, and the client ends it with a TLS close (bytes
// after the last request) rather than just dropping it.
TEST_F(RestClientTest, KeptConnectionHasNoDelayAndIsClosedPolitely) {
    const quint16 servicePort = QUrl(env("HVN_TEST_DASHBOARD_URL")).port();
    CountingRelay relay(servicePort);
    auto relayed = std::make_unique<RestClient>();
    relayed->setBaseUrl(relay.url());
    relayed->setCAFile(env("HVN_TEST_DASHBOARD_CA"));
    EXPECT_EQ(echoed(relayed->execute(get("test/echo")))["path"], "test/echo");
    EXPECT_EQ(noDelayOfSocketOnPort(relay.clientPort()), 1);
    const qint64 sentBeforeClose = relay.fromClient();
    relayed.reset();
    QElapsedTimer clock;
    clock.start();
    while (!relay.clientClosed() && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(relay.clientClosed());
    EXPECT_GT(relay.fromClient(), sentBeforeClose);
}

// A server that resets the connection while a request's body is still being sent (the client
// waiting until the socket takes more) fails that request: once more on a new connection,
// then for good.
TEST_F(RestClientTest, ConnectionResetWhileSendingFailsTheRequestOnly) {
    CountingRelay relay(QUrl(env("HVN_TEST_DASHBOARD_URL")).port(), 256 * 1024);
    RestClient relayed;
    relayed.setBaseUrl(relay.url());
    relayed.setCAFile(env("HVN_TEST_DASHBOARD_CA"));
    RestRequest request = get("test/echo");
    request.setMethod(RestMethod::Put);
    request.setBody(QByteArray(6 * 1024 * 1024, 'x'));
    EXPECT_THROW(relayed.execute(request), ERestTransportError);
    EXPECT_GE(relay.fromClient(), 2 * 256 * 1024);
}

// A trusted authority and a file that names it as "CA File", for the scripted servers.
class TestAuthority {
public:
    TestAuthority() : FAuthority(TestCertificates::authority("Scripted CA")) {
        const std::vector<TestCertificates::Identity> trusted{FAuthority};
        EXPECT_TRUE(TestCertificates::writeCaFile(caFile(), trusted));
    }
    const TestCertificates::Identity& identity() const { return FAuthority; }
    QString caFile() const { return FDir.filePath("ca.pem"); }
    TestCertificates::Identity server(const QByteArray& altNames = "IP:127.0.0.1") const {
        return TestCertificates::issue(TestCertificates::loopbackServer(altNames), &FAuthority);
    }

private:
    QTemporaryDir FDir;
    TestCertificates::Identity FAuthority;
};

// The request line and the headers are exactly these, in this order, and nothing else: no
// user agent, no "Expect", no encodings; the body goes as it stands.
TEST(RestClientBytes, RequestsGoOutAsTheyAlwaysDid) {
    const TestAuthority authority;
    const TestCertificates::Identity identity = authority.server();
    ScriptedTlsServer server({&identity,
                              {},
                              nullptr,
                              "HTTP/1.1 200 OK\r\nSet-Cookie: s=1\r\nContent-Length: 2\r\n\r\nok",
                              ScriptedTlsServer::End::TlsClose});
    RestClient client;
    client.setBaseUrl(server.url() + "/api/");
    client.setCAFile(authority.caFile());
    ASSERT_EQ(
        client.execute(get("upload/getNames", {{"Company", "C 1"}, {"Password", "p&w"}})).content,
        "ok");
    RestRequest put = get("upload/hourlysales");
    put.setMethod(RestMethod::Put);
    put.setBody(R"({"company":"C1","orders":[]})");
    ASSERT_EQ(client.execute(put).content, "ok");

    const QByteArray host = "Host: 127.0.0.1:" + QByteArray::number(QUrl(server.url()).port());
    const QByteArray accept = "Accept: application/json, text/plain; q=0.9, text/html;q=0.8,\r\n"
                              "Accept-Charset: UTF-8, *;q=0.8\r\n";
    EXPECT_EQ(
        server.requests(),
        QList<QByteArray>({"GET /api/upload/getNames?Company=C%201&Password=p%26w "
                           "HTTP/1.1\r\n" +
                               host + "\r\n" + accept + "\r\n",
                           "PUT /api/upload/hourlysales HTTP/1.1\r\n" + host + "\r\n" + accept +
                               "Content-Type: application/json\r\nCookie: s=1\r\n"
                               "Content-Length: 28\r\n\r\n"
                               R"({"company":"C1","orders":[]})"}));
}

// A server that asks to renegotiate, presenting another certificate, is refused whatever the
// certificate: the peer checked at the start stays the peer, and nothing more is sent to it.
TEST(RestClientTls, ARenegotiationIsRefusedAndNothingMoreIsSent) {
    const TestAuthority authority;
    const TestCertificates::Identity identity = authority.server();
    const TestCertificates::Identity selfSigned =
        TestCertificates::issue(TestCertificates::loopbackServer());
    const TestCertificates::Identity otherHost = authority.server("DNS:other.example");
    for (const auto& [name, next] :
         {std::pair{"self-signed", &selfSigned}, std::pair{"for another host", &otherHost},
          std::pair{"the same", &identity}}) {
        SCOPED_TRACE(name);
        ScriptedTlsServer server({&identity,
                                  {},
                                  next,
                                  "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok",
                                  ScriptedTlsServer::End::TlsClose});
        RestClient client;
        client.setBaseUrl(server.url());
        client.setCAFile(authority.caFile());
        client.setTimeoutMs(10000);
        EXPECT_THROW(client.execute(get("test/echo")), ERestTransportError);
        EXPECT_GE(server.connections(), 1);
        EXPECT_EQ(server.renegotiated(), 0);
        EXPECT_EQ(server.bytesAfterRenegotiationAsked(), 0);
        EXPECT_EQ(server.answered(), 0);
    }
}

// An answer without a length runs to the end of the connection: whole only when the server
// ends it with TLS's close; a reset or a bare TCP close cuts it short.
TEST(RestClientTls, AnAnswerWithoutLengthIsWholeOnlyAfterTheTlsClose) {
    const TestAuthority authority;
    const TestCertificates::Identity identity = authority.server();
    const QByteArray answer = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n\r\nthe whole answer";
    for (const auto& [name, end] : {std::pair{"TLS close", ScriptedTlsServer::End::TlsClose},
                                    std::pair{"reset", ScriptedTlsServer::End::Reset},
                                    std::pair{"TCP close", ScriptedTlsServer::End::TcpClose}}) {
        SCOPED_TRACE(name);
        ScriptedTlsServer server({&identity, {}, nullptr, answer, end});
        RestClient client;
        client.setBaseUrl(server.url());
        client.setCAFile(authority.caFile());
        client.setTimeoutMs(10000);
        try {
            const RestResponse response = client.execute(get("test/echo"));
            EXPECT_EQ(end, ScriptedTlsServer::End::TlsClose) << "a cut answer was taken whole";
            EXPECT_EQ(response.content, "the whole answer");
        } catch (const ERestTransportError& error) {
            EXPECT_NE(end, ScriptedTlsServer::End::TlsClose) << error.what();
            EXPECT_EQ(error.cause(), QStringLiteral("The dashboard service at 127.0.0.1:%1 ended "
                                                    "the connection in the middle of its answer.")
                                         .arg(QUrl(server.url()).port()));
        }
    }
}

// An environment variable while it lives.
struct Variable {
    Variable(const char* name, const QByteArray& value) : FName(name) { qputenv(name, value); }
    ~Variable() { qunsetenv(FName); }
    Variable(const Variable&) = delete;
    Variable& operator=(const Variable&) = delete;
    const char* FName;
};

// Every kind of proxy carries the requests, whichever variable names it: an HTTP proxy, one
// spoken to over TLS, SOCKS 5 with names looked up here or by the proxy; no_proxy sends them
// past it.
TEST_F(RestClientTest, EveryKindOfProxyAndVariableCarriesTheRequests) {
    const QUrl service(env("HVN_TEST_DASHBOARD_URL"));
    const QByteArray port = QByteArray::number(service.port());
    // The TLS proxy's certificate, trusted as this computer's own authority.
    const TestCertificates::Identity proxyIdentity =
        TestCertificates::issue(TestCertificates::loopbackServer());
    QTemporaryDir dir;
    const std::vector<TestCertificates::Identity> proxyTrust{proxyIdentity};
    ASSERT_TRUE(TestCertificates::writeCaFile(dir.filePath("system.pem"), proxyTrust));
    const Variable systemStore("SSL_CERT_FILE", QFile::encodeName(dir.filePath("system.pem")));
    const struct {
        const char* name;
        ConnectProxy::Protocol protocol;
        const char* variable;
        QByteArray scheme;
        QString host; // of the dashboard address
        QByteArray noProxy;
        QByteArray tunnel; // empty: the proxy is passed by
    } cases[] = {
        {"https proxy",
         ConnectProxy::Protocol::Https,
         "https_proxy",
         "https",
         "127.0.0.1",
         {},
         "CONNECT 127.0.0.1:" + port},
        {"http proxy in all_proxy alone",
         ConnectProxy::Protocol::Http,
         "all_proxy",
         "http",
         "127.0.0.1",
         {},
         "CONNECT 127.0.0.1:" + port},
        {"socks5h in ALL_PROXY",
         ConnectProxy::Protocol::Socks5,
         "ALL_PROXY",
         "socks5h",
         "localhost",
         {},
         "CONNECT localhost:" + port},
        {"socks5 in HTTPS_PROXY",
         ConnectProxy::Protocol::Socks5,
         "HTTPS_PROXY",
         "socks5",
         "127.0.0.1",
         {},
         "CONNECT 127.0.0.1:" + port},
        {"no_proxy names the service",
         ConnectProxy::Protocol::Http,
         "https_proxy",
         "http",
         "127.0.0.1",
         "example.com, 127.0.0.1",
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ConnectProxy proxy(c.protocol, proxyIdentity.certificatePem(), proxyIdentity.keyPem());
        const Variable setting(c.variable, proxy.address({}, c.scheme));
        const Variable noProxy("no_proxy", c.noProxy);
        RestClient proxied;
        proxied.setBaseUrl(QStringLiteral("https://%1:%2").arg(c.host).arg(service.port()));
        proxied.setCAFile(env("HVN_TEST_DASHBOARD_CA"));
        EXPECT_EQ(echoed(proxied.execute(get("test/echo")))["path"], "test/echo");
        EXPECT_EQ(proxy.tunnels(),
                  c.tunnel.isEmpty() ? QList<QByteArray>() : QList<QByteArray>({c.tunnel}));
    }
}

// A proxy setting of a kind no request can go through is said, and nothing is sent past it.
TEST_F(RestClientTest, AProxySettingThatCannotBeUsedStopsTheRequest) {
    const Variable setting("https_proxy", "ftp://127.0.0.1:21");
    RestClient proxied;
    proxied.setBaseUrl(env("HVN_TEST_DASHBOARD_URL"));
    proxied.setCAFile(env("HVN_TEST_DASHBOARD_CA"));
    try {
        proxied.execute(get("test/echo"));
        ADD_FAILURE() << "the request went through";
    } catch (const ERestTransportError& error) {
        EXPECT_TRUE(error.cause().startsWith("The proxy setting in https_proxy, "
                                             "\"ftp://127.0.0.1:21\", is not one the program "
                                             "can use"))
            << error.cause().toStdString();
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
