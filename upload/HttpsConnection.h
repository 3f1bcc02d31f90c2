#pragma once

#include "HttpResponseReader.h"

#include <QElapsedTimer>
#include <QSslConfiguration>
#include <QString>
#include <memory>

class QSslSocket;

// One kept-alive HTTPS connection to one host and port, driven from the calling thread with
// no thread of its own: each exchange writes a request and waits for the whole answer in a
// local event loop that leaves user input queued, so windows keep painting. The connection
// is opened at the first exchange, through the system's proxy for that address if it names
// one, and opened again when the server ended it or it lay idle.
class HttpsConnection {
public:
    enum class Outcome { Answered, TimedOut, TooLarge, Failed };

    struct Result {
        Outcome outcome = Outcome::Failed;
        // Why there is no answer, for Failed: "the connection was refused" and the like.
        QString failure;
        HttpResponseReader answer;
    };

    // A connection that lay idle this long is not reused: servers drop idle ones.
    static constexpr int MaxIdleMs = 60000;

    HttpsConnection(QString host, quint16 port, QSslConfiguration configuration,
                    qsizetype maxBodyBytes);
    ~HttpsConnection();
    HttpsConnection(const HttpsConnection&) = delete;
    HttpsConnection& operator=(const HttpsConnection&) = delete;

    const QString& host() const { return FHost; }
    quint16 port() const { return FPort; }

    // Sends `request` (the bytes of one HTTP/1.1 request) and reads its answer. `timeoutMs`
    // bounds the wait for the connection and between two pieces of the answer. A kept
    // connection that the server closed before answering is replaced once and the request
    // sent again: the requests of this client (GET and PUT) are idempotent.
    Result exchange(const QByteArray& request, int timeoutMs);

private:
    Result attempt(QSslSocket& socket, bool connected, const QByteArray& request, int timeoutMs);
    std::unique_ptr<QSslSocket> openSocket() const;
    void drop();

    QString FHost;
    quint16 FPort;
    QSslConfiguration FConfiguration;
    qsizetype FMaxBodyBytes;
    std::unique_ptr<QSslSocket> FSocket;
    QElapsedTimer FSinceLastAnswer;
};
