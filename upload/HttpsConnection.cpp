/*
 * Sends a request over TLS, waits for its answer and keeps the connection for the next request
 * when the answer allows it. exchange drops a stale session and runs attempt, at most twice within
 * one deadline. attempt calls open when FSession is null, lets advanceUntilOver drive the
 * handshake, the sending and the receiving, and turns the end into a Result. Qt makes the TCP
 * connection, through a proxy if need be; its descriptor is then duplicated for a TlsSession.
 * FSession is null exactly while there is no connection, and FProxy must be set by open before a
 * failure is put into words.
 */
#include "HttpsConnection.h"

#include "CAFileTrust.h"
#include "CauseText.h"
#include "LocalWait.h"
#include "TlsSession.h"

#include <QEventLoop>
#include <QNetworkProxyFactory>
#include <QSocketNotifier>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <optional>
#include <sys/socket.h>

namespace {

// The short text for Result::failure; causeOfFailure words the same error for Result::cause. The
// socket's own text is added only where the error code alone says too little: for the proxy, for
// denied access and for codes not listed.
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
        // The port is not compared: a variable matches when its URL has the proxy's host, and the
        // first match in the list is the one named.
        const QString value = qEnvironmentVariable(name);
        if (!value.isEmpty() && QUrl(value).host() == proxy.hostName())
            return QString::fromLatin1(name);
    }
    return {};
}

std::optional<CauseText::Proxy> proxyOf(const QNetworkProxy& proxy) {
    // No value means that no proxy had a part in the connection, and causeOfFailure then skips its
    // proxy cases.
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
    // The table's order decides, not the order of the errors: a chain reported as self-signed
    // first and expired second gives Expired, because the outer loop reaches that row sooner.
    for (const auto& [kinds, problem] : order) {
        for (const QSslError& error : errors) {
            if (kinds.contains(error.error()))
                return problem;
        }
    }
    // An error outside the table still counts as a certificate problem; without this it would read
    // as if the certificate had raised none.
    if (!errors.isEmpty())
        return TlsProblem::OtherCertificate;
    return std::nullopt;
}

// Why an exchange failed, in a person's words: the proxy's part in it when one was used.
QString causeOfFailure(QAbstractSocket::SocketError error, const QString& errorText,
                       const QNetworkProxy& usedProxy, const QString& host, quint16 port,
                       const QList<QSslError>& tlsErrors) {
    using CauseText::ConnectionFailure;
    using CauseText::ProxyFailure;
    const std::optional<CauseText::Proxy> proxy = proxyOf(usedProxy);
    if (proxy) {
        std::optional<ProxyFailure> failure;
        // Only errors that the proxy itself caused are answered here. Others leave failure empty
        // and go on below, where the proxy is still passed along. SocketAccessError is put down to
        // the proxy only when one was used; on a direct connection it ends as Other.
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
    // This comes before the error code because trusted's refusals arrive as
    // SslHandshakeFailedError, which would be worded below as a failed handshake. The list is not
    // empty when tls is set, so first() has an element; its text may belong to another error than
    // the one that decided tls.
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
    // A connection that broke with UnknownSocketError is worded as closed, as attempt does for
    // Result::failure.
    case QAbstractSocket::UnknownSocketError:
        return CauseText::dashboardConnection(ConnectionFailure::Closed, host, port, proxy);
    case QAbstractSocket::SslHandshakeFailedError:
    case QAbstractSocket::SslInternalError:
    case QAbstractSocket::SslInvalidUserDataError:
        return CauseText::dashboardConnection(ConnectionFailure::Tls, host, port, proxy, errorText,
                                              CauseText::TlsProblem::Handshake);
    default:
        return CauseText::dashboardConnection(ConnectionFailure::Other, host, port, proxy,
                                              errorText);
    }
}

// The system's proxy for this address (from the environment or the desktop's settings),
// asked once per connection; a proxy that cannot carry a TLS tunnel is passed over.
QNetworkProxy systemProxyFor(const QString& host, quint16 port) {
    // The query carries the scheme, host and port, since proxy settings can depend on them. Of the
    // proxies returned, the first of a usable type is taken.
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
    // The type is given because a default-constructed QNetworkProxy is a DefaultProxy, which
    // stands for the application's proxy and not for a direct connection.
    return QNetworkProxy(QNetworkProxy::NoProxy);
}

// The connection under a connected socket. Through a SOCKS proxy the socket's own number
// is one Qt counts for itself, and the connection to the proxy is the inner socket of Qt's
// proxy layer, a child of the socket; -1 when there is none, or when the number found is
// not a TCP connection.
int connectionDescriptor(const QTcpSocket& socket) {
    int descriptor = static_cast<int>(socket.socketDescriptor());
    if (socket.proxy().type() == QNetworkProxy::Socks5Proxy) {
        // findChildren also looks through the children's children. With more than one inner socket
        // nothing tells which one holds the connection, so none is taken.
        const QList<QTcpSocket*> inner = socket.findChildren<QTcpSocket*>();
        descriptor = inner.size() == 1 ? static_cast<int>(inner.first()->socketDescriptor()) : -1;
    }
    const auto option = [descriptor](int name) {
        int value = -1;
        socklen_t size = sizeof value;
        return ::getsockopt(descriptor, SOL_SOCKET, name, &value, &size) == 0 ? value : -1;
    };
    // Qt's own number might equal that of some unrelated open descriptor, so the kernel is asked
    // what it is. A getsockopt that fails gives -1, which matches neither the type nor a domain.
    if (descriptor < 0 || option(SO_TYPE) != SOCK_STREAM ||
        (option(SO_DOMAIN) != AF_INET && option(SO_DOMAIN) != AF_INET6))
        return -1;
    return descriptor;
}

} // namespace

HttpsConnection::HttpsConnection(QString host, quint16 port,
                                 std::shared_ptr<const CAFileTrust> caFileTrust,
                                 qsizetype maxBodyBytes)
    : FHost(std::move(host)), FPort(port), FCAFileTrust(std::move(caFileTrust)),
      FMaxBodyBytes(maxBodyBytes) {}

HttpsConnection::~HttpsConnection() {
    drop(Close::Politely);
}

HttpsConnection::Result HttpsConnection::exchange(const QByteArray& request, int timeoutMs) {
    // One deadline covers connecting, the handshake, the request and the answer, and the second
    // try too: when the first try took 3 of 10 seconds, the second has 7 left.
    const QDeadlineTimer deadline(timeoutMs, Qt::PreciseTimer);
    // Bytes waiting before a request is sent are not an answer to it: a server that gives up
    // on an idle connection may say so before it closes it.
    if (FSession) {
        const bool incoming = FSession->hasIncoming();
        // FSinceLastAnswer runs from the last answer that left the connection usable. After more
        // than MaxIdleMs a new connection is made instead of trying one the server may have
        // closed.
        if (incoming || !FSinceLastAnswer.isValid() || FSinceLastAnswer.hasExpired(MaxIdleMs))
            drop(incoming ? Close::Abruptly : Close::Politely);
    }
    for (bool retried = false;; retried = true) {
        // Noted before attempt, which may itself create a session.
        const bool reused = FSession != nullptr;
        bool broke = false;
        // Suppose the server has closed a kept connection. The first pass has reused set, fails
        // without a byte of an answer and drops the session; the second opens a new one, and its
        // result is returned whatever it is. Once a byte of an answer has arrived there is no
        // second try, since the server has already responded to the request.
        Result result = attempt(request, deadline, broke);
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

HttpsConnection::Result HttpsConnection::attempt(const QByteArray& request,
                                                 const QDeadlineTimer& deadline, bool& broke) {
    Result result{Outcome::Failed, {}, {}, HttpResponseReader(FMaxBodyBytes)};
    Failure failure;
    Progress progress;
    Waited waited = Waited::Over;
    // A kept session has its handshake behind it and starts with sending. When open fails, waited
    // stays Over and FSession stays null, so the code below goes on to word what open left in
    // failure.
    if (FSession)
        progress.phase = Phase::Send;
    else if (const Opened opened = open(deadline, failure); opened == Opened::Abandoned)
        waited = Waited::Abandoned;
    else if (opened == Opened::TimedOut)
        waited = Waited::TimedOut;
    // True for a kept session as well. It is false when open failed, so a refused connection or an
    // unknown host is not tried twice.
    const bool madeConnection = FSession != nullptr;
    if (FSession)
        waited = advanceUntilOver(progress, request, result.answer, failure, deadline);
    if (waited == Waited::Abandoned) {
        result.outcome = Outcome::Abandoned;
        return result;
    }
    const bool timedOut = waited == Waited::TimedOut;

    bool cutShort = false;
    // An answer that runs to the end of the connection is complete now.
    if (failure.ended && failure.error == QAbstractSocket::RemoteHostClosedError &&
        result.answer.state() == HttpResponseReader::State::Incomplete && result.answer.started())
        cutShort = result.answer.finish() != HttpResponseReader::State::Complete;
    // The answer's state is looked at before the timeout and the socket's error, so an answer
    // ended by the closing of the connection still counts as Answered. With a Content-Length of 10
    // and only 4 bytes received, finish has made it Malformed, and cutShort tells this from bytes
    // that are not HTTP. The outcome then stays Failed, as it was set at the start.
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
                                           FHost, FPort, proxyOf(FProxy));
        return result;
    case HttpResponseReader::State::Incomplete:
        break;
    }
    if (timedOut) {
        result.outcome = Outcome::TimedOut;
        return result;
    }
    // A refused certificate or a failed handshake would most likely fail the same way on a new
    // connection, so neither counts as a broken one.
    broke = madeConnection && failure.ended && failure.tlsErrors.isEmpty() &&
            failure.error != QAbstractSocket::SslHandshakeFailedError;
    result.failure = failure.ended && failure.error == QAbstractSocket::UnknownSocketError
                         ? describeFailure(QAbstractSocket::RemoteHostClosedError, {})
                         : describeFailure(failure.error, failure.text);
    if (!failure.tlsProblem.isEmpty())
        result.failure += QStringLiteral(" (%1)").arg(failure.tlsProblem);
    result.cause =
        causeOfFailure(failure.error, failure.text, FProxy, FHost, FPort, failure.tlsErrors);
    return result;
}

bool HttpsConnection::advance(Progress& progress, const QByteArray& request,
                              HttpResponseReader& answer, Failure& failure) {
    using Step = TlsSession::Step;
    // Goes through the phases as far as the socket allows. False means that the caller must wait
    // for the direction in progress.want and call again with the same progress. True means that
    // the exchange is over: failure.ended is set if the session failed or closed, otherwise the
    // answer's state tells the result.
    for (;;) {
        Step step = Step::Done;
        switch (progress.phase) {
        case Phase::Handshake:
            step = FSession->handshake();
            if (step == Step::Done) {
                // The certificate is judged between the handshake and the first write, so no part
                // of the request goes to a server that is refused. A kept session passed this
                // check when it was made.
                if (!trusted(failure)) {
                    failure.error = QAbstractSocket::SslHandshakeFailedError;
                    failure.ended = true;
                    return true;
                }
                // A request goes out in one write and waits for its answer: nothing to gain
                // by delaying it.
                const int on = 1;
                ::setsockopt(FSession->descriptor(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
                progress.phase = Phase::Send;
                continue;
            }
            if (step == Step::Failed) {
                failure.error = QAbstractSocket::SslHandshakeFailedError;
                failure.text =
                    QStringLiteral("Error during SSL handshake: %1").arg(FSession->failure());
                failure.ended = true;
                return true;
            }
            break;
        case Phase::Send:
            step = FSession->write(request, progress.sent);
            if (step == Step::Done) {
                // The answer cannot have come yet: the socket is waited for first.
                progress.phase = Phase::Receive;
                step = Step::WantRead;
            }
            break;
        case Phase::Receive:
            // The callback returns false once the reader is Complete, Malformed or TooLarge. Done
            // therefore does not mean a good answer; attempt looks at the state.
            step = FSession->read([&answer](QByteArrayView bytes) {
                return answer.feed(bytes) == HttpResponseReader::State::Incomplete;
            });
            if (step == Step::Done)
                return true;
            break;
        }
        switch (step) {
        case Step::WantRead:
        case Step::WantWrite:
            progress.want = step;
            return false;
        case Step::Closed:
            // attempt looks for this very code before it calls finish; with another one, an answer
            // that runs to the end of the connection would stay incomplete.
            failure.error = QAbstractSocket::RemoteHostClosedError;
            failure.text = QStringLiteral("The remote host closed the connection");
            break;
        default:
            failure.error = QAbstractSocket::SslInternalError;
            failure.text = FSession->failure();
            break;
        }
        failure.ended = true;
        return true;
    }
}

HttpsConnection::Waited HttpsConnection::advanceUntilOver(Progress& progress,
                                                          const QByteArray& request,
                                                          HttpResponseReader& answer,
                                                          Failure& failure,
                                                          const QDeadlineTimer& deadline) {
    // TLS may have to read while it sends or write while it receives, so the direction comes from
    // the last step and not from the phase. It is asked anew before each wait.
    const auto wantsWrite = [&progress] {
        return progress.want == TlsSession::Step::WantWrite;
    };
    bool over = advance(progress, request, answer, failure);
    // Most answers come soon: they are waited for on the socket alone
    // (LocalWait::DirectWaitMs), without the event loop.
    const QDeadlineTimer direct(std::min<qint64>(LocalWait::DirectWaitMs, deadline.remainingTime()),
                                Qt::PreciseTimer);
    // Each pass waits only for what is left of the direct time. When that is spent, or the wait
    // returns false, the same progress is carried on in the event loop below.
    while (!over && !direct.hasExpired() &&
           LocalWait::waitForSocket(FSession->descriptor(), wantsWrite(),
                                    static_cast<int>(direct.remainingTime())))
        over = advance(progress, request, answer, failure);
    if (over)
        return Waited::Over;

    QEventLoop loop;
    QTimer expiry;
    expiry.setSingleShot(true);
    expiry.setTimerType(Qt::PreciseTimer);
    QSocketNotifier readable(FSession->descriptor(), QSocketNotifier::Read);
    QSocketNotifier writable(FSession->descriptor(), QSocketNotifier::Write);
    const auto awaitSocket = [&] {
        // One notifier is on at a time. A connected socket is nearly always writable, so a write
        // notifier left on would fire again and again while the answer is awaited.
        readable.setEnabled(!wantsWrite());
        writable.setEnabled(wantsWrite());
    };
    const auto onReady = [&] {
        // An activation that comes after the end must not call advance again on a finished
        // exchange.
        if (over)
            return;
        over = advance(progress, request, answer, failure);
        if (over)
            loop.quit();
        else
            awaitSocket();
    };
    bool timedOut = false;
    QObject::connect(&readable, &QSocketNotifier::activated, &loop, onReady);
    QObject::connect(&writable, &QSocketNotifier::activated, &loop, onReady);
    QObject::connect(&expiry, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    awaitSocket();
    // A deadline that has already passed gives 0, not a negative interval, and the timer then
    // fires as soon as the loop runs.
    expiry.start(std::max<qint64>(deadline.remainingTime(), 0));
    if (LocalWait::exec(loop) == LocalWait::Result::Abandoned)
        return Waited::Abandoned;
    return over ? Waited::Over : timedOut ? Waited::TimedOut : Waited::Over;
}

HttpsConnection::Opened HttpsConnection::open(const QDeadlineTimer& deadline, Failure& failure) {
    // Kept as a member because attempt needs it after open has returned, to word a failure; it is
    // set even when no connection comes about.
    FProxy = systemProxyFor(FHost, FPort);
    QTcpSocket socket;
    socket.setProxy(FProxy);
    QEventLoop loop;
    QTimer expiry;
    expiry.setSingleShot(true);
    expiry.setTimerType(Qt::PreciseTimer);
    bool up = false;
    bool timedOut = false;
    // Declared last, so its connections end before the socket, loop and timer they use.
    QObject scope;
    QObject::connect(&socket, &QAbstractSocket::connected, &scope, [&] {
        up = true;
        loop.quit();
    });
    QObject::connect(&socket, &QAbstractSocket::errorOccurred, &scope,
                     [&](QAbstractSocket::SocketError error) {
                         failure.error = error;
                         failure.text = socket.errorString();
                         failure.ended = true;
                         loop.quit();
                     });
    QObject::connect(&expiry, &QTimer::timeout, &scope, [&] {
        timedOut = true;
        loop.quit();
    });
    socket.connectToHost(FHost, FPort);
    // connectToHost may report an error before it returns. The quit would then come before the
    // loop runs and have no effect, and the wait would last until the timer.
    if (!up && !failure.ended) {
        expiry.start(std::max<qint64>(deadline.remainingTime(), 0));
        if (LocalWait::exec(loop) == LocalWait::Result::Abandoned)
            return Opened::Abandoned;
    }
    // A connection that came up counts even if the timer fired too, and an error goes before a
    // timeout.
    if (!up)
        return timedOut && !failure.ended ? Opened::TimedOut : Opened::Failed;
    // The connection is taken over from Qt, which lets its own go.
    const int connection = connectionDescriptor(socket);
    // The duplicate stays open when the socket closes its own descriptor, so it must be made
    // before abort. Close-on-exec keeps it out of programs that this process starts.
    const int descriptor = connection < 0 ? -1 : ::fcntl(connection, F_DUPFD_CLOEXEC, 0);
    // The handlers are cut off first, so nothing the socket reports while it is being aborted can
    // end up in failure.
    QObject::disconnect(&socket, nullptr, &scope, nullptr);
    socket.abort();
    if (descriptor < 0) {
        failure.error = QAbstractSocket::UnsupportedSocketOperationError;
        failure.text = QStringLiteral("the connection cannot be taken over");
        failure.ended = true;
        return Opened::Failed;
    }
    // Only the TCP connection stands at this point. The handshake is left to advance, which runs
    // it under the same deadline.
    FSession = std::make_unique<TlsSession>(descriptor, FHost);
    return Opened::Yes;
}

bool HttpsConnection::trusted(Failure& failure) const {
    const QList<QSslError> errors = FSession->certificateErrors();
    if (errors.isEmpty())
        return true;
    // A chain the system's authorities do not know may be one of the CA file's.
    failure.tlsProblem = FCAFileTrust ? FCAFileTrust->refusal(errors, FSession->peerChain(), FHost)
                                      : errors.first().errorString();
    // An empty text from refusal accepts the chain in spite of the errors. tlsErrors is then left
    // empty, so a later failure on this connection is not blamed on the certificate.
    if (failure.tlsProblem.isEmpty())
        return true;
    failure.tlsErrors = errors;
    failure.text = errors.first().errorString();
    return false;
}

void HttpsConnection::drop(Close how) {
    // Cleared even when there is no session, so an old time cannot be taken for that of the next
    // connection.
    FSinceLastAnswer.invalidate();
    if (!FSession)
        return;
    // The polite close needs the session, so it comes before the reset. The null pointer then
    // makes the next attempt open a new connection.
    if (how == Close::Politely)
        FSession->closePolitely();
    FSession.reset();
}
