#include "HttpsConnection.h"

#include "CAFileTrust.h"
#include "CauseText.h"
#include "LocalWait.h"

#include <QEventLoop>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QSslError>
#include <QSslSocket>
#include <QTimer>
#include <QUrl>
#include <optional>

namespace {

QString describeFailure(QAbstractSocket::SocketError error, const QString& fallback) {
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
        return QStringLiteral("the connection was refused");
    case QAbstractSocket::RemoteHostClosedError:
        return QStringLiteral("the server closed the connection");
    case QAbstractSocket::HostNotFoundError:
        return QStringLiteral("the host was not found");
    case QAbstractSocket::SocketTimeoutError:
        return QStringLiteral("the connection timed out");
    case QAbstractSocket::SslHandshakeFailedError:
    case QAbstractSocket::SslInternalError:
    case QAbstractSocket::SslInvalidUserDataError:
        return QStringLiteral("the secure connection could not be established");
    case QAbstractSocket::NetworkError:
        return QStringLiteral("the network is not available");
    case QAbstractSocket::ProxyAuthenticationRequiredError:
    case QAbstractSocket::ProxyConnectionRefusedError:
    case QAbstractSocket::ProxyConnectionClosedError:
    case QAbstractSocket::ProxyConnectionTimeoutError:
    case QAbstractSocket::ProxyNotFoundError:
    case QAbstractSocket::ProxyProtocolError:
        return QStringLiteral("the proxy server failed (%1)").arg(fallback);
    case QAbstractSocket::SocketAccessError:
        return QStringLiteral("access was denied (%1)").arg(fallback);
    default:
        return QStringLiteral("network error %1 (%2)").arg(static_cast<int>(error)).arg(fallback);
    }
}

// Which environment variable names this proxy; empty when it comes from the desktop's
// settings.
QString proxyVariable(const QNetworkProxy& proxy) {
    for (const char* name :
         {"https_proxy", "HTTPS_PROXY", "http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"}) {
        const QString value = qEnvironmentVariable(name);
        if (!value.isEmpty() && QUrl(value).host() == proxy.hostName())
            return QString::fromLatin1(name);
    }
    return {};
}

std::optional<CauseText::Proxy> proxyOf(const QAbstractSocket& socket) {
    const QNetworkProxy proxy = socket.proxy();
    if (proxy.type() != QNetworkProxy::HttpProxy && proxy.type() != QNetworkProxy::Socks5Proxy)
        return std::nullopt;
    return CauseText::Proxy{proxy.hostName(), proxy.port(), proxyVariable(proxy), proxy.user()};
}

// The certificate problem a person can act on first: the clock, then the certificate's own
// dates and name, then its authority.
std::optional<CauseText::TlsProblem> tlsProblemOf(const QList<QSslError>& errors) {
    using CauseText::TlsProblem;
    const std::pair<QList<QSslError::SslError>, TlsProblem> order[] = {
        {{QSslError::CertificateNotYetValid}, TlsProblem::NotYetValid},
        {{QSslError::CertificateExpired}, TlsProblem::Expired},
        {{QSslError::HostNameMismatch}, TlsProblem::WrongName},
        {{QSslError::CertificateRevoked}, TlsProblem::Revoked},
        {{QSslError::SelfSignedCertificate, QSslError::SelfSignedCertificateInChain,
          QSslError::UnableToGetIssuerCertificate, QSslError::UnableToGetLocalIssuerCertificate,
          QSslError::UnableToVerifyFirstCertificate, QSslError::CertificateUntrusted,
          QSslError::InvalidCaCertificate},
         TlsProblem::Untrusted},
    };
    for (const auto& [kinds, problem] : order) {
        for (const QSslError& error : errors) {
            if (kinds.contains(error.error()))
                return problem;
        }
    }
    if (!errors.isEmpty())
        return TlsProblem::OtherCertificate;
    return std::nullopt;
}

// Why an exchange failed, in a person's words: the proxy's part in it when one was used.
QString causeOfFailure(QAbstractSocket::SocketError error, const QAbstractSocket& socket,
                       const QString& host, quint16 port, const QList<QSslError>& tlsErrors) {
    using CauseText::ConnectionFailure;
    using CauseText::ProxyFailure;
    const std::optional<CauseText::Proxy> proxy = proxyOf(socket);
    if (proxy) {
        std::optional<ProxyFailure> failure;
        switch (error) {
        case QAbstractSocket::ProxyNotFoundError:
            failure = ProxyFailure::NotFound;
            break;
        case QAbstractSocket::ProxyConnectionRefusedError:
            failure = ProxyFailure::Refused;
            break;
        case QAbstractSocket::ProxyConnectionClosedError:
            failure = ProxyFailure::Closed;
            break;
        case QAbstractSocket::ProxyConnectionTimeoutError:
            failure = ProxyFailure::TimedOut;
            break;
        case QAbstractSocket::ProxyAuthenticationRequiredError:
            failure = ProxyFailure::NeedsPassword;
            break;
        // The proxy refused to open the tunnel (HTTP status 403 or 405).
        case QAbstractSocket::SocketAccessError:
            failure = ProxyFailure::RefusesPort;
            break;
        case QAbstractSocket::ProxyProtocolError:
            failure = ProxyFailure::Failed;
            break;
        default:
            break;
        }
        if (failure)
            return CauseText::proxy(*failure, *proxy, host, port);
    }
    const std::optional<CauseText::TlsProblem> tls = tlsProblemOf(tlsErrors);
    if (tls)
        return CauseText::dashboardConnection(ConnectionFailure::Tls, host, port, proxy,
                                              tlsErrors.first().errorString(), tls);
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
        return CauseText::dashboardConnection(ConnectionFailure::Refused, host, port, proxy);
    case QAbstractSocket::HostNotFoundError:
        return CauseText::dashboardConnection(ConnectionFailure::HostNotFound, host, port, proxy);
    case QAbstractSocket::NetworkError:
        return CauseText::dashboardConnection(ConnectionFailure::NoNetwork, host, port, proxy);
    case QAbstractSocket::RemoteHostClosedError:
    case QAbstractSocket::UnknownSocketError:
        return CauseText::dashboardConnection(ConnectionFailure::Closed, host, port, proxy);
    case QAbstractSocket::SslHandshakeFailedError:
    case QAbstractSocket::SslInternalError:
    case QAbstractSocket::SslInvalidUserDataError:
        return CauseText::dashboardConnection(ConnectionFailure::Tls, host, port, proxy,
                                              socket.errorString(),
                                              CauseText::TlsProblem::Handshake);
    default:
        return CauseText::dashboardConnection(ConnectionFailure::Other, host, port, proxy,
                                              socket.errorString());
    }
}

// The system's proxy for this address (from the environment or the desktop's settings),
// asked once per connection; a proxy that cannot carry a TLS tunnel is passed over.
QNetworkProxy systemProxyFor(const QString& host, quint16 port) {
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(host);
    url.setPort(port);
    for (const QNetworkProxy& proxy :
         QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(url))) {
        const QNetworkProxy::ProxyType type = proxy.type();
        if (type == QNetworkProxy::NoProxy || type == QNetworkProxy::HttpProxy ||
            type == QNetworkProxy::Socks5Proxy)
            return proxy;
    }
    return QNetworkProxy(QNetworkProxy::NoProxy);
}

} // namespace

HttpsConnection::HttpsConnection(QString host, quint16 port, QSslConfiguration configuration,
                                 std::shared_ptr<const CAFileTrust> caFileTrust,
                                 qsizetype maxBodyBytes)
    : FHost(std::move(host)), FPort(port), FConfiguration(std::move(configuration)),
      FCAFileTrust(std::move(caFileTrust)), FMaxBodyBytes(maxBodyBytes) {}

HttpsConnection::~HttpsConnection() {
    drop(Close::Politely);
}

HttpsConnection::Result HttpsConnection::exchange(const QByteArray& request, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs, Qt::PreciseTimer);
    // Bytes waiting before a request is sent are not an answer to it: a server that gives up
    // on an idle connection may say so before it closes it.
    const bool reusable = FSocket && FSocket->state() == QAbstractSocket::ConnectedState &&
                          FSocket->isEncrypted() && FSocket->bytesAvailable() == 0 &&
                          FSinceLastAnswer.isValid() && !FSinceLastAnswer.hasExpired(MaxIdleMs);
    if (!reusable)
        drop(FSocket && FSocket->bytesAvailable() == 0 ? Close::Politely : Close::Abruptly);
    for (bool retried = false;; retried = true) {
        const bool reused = FSocket != nullptr;
        if (!reused)
            FSocket = openSocket();
        bool broke = false;
        Result result = attempt(*FSocket, reused, request, deadline, broke);
        if (result.outcome == Outcome::Answered && result.answer.keepsConnection())
            FSinceLastAnswer.start();
        else
            drop(result.outcome == Outcome::Answered || result.outcome == Outcome::TimedOut
                     ? Close::Politely
                     : Close::Abruptly);
        // The connection broke before the answer began (a kept one the server had closed,
        // or a reset): once more on a new one.
        if (!retried && (reused || broke) && result.outcome == Outcome::Failed &&
            !result.answer.started() && !deadline.hasExpired())
            continue;
        return result;
    }
}

HttpsConnection::Result HttpsConnection::attempt(QSslSocket& socket, bool connected,
                                                 const QByteArray& request,
                                                 const QDeadlineTimer& deadline, bool& broke) {
    Result result{Outcome::Failed, {}, {}, HttpResponseReader(FMaxBodyBytes)};
    bool done = false;
    bool timedOut = false;
    bool ended = false;
    bool madeConnection = connected;
    QAbstractSocket::SocketError error = QAbstractSocket::UnknownSocketError;
    // The errors that refused the peer's chain, and why in the words of the check that did.
    QList<QSslError> tlsErrors;
    QString tlsProblem;
    // The local event loop, while one runs for this exchange.
    QEventLoop* waiting = nullptr;
    const auto finish = [&] {
        done = true;
        // Quitting a loop that does not run yet would only wake the event loop for nothing.
        if (waiting && waiting->isRunning())
            waiting->quit();
    };
    const auto readAvailable = [&] {
        const QByteArray bytes = socket.readAll();
        if (!bytes.isEmpty() && result.answer.feed(bytes) != HttpResponseReader::State::Incomplete)
            finish();
    };
    const auto send = [&] {
        socket.write(request);
        socket.flush();
    };

    if (connected) {
        // On a kept connection the answer is waited for on the socket first
        // (LocalWait::DirectWaitMs), without the event loop or anything connected to the
        // socket: most answers come that soon.
        send();
        const QDeadlineTimer direct(
            std::min<qint64>(LocalWait::DirectWaitMs, deadline.remainingTime()), Qt::PreciseTimer);
        while (!done && !direct.hasExpired() && !LocalWait::isAbandoned() &&
               socket.waitForReadyRead(static_cast<int>(direct.remainingTime())))
            readAvailable();
        // A wait that ends short of its time with nothing to read: the connection ended.
        if (!done && socket.state() != QAbstractSocket::ConnectedState) {
            error = socket.error();
            ended = true;
            done = true;
        }
    }

    if (!done) {
        QEventLoop loop;
        QTimer expiry;
        expiry.setSingleShot(true);
        expiry.setTimerType(Qt::PreciseTimer);
        // Declared last, so its connections end before the loop and timer they use.
        QObject scope;
        QObject::connect(&expiry, &QTimer::timeout, &scope, [&] {
            timedOut = true;
            finish();
        });
        QObject::connect(&socket, &QAbstractSocket::connected, &scope, [&] {
            madeConnection = true;
            // A request goes out in one write and waits for its answer: nothing to gain by
            // delaying. The option takes effect only on a connected socket.
            socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
        });
        QObject::connect(&socket, &QSslSocket::encrypted, &scope, send);
        QObject::connect(&socket, &QIODevice::readyRead, &scope, readAvailable);
        QObject::connect(
            &socket, &QSslSocket::sslErrors, &scope, [&](const QList<QSslError>& errors) {
                if (errors.isEmpty())
                    return;
                if (!FCAFileTrust) {
                    tlsErrors = errors;
                    tlsProblem = errors.first().errorString();
                    return;
                }
                // A chain the system's authorities do not know may be one of the CA file's.
                tlsProblem = FCAFileTrust->refusal(errors, socket.peerCertificateChain(), FHost);
                if (tlsProblem.isEmpty())
                    socket.ignoreSslErrors(errors);
                else
                    tlsErrors = errors;
            });
        QObject::connect(&socket, &QAbstractSocket::errorOccurred, &scope,
                         [&](QAbstractSocket::SocketError socketError) {
                             error = socketError;
                             ended = true;
                             finish();
                         });
        QObject::connect(&socket, &QAbstractSocket::disconnected, &scope, [&] {
            ended = true;
            finish();
        });
        waiting = &loop;
        if (connected)
            readAvailable(); // what came since the direct wait
        else
            socket.connectToHostEncrypted(FHost, FPort);
        if (!done) {
            expiry.start(std::max<qint64>(deadline.remainingTime(), 0));
            if (LocalWait::exec(loop) == LocalWait::Result::Abandoned) {
                result.outcome = Outcome::Abandoned;
                return result;
            }
        }
        waiting = nullptr;
    }

    bool cutShort = false;
    if (ended) {
        // What arrived before the end is still read; an answer that runs to the end of the
        // connection is complete now.
        const bool closedByServer = error == QAbstractSocket::RemoteHostClosedError ||
                                    error == QAbstractSocket::UnknownSocketError;
        if (result.answer.feed(socket.readAll()) == HttpResponseReader::State::Incomplete &&
            closedByServer && result.answer.started())
            cutShort = result.answer.finish() != HttpResponseReader::State::Complete;
    }
    switch (result.answer.state()) {
    case HttpResponseReader::State::Complete:
        result.outcome = Outcome::Answered;
        return result;
    case HttpResponseReader::State::TooLarge:
        result.outcome = Outcome::TooLarge;
        return result;
    case HttpResponseReader::State::Malformed:
        result.failure = cutShort ? QStringLiteral("the server closed the connection before "
                                                   "the answer was complete")
                                  : QStringLiteral("the answer is not valid HTTP");
        result.cause =
            CauseText::dashboardConnection(cutShort ? CauseText::ConnectionFailure::CutShort
                                                    : CauseText::ConnectionFailure::NotHttp,
                                           FHost, FPort, proxyOf(socket));
        return result;
    case HttpResponseReader::State::Incomplete:
        break;
    }
    if (timedOut) {
        result.outcome = Outcome::TimedOut;
        return result;
    }
    broke = madeConnection && ended && tlsErrors.isEmpty() &&
            error != QAbstractSocket::SslHandshakeFailedError;
    result.failure = ended && error == QAbstractSocket::UnknownSocketError
                         ? describeFailure(QAbstractSocket::RemoteHostClosedError, {})
                         : describeFailure(error, socket.errorString());
    if (!tlsProblem.isEmpty())
        result.failure += QStringLiteral(" (%1)").arg(tlsProblem);
    result.cause = causeOfFailure(error, socket, FHost, FPort, tlsErrors);
    return result;
}

std::unique_ptr<QSslSocket> HttpsConnection::openSocket() const {
    auto socket = std::make_unique<QSslSocket>();
    socket->setSslConfiguration(FConfiguration);
    socket->setProxy(systemProxyFor(FHost, FPort));
    return socket;
}

void HttpsConnection::drop(Close how) {
    FSinceLastAnswer.invalidate();
    if (!FSocket)
        return;
    QSslSocket* socket = FSocket.release();
    if (how == Close::Politely && socket->state() == QAbstractSocket::ConnectedState) {
        // The TLS close goes out as the socket takes it; the socket deletes itself once the
        // peer has seen the end, or after a short grace if it never answers.
        QObject::connect(socket, &QAbstractSocket::disconnected, socket, &QObject::deleteLater);
        QTimer::singleShot(CloseGraceMs, socket, [socket] {
            socket->abort();
            socket->deleteLater();
        });
        socket->disconnectFromHost();
        return;
    }
    socket->abort();
    delete socket;
}
