#pragma once

#include "ProxyChoice.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QCoreApplication>
#include <QHash>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

class TrustedAuthorities;
using CURL = void;
using CURLM = void;

// The HTTPS exchanges of the dashboard client, run by libcurl's multi interface on the
// calling thread: its sockets and timer are waited for on the socket alone for a moment, then
// in a local event loop (LocalWait), so windows keep painting and a stop abandons the wait at
// once (the connection is dropped). One transfer handle and its kept-alive connection serve
// request after request, for as long as the transport lives: a client's, or one that clients
// share (the upload service keeps one for its cycles).
//
// TLS is 1.2 or newer; the server's chain must be vouched for by the system's authorities (as
// OpenSSL finds them: SSL_CERT_FILE and SSL_CERT_DIR are honoured) or those of a CA file; its
// certificate must name the host among its subject alternative names (the common name does
// not count); a renegotiation is refused, so the peer cannot change once it is checked.
class HttpsTransport {
    Q_DECLARE_TR_FUNCTIONS(HttpsTransport)

public:
    enum class Outcome { Answered, TimedOut, TooLarge, Failed, Abandoned };

    static constexpr qsizetype MaxHeaderBytes = 64 * 1024;
    // A connection that lay idle this long is not reused: servers drop idle ones.
    static constexpr int MaxIdleSeconds = 60;

    struct Request {
        // The encoded https:// address: it goes on the request line as it stands.
        QByteArray url;
        QString host;
        quint16 port = 443;
        bool isGet = true;
        // "Name: value" lines after Host, in their order; the body's length follows them.
        QList<QByteArray> headerLines;
        QByteArrayView body;
        // The authorities trusted beside the system's folder (TrustedAuthorities::of).
        std::shared_ptr<const TrustedAuthorities> authorities;
        ProxyChoice proxy;
        qsizetype maxBodyBytes = 0;
        int timeoutMs = 30000;
    };

    struct Result {
        Outcome outcome = Outcome::Failed;
        // TooLarge because of the status line and headers, not the body.
        bool headerTooLarge = false;
        int status = 0;
        QByteArray contentType;
        QByteArray location;
        QList<QByteArray> setCookies;
        QByteArray body;
        // Why there is no answer, for Failed: "the connection was refused" and the like.
        QString failure;
        // The same in a person's words, naming the address and any proxy (CauseText).
        QString cause;
        // What failed: the connection, the certificate or the proxy.
        enum class Failed { Connection, Certificate, Proxy, Answer } failed = Failed::Connection;
    };

    HttpsTransport();
    ~HttpsTransport();
    HttpsTransport(const HttpsTransport&) = delete;
    HttpsTransport& operator=(const HttpsTransport&) = delete;

    // Whether an exchange is in progress (a request made during its wait needs a transport
    // of its own).
    bool busy() const { return FBusy; }

    // Sends one request and reads its answer within `request.timeoutMs`, all told. A
    // connection that breaks before any byte of an answer came back is replaced once and the
    // request sent again: the requests of this client (GET and PUT) are idempotent.
    Result exchange(const Request& request);

    // Gives a new TLS context (OpenSSL's SSL_CTX, which libcurl hands over before each
    // handshake) the trusted authorities and the checks.
    void setUpTlsContext(void* sslContext);

    // What TLS told of a transfer's connection: the first problem the checks of the
    // server's chain found, for the cause of a refusal, and whether the server ended the
    // connection with TLS's close.
    struct TlsFindings {
        int code = 0; // X509_V_OK
        int depth = 0;
        // The common name of the certificate it concerns.
        QString subject;
        // The server's certificate names no host among its subject alternative names.
        bool namesNoHost = false;
        bool closedByServer = false;
    };

private:
    struct Transfer;
    class Wait;

    // One try; `answerBegan` tells whether any byte of an answer came.
    Result attempt(const Request& request, int timeoutMs, bool& answerBegan, bool& newConnection);
    void makeHandles();
    // Trusts these authorities from now on.
    void trust(const std::shared_ptr<const TrustedAuthorities>& authorities);
    // The options every request of the handle shares.
    void setFixedOptions();
    void configure(Transfer& transfer, const Request& request, int timeoutMs);
    // Fills in `result.failure` and `result.cause` for a transfer that ended with `curlCode`.
    void describeFailure(Result& result, int curlCode, const Request& request,
                         const Transfer& transfer);
    // Runs the transfer until libcurl is done with it, or the wait is abandoned (false).
    bool run(Transfer& transfer);
    // Hands libcurl the events of `socket` (or of its timer, with no socket).
    void act(int socket, int events);

    static int onSocket(CURL* easy, int socket, int what, void* self, void* socketData);

    static int onTimer(CURLM* multi, long timeoutMs, void* self);

    std::shared_ptr<const TrustedAuthorities> FAuthorities;
    CURLM* FMulti = nullptr;
    CURL* FEasy = nullptr;
    // The system's folder of authorities and the proxy the handle was last given.
    std::optional<QByteArray> FSystemFolder;
    std::optional<QByteArray> FProxyUrl;
    bool FBusy = false;
    // The sockets libcurl wants watched, with CURL_POLL_IN, _OUT or _INOUT.
    QHash<int, int> FWatched;
    // When libcurl wants its timer called, in milliseconds from `FTimerSet`; -1 for never.
    long FTimerMs = -1;
    qint64 FTimerSetAt = 0;
    // The wait in progress, told of every change of the sockets and the timer.
    Wait* FWait = nullptr;
    bool FTransferDone = false;
    int FTransferResult = 0;
    TlsFindings FTls;
    // The connection of the last try broke after it was made, before or during the answer.
    bool FBrokeAfterConnecting = false;
    // The last exchange was answered, so its connection may be kept.
    bool FMayHaveKept = false;
};
