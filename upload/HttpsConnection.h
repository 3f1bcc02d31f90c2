#pragma once

#include "HttpResponseReader.h"
#include "TlsSession.h"

#include <QAbstractSocket>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QNetworkProxy>
#include <QSslError>
#include <QString>
#include <memory>

class CAFileTrust;

// One kept-alive HTTPS connection to one host and port, driven from the calling thread with
// no thread of its own: each exchange writes a request and waits for the whole answer, on
// its socket alone for a moment, then in a local event loop (LocalWait), so windows keep
// painting and a stop can abandon the wait. The connection is opened at the first exchange
// by Qt, through the system's proxy for that address if it names one, and opened again when
// the server ended it or it lay idle; OpenSSL runs TLS over it (TlsSession). The server's
// certificate must be vouched for by the system's authorities or, when given, by those of a
// CA file.
class HttpsConnection {
public:
    enum class Outcome { Answered, TimedOut, TooLarge, Failed, Abandoned };

    struct Result {
        Outcome outcome = Outcome::Failed;
        // Why there is no answer, for Failed: "the connection was refused" and the like.
        QString failure;
        // The same in a person's words, naming the address and any proxy (CauseText).
        QString cause;
        HttpResponseReader answer;
    };

    // A connection that lay idle this long is not reused: servers drop idle ones.
    static constexpr int MaxIdleMs = 60000;

    HttpsConnection(QString host, quint16 port, std::shared_ptr<const CAFileTrust> caFileTrust,
                    qsizetype maxBodyBytes);
    ~HttpsConnection();
    HttpsConnection(const HttpsConnection&) = delete;
    HttpsConnection& operator=(const HttpsConnection&) = delete;

    const QString& host() const { return FHost; }
    quint16 port() const { return FPort; }

    // Sends `request` (the bytes of one HTTP/1.1 request) and reads its answer. `timeoutMs`
    // bounds the whole exchange: connecting, TLS, sending and the whole answer. A connection
    // that breaks before any byte of an answer came back is replaced once and the request
    // sent again: the requests of this client (GET and PUT) are idempotent.
    Result exchange(const QByteArray& request, int timeoutMs);

private:
    enum class Close { Politely, Abruptly };
    enum class Opened { Yes, Failed, TimedOut, Abandoned };

    // Why an attempt got no answer.
    struct Failure {
        QAbstractSocket::SocketError error = QAbstractSocket::UnknownSocketError;
        QString text;
        // The connection ended (or could not be made).
        bool ended = false;
        // The errors that refused the server's chain, and why in the words of the check that
        // did.
        QList<QSslError> tlsErrors;
        QString tlsProblem;
    };

    enum class Phase { Handshake, Send, Receive };
    enum class Waited { Over, TimedOut, Abandoned };

    // How far an attempt got.
    struct Progress {
        Phase phase = Phase::Handshake;
        // The bytes of the request written so far.
        qsizetype sent = 0;
        // What the socket must become before the attempt can go on.
        TlsSession::Step want = TlsSession::Step::WantRead;
    };

    // One try; `broke` tells whether a connection that had been made broke before any byte
    // of the answer came back.
    Result attempt(const QByteArray& request, const QDeadlineTimer& deadline, bool& broke);
    // Takes the attempt as far as the socket lets it: the handshake, the request, the answer.
    // True once it is over, answered or failed.
    bool advance(Progress& progress, const QByteArray& request, HttpResponseReader& answer,
                 Failure& failure);
    // Advances until the attempt is over: on the socket alone for a moment, then in the event
    // loop, until `deadline`.
    Waited advanceUntilOver(Progress& progress, const QByteArray& request,
                            HttpResponseReader& answer, Failure& failure,
                            const QDeadlineTimer& deadline);
    // Makes the TCP connection, through the system's proxy for the address if it names one,
    // and starts the TLS session over it.
    Opened open(const QDeadlineTimer& deadline, Failure& failure);
    // Whether the server's certificate is vouched for; otherwise `failure` says why not.
    bool trusted(Failure& failure) const;
    // Ends the connection: politely (TLS close, then TCP) where the peer still listens.
    void drop(Close how);

    QString FHost;
    quint16 FPort;
    std::shared_ptr<const CAFileTrust> FCAFileTrust;
    qsizetype FMaxBodyBytes;
    // The proxy of the connection, as the system named it.
    QNetworkProxy FProxy;
    std::unique_ptr<TlsSession> FSession;
    QElapsedTimer FSinceLastAnswer;
};
