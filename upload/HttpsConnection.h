#pragma once

#include "HttpResponseReader.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QSslConfiguration>
#include <QString>
#include <memory>

class CAFileTrust;
class QSslSocket;

// One kept-alive HTTPS connection to one host and port, driven from the calling thread with
// no thread of its own: each exchange writes a request and waits for the whole answer in a
// local event loop (LocalWait), so windows keep painting and a stop can abandon the wait.
// The connection is opened at the first exchange, through the system's proxy for that
// address if it names one, and opened again when the server ended it or it lay idle. The
// server's certificate must be vouched for by the system's authorities or, when given, by
// those of a CA file.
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
    // How long a polite close waits for the peer before the socket is dropped.
    static constexpr int CloseGraceMs = 2000;

    HttpsConnection(QString host, quint16 port, QSslConfiguration configuration,
                    std::shared_ptr<const CAFileTrust> caFileTrust, qsizetype maxBodyBytes);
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

    // One try on `socket`; `broke` tells whether a connection that had been made broke
    // before any byte of the answer came back.
    Result attempt(QSslSocket& socket, bool connected, const QByteArray& request,
                   const QDeadlineTimer& deadline, bool& broke);
    std::unique_ptr<QSslSocket> openSocket() const;
    // Ends the connection: politely (TLS close, then TCP) where the peer still listens.
    void drop(Close how);

    QString FHost;
    quint16 FPort;
    QSslConfiguration FConfiguration;
    std::shared_ptr<const CAFileTrust> FCAFileTrust;
    qsizetype FMaxBodyBytes;
    std::unique_ptr<QSslSocket> FSocket;
    QElapsedTimer FSinceLastAnswer;
};
