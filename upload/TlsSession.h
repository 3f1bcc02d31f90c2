#pragma once

#include <QByteArrayView>
#include <QList>
#include <QSslError>
#include <QString>
#include <vector>

struct bio_method_st;
struct bio_st;
struct ssl_st;
struct x509_st;
struct x509_store_ctx_st;

// A TLS client session run by OpenSSL straight over a connected, non-blocking socket: the
// handshake, the checks of the server's certificate and the reads and writes of an exchange.
// No step ever waits: each says whether it is done or what the socket must become first.
//
// The server's chain is checked against the system's authorities, which OpenSSL looks up by
// hash as a chain needs them. A chain they do not vouch for does not end the handshake: its
// problems are collected, as Qt names them, for the caller to judge (a "CA File" may vouch for
// it).
class TlsSession {
public:
    enum class Step {
        Done,      // the handshake is over; all was written; what had come was read
        WantRead,  // call again once the socket is readable
        WantWrite, // call again once the socket is writable
        Closed,    // the server ended or reset the connection
        Failed,    // see failure()
    };

    // Takes `descriptor`, a connected socket, and closes it with the session. `host` is the
    // server's name or address as the user gave it.
    TlsSession(int descriptor, const QString& host);
    ~TlsSession();
    TlsSession(const TlsSession&) = delete;
    TlsSession& operator=(const TlsSession&) = delete;

    int descriptor() const { return FDescriptor; }

    Step handshake();
    // After the handshake: the problems of the server's certificate as Qt names them (each
    // without its certificate), in the order Qt reports them: the host name, then the chain.
    // Empty when the system's authorities vouch for it as a certificate of the host.
    QList<QSslError> certificateErrors() const;
    // The server's certificate first, then those sent with it: OpenSSL's own, valid while the
    // session lasts.
    std::vector<x509_st*> peerChain() const;

    // Writes on from `written` bytes into `data`, advancing `written`.
    Step write(QByteArrayView data, qsizetype& written);
    // Reads what has come, passing each piece to `take`, which returns false to stop. Done
    // when `take` stopped it; WantRead when nothing more has come yet.
    template <typename Take> Step read(Take&& take) {
        for (;;) {
            const Step step = readSome();
            if (step != Step::Done)
                return step;
            if (!take(QByteArrayView(FBuffer, FBuffered)))
                return Step::Done;
        }
    }
    // True when the server sent something unasked (bytes or the end of the connection):
    // a connection kept for the next request must have nothing waiting.
    bool hasIncoming();
    // Tells the server the session ends (without waiting for its answer) and closes the
    // socket.
    void closePolitely();

    // Why the last step failed, in OpenSSL's words.
    const QString& failure() const { return FFailure; }

private:
    // OpenSSL's check of each certificate of the chain: a problem is noted and the check
    // goes on, so that the handshake ends with every problem known.
    static int collectChainError(int ok, x509_store_ctx_st* context);
    // OpenSSL's way to the socket, and its reads and writes.
    static bio_method_st* socketMethod();
    static int sendTo(bio_st* socket, const char* data, size_t size, size_t* sent);
    static int receiveFrom(bio_st* socket, char* data, size_t size, size_t* received);
    static long controlOf(bio_st* socket, int command, long number, void* pointer);
    Step readSome();
    Step stepOf(int result);

    int FDescriptor;
    QString FHost;
    ssl_st* FSsl;
    QList<QSslError> FChainErrors;
    QString FFailure;
    bool FInputEnded = false;
    char FBuffer[16384];
    qsizetype FBuffered = 0;
};
