/*
 * Runs the client side of TLS over a non-blocking socket, with OpenSSL doing the protocol and a
 * custom BIO making the socket calls. The BIO finds its session through its data pointer, the
 * chain callback through the SSL's app data. A socket call that would block sets a retry flag,
 * which stepOf turns into WantRead or WantWrite, and the caller repeats the step once the socket
 * is ready. The handshake must reach Done before the certificate is judged or data is moved.
 */
#include "TlsSession.h"

#include <QHostAddress>
#include <QStringList>
#include <QUrl>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <new>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// One client context for every session: the system's authorities, looked up by hash in
// OpenSSL's default places as a chain needs them, and TLS 1.2 or newer.
SSL_CTX* clientContext() {
    static SSL_CTX* const context = [] {
        SSL_CTX* made = SSL_CTX_new(TLS_client_method());
        if (!made)
            throw std::bad_alloc();
        SSL_CTX_set_min_proto_version(made, TLS1_2_VERSION);
        // The folder of hashed names only: OpenSSL's default file would be read whole.
        if (X509_LOOKUP* folder =
                X509_STORE_add_lookup(SSL_CTX_get_cert_store(made), X509_LOOKUP_hash_dir()))
            X509_LOOKUP_add_dir(folder, nullptr, X509_FILETYPE_DEFAULT);
        // A server that ends the connection without the TLS close is read as having ended
        // it: the answer's own length says whether it came whole.
        SSL_CTX_set_options(made, SSL_OP_IGNORE_UNEXPECTED_EOF);
        // Partial writes let write() count each record as it goes out; a repeated write may pass
        // the same bytes from another address, as when the caller's buffer was reallocated.
        SSL_CTX_set_mode(made, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
        return made;
    }();
    return context;
}

// The problem as Qt names it.
QSslError::SslError qtErrorOf(int code) {
    switch (code) {
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
        return QSslError::UnableToGetIssuerCertificate;
    case X509_V_ERR_UNABLE_TO_DECRYPT_CERT_SIGNATURE:
        return QSslError::UnableToDecryptCertificateSignature;
    case X509_V_ERR_UNABLE_TO_DECODE_ISSUER_PUBLIC_KEY:
        return QSslError::UnableToDecodeIssuerPublicKey;
    case X509_V_ERR_CERT_SIGNATURE_FAILURE:
        return QSslError::CertificateSignatureFailed;
    case X509_V_ERR_CERT_NOT_YET_VALID:
        return QSslError::CertificateNotYetValid;
    case X509_V_ERR_CERT_HAS_EXPIRED:
        return QSslError::CertificateExpired;
    case X509_V_ERR_ERROR_IN_CERT_NOT_BEFORE_FIELD:
        return QSslError::InvalidNotBeforeField;
    case X509_V_ERR_ERROR_IN_CERT_NOT_AFTER_FIELD:
        return QSslError::InvalidNotAfterField;
    case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
        return QSslError::SelfSignedCertificate;
    case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN:
        return QSslError::SelfSignedCertificateInChain;
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
        return QSslError::UnableToGetLocalIssuerCertificate;
    case X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE:
        return QSslError::UnableToVerifyFirstCertificate;
    case X509_V_ERR_CERT_REVOKED:
        return QSslError::CertificateRevoked;
    case X509_V_ERR_INVALID_CA:
        return QSslError::InvalidCaCertificate;
    case X509_V_ERR_PATH_LENGTH_EXCEEDED:
        return QSslError::PathLengthExceeded;
    case X509_V_ERR_INVALID_PURPOSE:
        return QSslError::InvalidPurpose;
    case X509_V_ERR_CERT_UNTRUSTED:
        return QSslError::CertificateUntrusted;
    case X509_V_ERR_CERT_REJECTED:
        return QSslError::CertificateRejected;
    default:
        return QSslError::UnspecifiedError;
    }
}

// OpenSSL's queue of errors in its words, emptied.
QString takeErrorQueue() {
    QStringList texts;
    while (const unsigned long code = ERR_get_error()) {
        char text[256];
        ERR_error_string_n(code, text, sizeof text);
        texts.append(QString::fromLatin1(text));
    }
    return texts.join(QLatin1String(", "));
}

} // namespace

TlsSession::TlsSession(int descriptor, const QString& host)
    : FDescriptor(descriptor), FHost(host), FSsl(nullptr) {
    try {
        FSsl = SSL_new(clientContext());
        BIO* socket = FSsl ? BIO_new(socketMethod()) : nullptr;
        if (!socket)
            throw std::bad_alloc();
        BIO_set_data(socket, this);
        BIO_set_init(socket, 1);
        // The SSL takes over the BIO, one reference for both directions, so SSL_free frees it too.
        SSL_set_bio(FSsl, socket, socket);
    } catch (...) {
        // The destructor does not run when a constructor throws, so the descriptor taken over is
        // closed here; SSL_free accepts the null left by a failed SSL_new.
        SSL_free(FSsl);
        ::close(FDescriptor);
        throw;
    }
    SSL_set_app_data(FSsl, this);
    SSL_set_verify(FSsl, SSL_VERIFY_PEER, &TlsSession::collectChainError);
    // Each read takes what the socket holds, not a record's head and then its body.
    SSL_set_read_ahead(FSsl, 1);
    // The server's name goes with the greeting (not an address: TLS has no room for one).
    if (QHostAddress(FHost).isNull())
        SSL_set_tlsext_host_name(FSsl, QUrl::toAce(FHost).constData());
}

TlsSession::~TlsSession() {
    SSL_free(FSsl);
    ::close(FDescriptor);
}

// OpenSSL's way to the socket: its own socket layer writes with write(), which raises
// SIGPIPE (and ends the program) when the server has gone; send() is told not to.
BIO_METHOD* TlsSession::socketMethod() {
    static BIO_METHOD* const method = [] {
        BIO_METHOD* made =
            BIO_meth_new(BIO_get_new_index() | BIO_TYPE_SOURCE_SINK | BIO_TYPE_DESCRIPTOR,
                         "socket without SIGPIPE");
        if (!made)
            throw std::bad_alloc();
        BIO_meth_set_write_ex(made, &TlsSession::sendTo);
        BIO_meth_set_read_ex(made, &TlsSession::receiveFrom);
        BIO_meth_set_ctrl(made, &TlsSession::controlOf);
        return made;
    }();
    return method;
}

int TlsSession::sendTo(BIO* socket, const char* data, size_t size, size_t* sent) {
    const auto* self = static_cast<TlsSession*>(BIO_get_data(socket));
    BIO_clear_retry_flags(socket);
    ssize_t count;
    do
        count = ::send(self->FDescriptor, data, size, MSG_NOSIGNAL);
    while (count < 0 && errno == EINTR);
    // With a full send buffer, send() gives EAGAIN; the retry flag makes SSL_get_error answer
    // SSL_ERROR_WANT_WRITE, and stepOf returns WantWrite. Other errors leave the flag clear, so
    // they are not taken for a wait.
    if (count < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            BIO_set_retry_write(socket);
        return 0;
    }
    *sent = static_cast<size_t>(count);
    return 1;
}

int TlsSession::receiveFrom(BIO* socket, char* data, size_t size, size_t* received) {
    auto* self = static_cast<TlsSession*>(BIO_get_data(socket));
    BIO_clear_retry_flags(socket);
    ssize_t count;
    do
        count = ::recv(self->FDescriptor, data, size, 0);
    while (count < 0 && errno == EINTR);
    if (count < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            BIO_set_retry_read(socket);
        return 0;
    }
    // Zero bytes is the server's end of the stream, not a wait, so no retry flag is set. controlOf
    // reports the end to OpenSSL, which under SSL_OP_IGNORE_UNEXPECTED_EOF treats it like a TLS
    // close, and stepOf returns Closed.
    if (count == 0) {
        self->FInputEnded = true;
        return 0;
    }
    *received = static_cast<size_t>(count);
    return 1;
}

long TlsSession::controlOf(BIO* socket, int command, long, void*) {
    switch (command) {
    // OpenSSL flushes after writing handshake messages and takes 0 as a failure; nothing is
    // buffered here, so there is nothing left to do.
    case BIO_CTRL_FLUSH:
        return 1;
    case BIO_CTRL_EOF:
        return static_cast<TlsSession*>(BIO_get_data(socket))->FInputEnded ? 1 : 0;
    default:
        return 0;
    }
}

int TlsSession::collectChainError(int ok, X509_STORE_CTX* context) {
    if (ok)
        return 1;
    const auto* ssl = static_cast<SSL*>(
        X509_STORE_CTX_get_ex_data(context, SSL_get_ex_data_X509_STORE_CTX_idx()));
    auto* self = ssl ? static_cast<TlsSession*>(SSL_get_app_data(ssl)) : nullptr;
    // Without the session the problem could not be recorded, so 0 ends the check instead of
    // letting it pass unnoticed.
    if (!self)
        return 0;
    self->FChainErrors.append(QSslError(qtErrorOf(X509_STORE_CTX_get_error(context))));
    // Going on means that an untrusted chain still gets through the handshake, so the caller must
    // look at certificateErrors() before sending anything secret.
    return 1;
}

TlsSession::Step TlsSession::handshake() {
    ERR_clear_error();
    return stepOf(SSL_connect(FSsl));
}

QList<QSslError> TlsSession::certificateErrors() const {
    X509* server = SSL_get0_peer_certificate(FSsl);
    if (!server)
        return {QSslError(QSslError::NoPeerCertificate)};
    QList<QSslError> errors;
    const bool named =
        QHostAddress(FHost).isNull()
            ? [&] {
                  const QByteArray ace = QUrl::toAce(FHost);
                  return !ace.isEmpty() &&
                         X509_check_host(server, ace.constData(), ace.size(),
                                         X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS, nullptr) == 1;
              }()
            : X509_check_ip_asc(server, FHost.toLatin1().constData(), 0) == 1;
    if (!named)
        errors.append(QSslError(QSslError::HostNameMismatch));
    errors.append(FChainErrors);
    return errors;
}

std::vector<X509*> TlsSession::peerChain() const {
    std::vector<X509*> chain;
    if (STACK_OF(X509)* sent = SSL_get_peer_cert_chain(FSsl)) {
        for (int i = 0; i < sk_X509_num(sent); ++i)
            chain.push_back(sk_X509_value(sent, i));
    }
    return chain;
}

TlsSession::Step TlsSession::write(QByteArrayView data, qsizetype& written) {
    // For 20000 bytes, SSL_write may return 16384 after one record; `written` becomes 16384 and
    // the next call offers the remaining 3616. On a wait, `written` keeps its place, and the next
    // call must pass the same data. Empty data is Done without calling SSL_write.
    while (written < data.size()) {
        ERR_clear_error();
        const int count =
            SSL_write(FSsl, data.data() + written,
                      static_cast<int>(std::min<qsizetype>(data.size() - written, INT_MAX)));
        if (count <= 0)
            return stepOf(count);
        written += count;
    }
    return Step::Done;
}

TlsSession::Step TlsSession::readSome() {
    ERR_clear_error();
    // Each call overwrites FBuffer, so a piece handed to the callback of read() must be used or
    // copied before the callback returns.
    const int count = SSL_read(FSsl, FBuffer, sizeof FBuffer);
    if (count > 0) {
        FBuffered = count;
        return Step::Done;
    }
    FBuffered = 0;
    return stepOf(count);
}

bool TlsSession::hasIncoming() {
    // With read-ahead, bytes may already sit inside OpenSSL, where poll() on the socket would not
    // show them.
    if (SSL_has_pending(FSsl))
        return true;
    pollfd descriptor{FDescriptor, POLLIN, 0};
    if (::poll(&descriptor, 1, 0) <= 0)
        return false;
    // Records that carry no data (a new session ticket) leave the connection idle.
    ERR_clear_error();
    char byte;
    // Peeking makes OpenSSL process the waiting records but leaves any data in place for a later
    // read. Data, a close and a failure all count as incoming.
    return stepOf(SSL_peek(FSsl, &byte, 1)) != Step::WantRead;
}

void TlsSession::closePolitely() {
    ERR_clear_error();
    SSL_shutdown(FSsl);
    ERR_clear_error();
}

// Needs the error queue cleared before the SSL call: SSL_get_error looks at it, and an old entry
// would turn a plain wait into a failure.
TlsSession::Step TlsSession::stepOf(int result) {
    // Taken first, since the OpenSSL calls below may change errno.
    const int code = errno;
    switch (SSL_get_error(FSsl, result)) {
    case SSL_ERROR_NONE:
        return Step::Done;
    case SSL_ERROR_WANT_READ:
        return Step::WantRead;
    case SSL_ERROR_WANT_WRITE:
        return Step::WantWrite;
    case SSL_ERROR_ZERO_RETURN:
        return Step::Closed;
    case SSL_ERROR_SYSCALL:
        // An empty queue means that the error came from the socket call. ECONNRESET and EPIPE say
        // the server has gone and give Closed; ETIMEDOUT, for example, gives Failed with the
        // system's text. Queued errors fall through and are reported instead.
        if (ERR_peek_error() == 0) {
            if (result == 0 || code == ECONNRESET || code == EPIPE)
                return Step::Closed;
            FFailure = QString::fromLocal8Bit(strerror(code));
            return Step::Failed;
        }
        [[fallthrough]];
    default:
        FFailure = takeErrorQueue();
        return Step::Failed;
    }
}
