#include "TlsSession.h"

#include "ChainServer.h"
#include "TestCertificates.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <arpa/inet.h>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using namespace TestCertificates;

// The authority this computer trusts in these tests: the only one in the folder that
// SSL_CERT_DIR names for the whole program (see main).
const Identity& systemAuthority() {
    static const Identity authorityOfTheSystem = authority("System CA");
    return authorityOfTheSystem;
}

// A non-blocking connection to `port` on loopback.
int connectTo(quint16 port) {
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(socket);
        return -1;
    }
    ::fcntl(socket, F_SETFL, ::fcntl(socket, F_GETFL) | O_NONBLOCK);
    return socket;
}

// Repeats `step` while it waits for the socket, letting the server (on this thread) work.
TlsSession::Step drive(const std::function<TlsSession::Step()>& step) {
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        const TlsSession::Step result = step();
        if ((result != TlsSession::Step::WantRead && result != TlsSession::Step::WantWrite) ||
            clock.hasExpired(10000))
            return result;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::usleep(200);
    }
}

// The text of an answer read to its end or until `take` has the whole "ok" answer.
QByteArray readAnswer(TlsSession& session, TlsSession::Step& last) {
    QByteArray answer;
    last = drive([&] {
        return session.read([&](QByteArrayView bytes) {
            answer.append(bytes);
            return !answer.endsWith("\r\n\r\nok");
        });
    });
    return answer;
}

// Each case: the chain the server presents, the name the client uses, and the problems the
// client finds, in the order it reports them.
struct ChainCase {
    const char* name;
    QString host;
    std::function<std::vector<Identity>()> chain;
    QList<QSslError::SslError> problems;
};

const ChainCase ChainCases[] = {
    {"OfTheSystemsAuthority",
     "127.0.0.1",
     [] { return std::vector<Identity>{issue(loopbackServer(), &systemAuthority())}; },
     {}},
    {"OfTheSystemsAuthorityByName",
     "localhost",
     [] { return std::vector<Identity>{issue(loopbackServer(), &systemAuthority())}; },
     {}},
    {"ForAnotherName",
     "127.0.0.1",
     [] {
         return std::vector<Identity>{
             issue(loopbackServer("DNS:other.example"), &systemAuthority())};
     },
     {QSslError::HostNameMismatch}},
    {"ExpiredOfTheSystemsAuthority",
     "127.0.0.1",
     [] {
         Options expired = loopbackServer();
         expired.notBeforeDays = -60;
         expired.notAfterDays = -1;
         return std::vector<Identity>{issue(expired, &systemAuthority())};
     },
     {QSslError::CertificateExpired}},
    {"ForAnotherNameOfAnUnknownAuthority",
     "127.0.0.1",
     [] {
         const Identity unknown = authority("Unknown CA");
         return std::vector<Identity>{issue(loopbackServer("DNS:other.example"), &unknown)};
     },
     {QSslError::HostNameMismatch, QSslError::UnableToGetLocalIssuerCertificate,
      QSslError::UnableToVerifyFirstCertificate}},
    {"SelfSigned",
     "127.0.0.1",
     [] { return std::vector<Identity>{issue(loopbackServer())}; },
     {QSslError::SelfSignedCertificate}},
};

class TlsSessionChains : public ::testing::TestWithParam<ChainCase> {};

void PrintTo(const ChainCase& c, std::ostream* out) {
    *out << c.name;
}

// Whatever the chain, the handshake ends and names its problems as Qt does, the host name
// first; the exchange then goes both ways.
TEST_P(TlsSessionChains, HandshakeNamesTheChainsProblems) {
    const ChainCase& c = GetParam();
    const std::vector<Identity> chain = c.chain();
    std::vector<const Identity*> presented;
    for (const Identity& certificate : chain)
        presented.push_back(&certificate);
    ChainServer server(presented);
    const int socket = connectTo(server.port());
    ASSERT_GE(socket, 0);
    TlsSession session(socket, c.host);

    ASSERT_EQ(drive([&] { return session.handshake(); }), TlsSession::Step::Done)
        << session.failure().toStdString();
    QList<QSslError::SslError> problems;
    for (const QSslError& error : session.certificateErrors())
        problems.append(error.error());
    EXPECT_EQ(problems, c.problems);
    ASSERT_EQ(session.peerChain().size(), 1u);
    EXPECT_EQ(X509_cmp(session.peerChain().front(), chain.front().certificate()), 0);

    qsizetype written = 0;
    const QByteArray request = "GET / HTTP/1.1\r\nHost: test\r\n\r\n";
    EXPECT_EQ(drive([&] { return session.write(request, written); }), TlsSession::Step::Done);
    EXPECT_EQ(written, request.size());
    TlsSession::Step last;
    EXPECT_TRUE(readAnswer(session, last).endsWith("\r\n\r\nok"));
    EXPECT_EQ(last, TlsSession::Step::Done);
    EXPECT_FALSE(session.hasIncoming());
}

INSTANTIATE_TEST_SUITE_P(Chains, TlsSessionChains, ::testing::ValuesIn(ChainCases),
                         [](const ::testing::TestParamInfo<ChainCase>& info) {
                             return std::string(info.param.name);
                         });

// A connection the server reset shows as incoming, and ends a read and a write: a write on
// a socket whose reset was already taken fails with EPIPE, which must not raise SIGPIPE (that
// would end the program).
TEST(TlsSession, AResetConnectionShowsAndEndsReadsAndWrites) {
    enum class After { Incoming, Read, Write };
    for (const After after : {After::Incoming, After::Read, After::Write}) {
        SCOPED_TRACE(static_cast<int>(after));
        const Identity certificate = issue(loopbackServer(), &systemAuthority());
        ChainServer server({&certificate});
        const int socket = connectTo(server.port());
        ASSERT_GE(socket, 0);
        TlsSession session(socket, QStringLiteral("127.0.0.1"));
        ASSERT_EQ(drive([&] { return session.handshake(); }), TlsSession::Step::Done);
        EXPECT_FALSE(session.hasIncoming());

        ASSERT_TRUE(server.resetLast());
        pollfd readable{socket, POLLIN, 0};
        ASSERT_EQ(::poll(&readable, 1, 5000), 1);
        TlsSession::Step last;
        qsizetype written = 0;
        const QByteArray request(64 * 1024, 'x');
        switch (after) {
        case After::Incoming:
            EXPECT_TRUE(session.hasIncoming());
            break;
        case After::Read:
            readAnswer(session, last);
            EXPECT_EQ(last, TlsSession::Step::Closed);
            break;
        case After::Write: {
            // What came before the reset (the server's session tickets), then the reset.
            char bytes[4096];
            ssize_t received;
            while ((received = ::recv(socket, bytes, sizeof bytes, 0)) > 0) {
            }
            EXPECT_EQ(received, -1);
            EXPECT_EQ(errno, ECONNRESET);
            // Qt has the process ignore SIGPIPE once it writes to a socket of its own (here
            // the server's); the session must not rely on that.
            struct sigaction byDefault {};
            byDefault.sa_handler = SIG_DFL;
            struct sigaction before {};
            ::sigaction(SIGPIPE, &byDefault, &before);
            EXPECT_EQ(drive([&] { return session.write(request, written); }),
                      TlsSession::Step::Closed);
            ::sigaction(SIGPIPE, &before, nullptr);
            break;
        }
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    // This program's system authorities: a folder of one, under its hashed name.
    QTemporaryDir authorities;
    const QString hashedName = QStringLiteral("%1.0").arg(
        X509_subject_name_hash(systemAuthority().certificate()), 8, 16, QLatin1Char('0'));
    QFile file(authorities.filePath(hashedName));
    if (!file.open(QIODevice::WriteOnly) || file.write(systemAuthority().certificatePem()) < 0)
        return 2;
    file.close();
    qputenv("SSL_CERT_DIR", QFile::encodeName(authorities.path()));
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
