/*
 * Sends GET and PUT requests over HTTPS with libcurl's multi-socket interface and waits for each
 * answer on the calling thread. exchange picks the authorities, then attempt configures the easy
 * handle, run drives it and describeFailure words what went wrong. libcurl reports the sockets and
 * the timer it wants through onSocket and onTimer; run serves them directly for a moment, then
 * Wait does so in a Qt event loop, both through act. OpenSSL's callbacks write their findings into
 * FTls, which attempt clears at its start and reads at its end. trust must come before a transfer,
 * since setting up a TLS context uses the authorities it stored.
 */
#include "HttpsTransport.h"

#include "CauseText.h"
#include "LocalWait.h"
#include "TrustedAuthorities.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <curl/curl.h>
#include <map>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <utility>

namespace {

using TlsFindings = HttpsTransport::TlsFindings;

// One slot for the whole process, reserved at the first call. setUpTlsContext stores under it and
// findingsOf reads under it, so both must take the index from here.
int tlsFindingsIndex() {
    static const int index = SSL_CTX_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr);
    return index;
}

// Empty for a null certificate or one without a common name; OpenSSL cuts a longer name to fit the
// buffer and ends it with a zero.
QString commonNameOf(X509* certificate) {
    char name[256] = {};
    if (!certificate || X509_NAME_get_text_by_NID(X509_get_subject_name(certificate),
                                                  NID_commonName, name, sizeof name) < 0)
        return {};
    return QString::fromUtf8(name);
}

// Goes from the connection to its context, because the pointer is stored once for each context in
// setUpTlsContext. Null if nothing was stored there.
TlsFindings* findingsOf(const SSL* ssl) {
    return static_cast<TlsFindings*>(SSL_CTX_get_ex_data(SSL_get_SSL_CTX(ssl), tlsFindingsIndex()));
}

// Notes TLS's close when the server sends it.
void noteAlert(const SSL* ssl, int where, int alert) {
    // The read-alert value is made of several bits, some shared with written alerts, so all of
    // them are compared. The alert holds its level in the high byte and its description in the low
    // one: a warning-level close is 0x0100, and the mask leaves 0, which is close_notify.
    if ((where & SSL_CB_READ_ALERT) == SSL_CB_READ_ALERT && (alert & 0xff) == SSL_AD_CLOSE_NOTIFY) {
        if (TlsFindings* findings = findingsOf(ssl))
            findings->closedByServer = true;
    }
}

// OpenSSL's check of each certificate of the server's chain. The host is checked by libcurl,
// against the subject alternative names, falling back to the common name where the
// certificate names none: such a certificate is refused here, so the common name never counts.
int checkChain(int ok, X509_STORE_CTX* store) {
    // OpenSSL hands the callback only the store context; the connection being verified is kept in
    // its extra data.
    auto* ssl =
        static_cast<SSL*>(X509_STORE_CTX_get_ex_data(store, SSL_get_ex_data_X509_STORE_CTX_idx()));
    auto* problem = ssl ? findingsOf(ssl) : nullptr;
    const int depth = X509_STORE_CTX_get_error_depth(store);
    X509* certificate = X509_STORE_CTX_get_current_cert(store);
    bool namesNoHost = false;
    // Depth 0 is the server's own certificate; the authorities above it need not name a host. A
    // certificate OpenSSL already refused keeps its own error.
    if (ok && depth == 0 && certificate &&
        X509_get_ext_by_NID(certificate, NID_subject_alt_name, -1) < 0) {
        // The error is set in the store as well, so that OpenSSL reports this refusal and the code
        // copied below is not X509_V_OK.
        X509_STORE_CTX_set_error(store, X509_V_ERR_HOSTNAME_MISMATCH);
        ok = 0;
        namesNoHost = true;
    }
    // Only the first problem is noted: once code differs from X509_V_OK, later calls leave it
    // alone. chainRefusal then explains the original cause, not one that followed from it.
    if (!ok && problem && problem->code == X509_V_OK) {
        problem->code = X509_STORE_CTX_get_error(store);
        problem->depth = depth;
        problem->subject = commonNameOf(certificate);
        problem->namesNoHost = namesNoHost;
    }
    // Zero ends the verification and, under SSL_VERIFY_PEER, the handshake with it.
    return ok;
}

// libcurl calls this for each TLS context it makes, before the handshake; the last argument is the
// pointer given as CURLOPT_SSL_CTX_DATA.
CURLcode setUpTls(CURL*, void* sslContext, void* transport) {
    static_cast<HttpsTransport*>(transport)->setUpTlsContext(sslContext);
    return CURLE_OK;
}

// Why the chain was refused, in a person's words, from what OpenSSL's checks found.
QString chainRefusal(const TlsFindings& problem, const QString& host, quint16 port,
                     const std::optional<CauseText::Proxy>& proxy) {
    using CauseText::TlsProblem;
    // Every refusal goes out as a Tls failure of the same host, port and proxy; only the kind and
    // the detail differ.
    const auto refused = [&](TlsProblem kind, const QString& detail = {}) {
        return CauseText::dashboardConnection(CauseText::ConnectionFailure::Tls, host, port, proxy,
                                              detail, kind);
    };
    // No problem in the chain: libcurl's own check of the host found no name that matches.
    if (problem.code == X509_V_OK)
        return refused(TlsProblem::WrongName);
    const int code = problem.code;
    // The detail names a certificate only when it is not the server's own. An expired one at depth
    // 1 gives OpenSSL's text followed by that certificate's common name, so the reader knows which
    // one to look at.
    QString detail = QString::fromUtf8(X509_verify_cert_error_string(code));
    if (problem.depth > 0 && !problem.subject.isEmpty())
        detail = QCoreApplication::translate("HttpsTransport",
                                             "%1: the certificate of \"%2\" in its chain")
                     .arg(detail, problem.subject);
    switch (code) {
    // These codes all mean that no known authority vouches for the chain, whichever certificate
    // showed it, so the depth plays no part.
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
    case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
    case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN:
    case X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE:
    case X509_V_ERR_CERT_UNTRUSTED:
        return refused(TlsProblem::Untrusted);
    case X509_V_ERR_CERT_HAS_EXPIRED:
        // "Expired" speaks of the server's own certificate. At depth 1 or more it would mislead,
        // so the detail with the other certificate's name is given.
        return problem.depth == 0 ? refused(TlsProblem::Expired)
                                  : refused(TlsProblem::OtherCertificate, detail);
    case X509_V_ERR_CERT_NOT_YET_VALID:
        return problem.depth == 0 ? refused(TlsProblem::NotYetValid)
                                  : refused(TlsProblem::OtherCertificate, detail);
    case X509_V_ERR_HOSTNAME_MISMATCH:
    case X509_V_ERR_IP_ADDRESS_MISMATCH:
        // checkChain borrows the mismatch code for a certificate without alternative names; the
        // flag tells that case from a name that was compared and did not match.
        if (problem.namesNoHost)
            return refused(
                TlsProblem::OtherCertificate,
                QCoreApplication::translate(
                    "HttpsTransport", "it names no host among its subject alternative names"));
        return refused(TlsProblem::WrongName);
    case X509_V_ERR_CERT_REVOKED:
        return refused(TlsProblem::Revoked);
    default:
        return refused(TlsProblem::OtherCertificate, detail);
    }
}

// libcurl's message of a failure, without the prefix of the TLS library's version.
QString curlMessage(const char* buffer, CURLcode code) {
    QString text = QString::fromUtf8(buffer).trimmed();
    // libcurl does not fill the error buffer for every failure, so the general text of the code
    // stands in when it is empty.
    if (text.isEmpty())
        text = QString::fromUtf8(curl_easy_strerror(code));
    return text;
}

// Milliseconds since the first call. Times taken here can only be compared with each other, as
// onTimer, run and Wait::sync do; a change of the system's date does not move them.
qint64 monotonicMs() {
    static const QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock.elapsed();
}

// curl_easy_setopt takes variadic arguments and cannot check their types; passing texts through
// this signature makes sure a null goes as a char pointer. Null unsets the option.
void setText(CURL* easy, CURLoption option, const char* value) {
    curl_easy_setopt(easy, option, value);
}

} // namespace

// What one transfer gathers as its answer comes.
struct HttpsTransport::Transfer {
    // The body may reach this size exactly; one byte more ends the transfer.
    qsizetype maxBodyBytes = 0;
    // Set by the first header line or body byte. From then on exchange does not send the request
    // again.
    bool began = false;
    // Set before a callback stops the transfer. libcurl then reports a mere write error, so
    // attempt goes by this flag and not by the code.
    bool tooLarge = false;
    bool headerTooLarge = false;
    // Counted for the current answer only; a new status line starts it again.
    qsizetype headerBytes = 0;
    QByteArray contentType;
    QByteArray location;
    QList<QByteArray> setCookies;
    // The body is framed by a length or in chunks (else it runs to the end of the connection).
    bool framed = false;
    QByteArray body;
    // Owned here: libcurl uses the list without copying it, so it must last until the transfer is
    // off the multi handle.
    curl_slist* headers = nullptr;
    char error[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        // The headers may carry the session's cookie.
        for (curl_slist* item = headers; item; item = item->next)
            OPENSSL_cleanse(item->data, std::strlen(item->data));
        curl_slist_free_all(headers);
    }

    // libcurl's item size is always 1, so the second size is the number of bytes. Returning any
    // other number than that makes libcurl end the transfer.
    static size_t onBody(char* data, size_t, size_t size, void* self) {
        auto& transfer = *static_cast<Transfer*>(self);
        transfer.began = true;
        // Checked before appending, so the body never grows past the limit: with a limit of 100
        // and 90 bytes held, a piece of 20 would make 110 and is dropped whole, while a piece of
        // 10 still fits.
        if (transfer.body.size() + static_cast<qsizetype>(size) > transfer.maxBodyBytes) {
            transfer.tooLarge = true;
            return 0;
        }
        transfer.body.append(data, static_cast<qsizetype>(size));
        return size;
    }

    // libcurl calls this once for each whole header line, the status line and the closing blank
    // line included.
    static size_t onHeader(char* data, size_t, size_t size, void* self) {
        auto& transfer = *static_cast<Transfer*>(self);
        transfer.began = true;
        // The data is not zero-terminated, so it is only ever read through a view of known length.
        const QByteArrayView line(data, static_cast<qsizetype>(size));
        // Each answer (an interim one too) begins with its status line.
        if (line.startsWith("HTTP/")) {
            // Without this reset, fields of an interim answer would be taken for those of the
            // final one, and a Content-Length seen there would make an unframed final answer look
            // framed.
            transfer.headerBytes = 0;
            transfer.contentType.clear();
            transfer.location.clear();
            transfer.setCookies.clear();
            transfer.framed = false;
        }
        transfer.headerBytes += line.size();
        if (transfer.headerBytes > MaxHeaderBytes) {
            transfer.tooLarge = true;
            transfer.headerTooLarge = true;
            return 0;
        }
        // Status and blank lines normally hold no colon and give -1; a line that starts with one
        // has no name. Both are skipped but have been counted above.
        const qsizetype colon = line.indexOf(':');
        if (colon > 0) {
            const QByteArrayView name = line.first(colon);
            // Trimming also takes off the line ending. The copy is needed because libcurl's buffer
            // is good only during this call.
            const QByteArray value = line.sliced(colon + 1).trimmed().toByteArray();
            if (name.compare("Content-Type", Qt::CaseInsensitive) == 0)
                transfer.contentType = value;
            else if (name.compare("Location", Qt::CaseInsensitive) == 0)
                transfer.location = value;
            else if (name.compare("Set-Cookie", Qt::CaseInsensitive) == 0)
                transfer.setCookies.append(value);
            else if (name.compare("Content-Length", Qt::CaseInsensitive) == 0 ||
                     (name.compare("Transfer-Encoding", Qt::CaseInsensitive) == 0 &&
                      value.toLower().contains("chunked")))
                transfer.framed = true;
        }
        return size;
    }
};

// The event loop of a wait: a notifier for each socket libcurl watches and its timer.
class HttpsTransport::Wait {
public:
    // run makes one only after the direct wait, when sockets and a timer may already be set. Hence
    // the sync at once: libcurl reports changes, not what already stands.
    explicit Wait(HttpsTransport& transport) : FTransport(transport) {
        FTimer.setSingleShot(true);
        FTimer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&FTimer, &QTimer::timeout, &FLoop, [this] { acted(-1, 0); });
        FTransport.FWait = this;
        sync();
    }
    // onSocket and onTimer test this pointer; once it is null they only record what libcurl wants.
    ~Wait() { FTransport.FWait = nullptr; }

    LocalWait::Result exec() { return LocalWait::exec(FLoop); }

    // Watches what libcurl wants watched now.
    void sync() {
        // First drops the notifiers of sockets no longer watched. onSocket syncs at each change,
        // so a socket number that is closed and given out again gets fresh notifiers.
        for (auto it = FNotifiers.begin(); it != FNotifiers.end();) {
            if (FTransport.FWatched.contains(it->first)) {
                ++it;
                continue;
            }
            // A notifier may be the one whose signal is being handled: it goes at the end.
            it->second.read->setEnabled(false);
            it->second.write->setEnabled(false);
            FRetired.push_back(std::move(it->second));
            it = FNotifiers.erase(it);
        }
        for (auto it = FTransport.FWatched.cbegin(); it != FTransport.FWatched.cend(); ++it) {
            Notifiers& notifiers = FNotifiers[it.key()];
            // Notifiers are made once for each socket and later only switched on or off.
            if (!notifiers.read) {
                const int socket = it.key();
                notifiers.read = std::make_unique<QSocketNotifier>(socket, QSocketNotifier::Read);
                notifiers.write = std::make_unique<QSocketNotifier>(socket, QSocketNotifier::Write);
                QObject::connect(notifiers.read.get(), &QSocketNotifier::activated, &FLoop,
                                 [this, socket] { acted(socket, CURL_CSELECT_IN); });
                QObject::connect(notifiers.write.get(), &QSocketNotifier::activated, &FLoop,
                                 [this, socket] { acted(socket, CURL_CSELECT_OUT); });
            }
            // CURL_POLL_INOUT is both bits together, so testing each bit serves all three wishes.
            // A notifier left on without need would keep firing while the socket is ready.
            notifiers.read->setEnabled(it.value() & CURL_POLL_IN);
            notifiers.write->setEnabled(it.value() & CURL_POLL_OUT);
        }
        // A negative time is libcurl's way of asking for no timer.
        if (FTransport.FTimerMs < 0) {
            FTimer.stop();
        } else {
            // The timer restarts at each sync, so only what remains is counted: set at 1000 for
            // 200 ms, it has 50 left at 1150. At 1300 the sum is -100 and becomes 0, which fires
            // at the loop's next turn.
            const qint64 due = FTransport.FTimerSetAt + FTransport.FTimerMs - monotonicMs();
            FTimer.start(static_cast<int>(std::max<qint64>(due, 0)));
        }
    }

private:
    struct Notifiers {
        std::unique_ptr<QSocketNotifier> read;
        std::unique_ptr<QSocketNotifier> write;
    };

    // A negative socket stands for the timer. The sync afterwards is needed even if libcurl called
    // nothing back, since act clears the timer on its own.
    void acted(int socket, int events) {
        FTransport.act(socket < 0 ? CURL_SOCKET_TIMEOUT : socket, events);
        if (FTransport.FTransferDone)
            FLoop.quit();
        else
            sync();
    }

    HttpsTransport& FTransport;
    QEventLoop FLoop;
    QTimer FTimer;
    std::map<int, Notifiers> FNotifiers;
    // Switched-off notifiers, kept until the wait itself is destroyed.
    std::vector<Notifiers> FRetired;
};

// The global setup must come before any handle; libcurl counts these calls, and the destructor
// makes the matching one.
HttpsTransport::HttpsTransport() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    makeHandles();
}

// Also called by trust to start afresh, so everything a new pair of handles needs has to be set
// from here.
void HttpsTransport::makeHandles() {
    FMulti = curl_multi_init();
    FEasy = curl_easy_init();
    curl_multi_setopt(FMulti, CURLMOPT_SOCKETFUNCTION, &HttpsTransport::onSocket);
    curl_multi_setopt(FMulti, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(FMulti, CURLMOPT_TIMERFUNCTION, &HttpsTransport::onTimer);
    curl_multi_setopt(FMulti, CURLMOPT_TIMERDATA, this);
    setFixedOptions();
}

// Authorities are compared by content: another object with the same PEM text and system file keeps
// the handles, and with them the kept connection.
void HttpsTransport::trust(const std::shared_ptr<const TrustedAuthorities>& authorities) {
    if (FAuthorities && FAuthorities->pem() == authorities->pem() &&
        FAuthorities->systemFile() == authorities->systemFile())
        return;
    // libcurl does not know the CA file's authorities (they are added to each TLS context
    // here): a connection or TLS session made under other ones is never used again.
    if (FAuthorities) {
        curl_easy_cleanup(FEasy);
        curl_multi_cleanup(FMulti);
        // Cleared only after the cleanup, which may itself call onSocket and onTimer. What they
        // recorded belongs to handles that are gone.
        FWatched.clear();
        FTimerMs = -1;
        FMayHaveKept = false;
        makeHandles();
    }
    FAuthorities = authorities;
}

void HttpsTransport::setUpTlsContext(void* sslContext) {
    auto* context = static_cast<SSL_CTX*>(sslContext);
    FAuthorities->addTo(context);
    // A renegotiation could present another certificate after the first was checked.
    SSL_CTX_set_options(context, SSL_OP_NO_RENEGOTIATION);
    // FTls is a member that attempt clears in place, so this pointer still holds for a kept
    // connection: a close that arrives during a later request is noted in that request's findings.
    SSL_CTX_set_ex_data(context, tlsFindingsIndex(), &FTls);
    SSL_CTX_set_verify(context, SSL_VERIFY_PEER, &checkChain);
    SSL_CTX_set_info_callback(context, &noteAlert);
}

HttpsTransport::~HttpsTransport() {
    // Closing the kept connection sends TLS's close first.
    curl_easy_cleanup(FEasy);
    curl_multi_cleanup(FMulti);
    curl_global_cleanup();
}

// `what` is the whole new wish for the socket, not an addition, so insert replaces the former
// value.
int HttpsTransport::onSocket(CURL*, int socket, int what, void* self, void*) {
    auto& transport = *static_cast<HttpsTransport*>(self);
    if (what == CURL_POLL_REMOVE)
        transport.FWatched.remove(socket);
    else
        transport.FWatched.insert(socket, what);
    if (transport.FWait)
        transport.FWait->sync();
    return 0;
}

// The moment is stored with the span, because the time left is worked out later, by run or by
// Wait::sync.
int HttpsTransport::onTimer(CURLM*, long timeoutMs, void* self) {
    auto& transport = *static_cast<HttpsTransport*>(self);
    transport.FTimerMs = timeoutMs;
    transport.FTimerSetAt = monotonicMs();
    if (transport.FWait)
        transport.FWait->sync();
    return 0;
}

// The one way into libcurl while a transfer runs. onSocket and onTimer may be called from within
// it, so the watched sockets and the timer can be different when it returns.
void HttpsTransport::act(int socket, int events) {
    // Cleared before the call: libcurl's timer fires once, and a new one may be set during the
    // call. Clearing afterwards would lose that one.
    if (socket == CURL_SOCKET_TIMEOUT)
        FTimerMs = -1;
    int running = 0;
    curl_multi_socket_action(FMulti, socket, events, &running);
    int left = 0;
    // The result is copied at once, as libcurl's message does not outlive the handle's removal
    // from the multi handle.
    while (CURLMsg* message = curl_multi_info_read(FMulti, &left)) {
        if (message->msg == CURLMSG_DONE && message->easy_handle == FEasy) {
            FTransferDone = true;
            FTransferResult = message->data.result;
        }
    }
}

// True when the transfer ended, well or badly, with its code in FTransferResult; false when the
// wait was given up.
bool HttpsTransport::run(Transfer&) {
    FTransferDone = false;
    // Nothing has a socket yet, so a timeout action is what sets the transfer going.
    act(CURL_SOCKET_TIMEOUT, 0);
    // Most answers come soon: they are waited for on the socket alone
    // (LocalWait::DirectWaitMs), without the event loop.
    const qint64 directUntil = monotonicMs() + LocalWait::DirectWaitMs;
    // The direct wait can watch one socket only. With none, or with several as when addresses are
    // tried side by side, the event loop takes over.
    while (!FTransferDone && FWatched.size() == 1 && !LocalWait::isAbandoned()) {
        const qint64 now = monotonicMs();
        // A timer that is due goes first; otherwise a quiet socket would hold up libcurl's own
        // steps.
        if (FTimerMs >= 0 && FTimerSetAt + FTimerMs <= now) {
            act(CURL_SOCKET_TIMEOUT, 0);
            continue;
        }
        const int what = FWatched.cbegin().value();
        // waitForSocket waits for one direction, so a wish for both is left to the event loop's
        // two notifiers.
        if (now >= directUntil || what == CURL_POLL_INOUT)
            break;
        // The wait ends at whichever comes first: with 40 ms left of the direct span and libcurl's
        // timer due in 15, it is 15 ms. If the socket stays quiet, the next turn finds the timer
        // due.
        qint64 waitMs = directUntil - now;
        if (FTimerMs >= 0)
            waitMs = std::min(waitMs, FTimerSetAt + FTimerMs - now);
        const int socket = FWatched.cbegin().key();
        const bool forWrite = what == CURL_POLL_OUT;
        if (LocalWait::waitForSocket(socket, forWrite, static_cast<int>(waitMs)))
            act(socket, forWrite ? CURL_CSELECT_OUT : CURL_CSELECT_IN);
    }
    if (FTransferDone)
        return true;
    Wait wait(*this);
    // Any result other than Finished gives false, which attempt reports as Abandoned.
    return wait.exec() == LocalWait::Result::Finished && FTransferDone;
}

void HttpsTransport::setFixedOptions() {
    CURL* easy = FEasy;
    // Redirects are not followed, as libcurl does so only when asked; an answer's Location is
    // passed to the caller.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    // Keeps libcurl from using signals, which would act on the whole process.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Counted in seconds: a connection idle for longer is closed and not used again.
    curl_easy_setopt(easy, CURLOPT_MAXAGE_CONN, static_cast<long>(MaxIdleSeconds));
    curl_easy_setopt(easy, CURLOPT_TCP_NODELAY, 1L);
    // The server and an HTTPS proxy have separate options in libcurl; the pairs give both the same
    // rules.
    for (const auto& [file, version] :
         {std::pair{CURLOPT_CAINFO, CURLOPT_SSLVERSION},
          std::pair{CURLOPT_PROXY_CAINFO, CURLOPT_PROXY_SSLVERSION}}) {
        // Unsets a bundle file that libcurl may have been built with, so its authorities do not
        // count.
        setText(easy, file, nullptr);
        // This is the lowest version allowed; TLS 1.3 is still used where both sides have it.
        curl_easy_setopt(easy, version, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    }
    curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, &setUpTls);
    curl_easy_setopt(easy, CURLOPT_SSL_CTX_DATA, this);
    // The proxy is chosen for each request: libcurl reads no variable of its own.
    setText(easy, CURLOPT_NOPROXY, "");
    // libcurl waits to see which methods the proxy offers and then picks one, which can cost an
    // extra round trip.
    curl_easy_setopt(easy, CURLOPT_PROXYAUTH, CURLAUTH_ANY);
    // Otherwise the proxy's reply to CONNECT would reach onHeader, count as the start of the
    // answer and prevent a retry.
    curl_easy_setopt(easy, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::onBody);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
    // The handle is new and holds neither text. Empty optionals differ from any value, so the next
    // configure sets both.
    FSystemFolder.reset();
    FProxyUrl.reset();
}

void HttpsTransport::configure(Transfer& transfer, const Request& request, int timeoutMs) {
    // The options that stay are set once for the handle (setFixedOptions); libcurl copies
    // each text it is given, so those that may change are set again only when they do.
    CURL* easy = FEasy;
    setText(easy, CURLOPT_URL, request.url.constData());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.error);
    // At least 1, because 0 would mean no limit at all to libcurl.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max(timeoutMs, 1)));

    // The system's authorities as OpenSSL finds them: its folder, looked up by hash as a
    // chain needs them; the CA file's and the file SSL_CERT_FILE names come with each TLS
    // context (TrustedAuthorities).
    const char* systemDir = std::getenv(X509_get_default_cert_dir_env());
    const QByteArray systemFolder(systemDir ? systemDir : X509_get_default_cert_dir());
    if (FSystemFolder != systemFolder) {
        setText(easy, CURLOPT_CAPATH, systemFolder.constData());
        setText(easy, CURLOPT_PROXY_CAPATH, systemFolder.constData());
        FSystemFolder = systemFolder;
    }
    if (FProxyUrl != request.proxy.url) {
        setText(easy, CURLOPT_PROXY, request.proxy.url.constData());
        FProxyUrl = request.proxy.url;
    }

    for (const QByteArray& line : request.headerLines)
        transfer.headers = curl_slist_append(transfer.headers, line.constData());
    // The handle keeps its options between requests: after a PUT, the custom verb must be taken
    // off or a GET would go out as PUT.
    if (request.isGet) {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        setText(easy, CURLOPT_CUSTOMREQUEST, nullptr);
    } else {
        // The body goes as it stands, without asking the server first whether it wants it.
        transfer.headers = curl_slist_append(transfer.headers, "Expect:");
        // The body is sent by libcurl's POST code with only the verb replaced.
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "PUT");
        // Without a size libcurl would measure the body up to its first zero byte.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(request.body.size()));
        // The body is not copied: the request must stay unchanged until the transfer is over.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers);

    transfer.maxBodyBytes = request.maxBodyBytes;
    // These point into this attempt's Transfer, so they are set anew each time, unlike the
    // callbacks themselves.
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
}

// Makes at most two attempts under one deadline and returns the result of the last.
HttpsTransport::Result HttpsTransport::exchange(const Request& request) {
    trust(request.authorities);
    FBusy = true;
    // With 30000 ms allowed and a first attempt that broke after 10000, the second gets the
    // remaining 20000.
    const QDeadlineTimer deadline(request.timeoutMs, Qt::PreciseTimer);
    for (bool retried = false;; retried = true) {
        bool began = false;
        bool newConnection = false;
        // Taken before the attempt, as FMayHaveKept is overwritten right after it.
        const bool mayHaveKept = FMayHaveKept;
        Result result =
            attempt(request, static_cast<int>(std::max<qint64>(deadline.remainingTime(), 1)), began,
                    newConnection);
        FMayHaveKept = result.outcome == Outcome::Answered;
        // The connection broke before the answer began (a kept one the server had closed, or
        // a reset): once more on a new one. libcurl itself tries a new connection once when a
        // kept one broke, so not again after that.
        const bool curlRetried = mayHaveKept && newConnection;
        // All must hold: the failure was a break, as describeFailure marks it, no byte of an
        // answer came, and time is left. Timeouts, refused certificates and oversized answers are
        // returned at once.
        if (!retried && !curlRetried && result.outcome == Outcome::Failed && !began &&
            FBrokeAfterConnecting && !deadline.hasExpired())
            continue;
        FBusy = false;
        return result;
    }
}

HttpsTransport::Result HttpsTransport::attempt(const Request& request, int timeoutMs,
                                               bool& answerBegan, bool& newConnection) {
    Transfer transfer;
    // Cleared in place, not replaced by another object, since TLS contexts hold its address.
    FTls = {};
    FBrokeAfterConnecting = false;
    configure(transfer, request, timeoutMs);
    curl_multi_add_handle(FMulti, FEasy);
    const bool finished = run(transfer);
    // A transfer taken off before its end takes its connection with it.
    curl_multi_remove_handle(FMulti, FEasy);
    // Keeps the next run from starting with sockets of this transfer.
    FWatched.clear();
    answerBegan = transfer.began;

    Result result;
    // No result code exists here, so nothing is read from the handle.
    if (!finished) {
        result.outcome = Outcome::Abandoned;
        return result;
    }
    long connects = 0;
    curl_easy_getinfo(FEasy, CURLINFO_NUM_CONNECTS, &connects);
    // Zero connects means that a kept connection carried the request.
    newConnection = connects > 0;
    const auto code = static_cast<CURLcode>(FTransferResult);
    long status = 0;
    curl_easy_getinfo(FEasy, CURLINFO_RESPONSE_CODE, &status);
    // An answer that runs to the end of the connection is whole only when the server ended it
    // with TLS's close: a connection that just ends may have been cut.
    const bool hasBody = status >= 200 && status != 204 && status != 304;
    // Covers a 200 with neither Content-Length nor chunks, which libcurl takes for complete at any
    // end of the connection. FBrokeAfterConnecting stays false, so it is not tried again.
    if (code == CURLE_OK && hasBody && !transfer.framed && !FTls.closedByServer) {
        result.outcome = Outcome::Failed;
        result.failure = tr("the server closed the connection before the answer was "
                            "complete (without TLS's close)");
        result.cause =
            CauseText::dashboardConnection(CauseText::ConnectionFailure::CutShort, request.host,
                                           request.port, request.proxy.proxy);
        return result;
    }
    if (code == CURLE_OK) {
        result.outcome = Outcome::Answered;
        result.status = static_cast<int>(status);
        result.contentType = std::move(transfer.contentType);
        result.location = std::move(transfer.location);
        result.setCookies = std::move(transfer.setCookies);
        result.body = std::move(transfer.body);
        return result;
    }
    // Has to come before the code is judged: a callback's stop shows up as a write error and would
    // end in describeFailure's default case.
    if (transfer.tooLarge) {
        result.outcome = Outcome::TooLarge;
        result.headerTooLarge = transfer.headerTooLarge;
        return result;
    }
    if (code == CURLE_OPERATION_TIMEDOUT) {
        result.outcome = Outcome::TimedOut;
        return result;
    }
    result.outcome = Outcome::Failed;
    // Besides the texts, this sets FBrokeAfterConnecting, which exchange reads to decide on a
    // second attempt.
    describeFailure(result, code, request, transfer);
    return result;
}

// Fills `failure` with the short reason, `cause` with the wording for a person and, where it
// applies, `failed` with the side at fault. The proxy's refusal is looked at first, then libcurl's
// code.
void HttpsTransport::describeFailure(Result& result, int curlCode, const Request& request,
                                     const Transfer& transfer) {
    using CauseText::ConnectionFailure;
    using CauseText::ProxyFailure;
    const auto code = static_cast<CURLcode>(curlCode);
    const QString& host = request.host;
    const quint16 port = request.port;
    const std::optional<CauseText::Proxy>& proxy = request.proxy.proxy;
    const QString message = curlMessage(transfer.error, code);
    // Only for values that libcurl gives as a long; other kinds would need another type here.
    const auto info = [this](CURLINFO name) {
        long value = 0;
        curl_easy_getinfo(FEasy, name, &value);
        return value;
    };
    const auto connection = [&](ConnectionFailure failure, const QString& detail = {}) {
        return CauseText::dashboardConnection(failure, host, port, proxy, detail);
    };
    // Marks the failure as the proxy's besides wording it. It reads `*proxy`, so a proxy must be
    // set.
    const auto ofProxy = [&](ProxyFailure failure) {
        result.failed = Result::Failed::Proxy;
        return CauseText::proxy(failure, *proxy, host, port);
    };
    // Stands for the cases below that give no text of their own.
    result.failure = message;
    // The proxy answered the request for a tunnel with a refusal.
    if (const long status = info(CURLINFO_HTTP_CONNECTCODE); proxy && status / 100 > 2) {
        // Reached from 300 up: 407 / 100 is 4, while 200 / 100 is 2, and 0 means there was no
        // reply to CONNECT. Judged before the code, which could otherwise put the blame on the
        // server; returning here also rules out a second attempt.
        result.failure = tr("the proxy server failed (%1)").arg(message);
        switch (status) {
        case 407:
            result.cause = ofProxy(ProxyFailure::NeedsPassword);
            return;
        case 403:
        case 405:
            result.cause = ofProxy(ProxyFailure::RefusesPort);
            return;
        // The proxy is working but did not find the host, so the cause speaks of the host and the
        // failure is not marked as the proxy's.
        case 404:
            result.cause = connection(ConnectionFailure::HostNotFound);
            return;
        default:
            result.cause = ofProxy(ProxyFailure::Failed);
            return;
        }
    }
    switch (code) {
    case CURLE_COULDNT_RESOLVE_PROXY:
        result.failure = tr("the proxy server failed (%1)").arg(message);
        result.cause =
            proxy ? ofProxy(ProxyFailure::NotFound) : connection(ConnectionFailure::Other, message);
        return;
    case CURLE_COULDNT_RESOLVE_HOST:
        result.failure = tr("the host was not found");
        result.cause = connection(ConnectionFailure::HostNotFound);
        return;
    case CURLE_PROXY:
        result.failure = tr("the proxy server failed (%1)").arg(message);
        // The codes tell what the proxy reported about the host, worded as a failure of the
        // connection, from trouble with the proxy itself, which goes through ofProxy.
        switch (info(CURLINFO_PROXY_ERROR)) {
        case CURLPX_REPLY_CONNECTION_REFUSED:
            result.cause = connection(ConnectionFailure::Refused);
            return;
        case CURLPX_RESOLVE_HOST:
        case CURLPX_REPLY_HOST_UNREACHABLE:
            result.cause = connection(ConnectionFailure::HostNotFound);
            return;
        case CURLPX_REPLY_NETWORK_UNREACHABLE:
            result.cause = connection(ConnectionFailure::NoNetwork);
            return;
        case CURLPX_REPLY_NOT_ALLOWED:
            result.cause = ofProxy(ProxyFailure::RefusesPort);
            return;
        case CURLPX_USER_REJECTED:
        case CURLPX_NO_AUTH:
        case CURLPX_LONG_USER:
        case CURLPX_LONG_PASSWD:
        case CURLPX_SEND_AUTH:
        case CURLPX_RECV_AUTH:
            result.cause = ofProxy(ProxyFailure::NeedsPassword);
            return;
        case CURLPX_CLOSED:
            result.cause = ofProxy(ProxyFailure::Closed);
            return;
        default:
            result.cause = ofProxy(ProxyFailure::Failed);
            return;
        }
    case CURLE_COULDNT_CONNECT: {
        // The system's own error from the last failed connect. With a proxy set, it is the proxy
        // that could not be reached, not the host.
        const long error = info(CURLINFO_OS_ERRNO);
        if (proxy) {
            result.failure = tr("the proxy server failed (%1)").arg(message);
            result.cause = ofProxy(error == ETIMEDOUT      ? ProxyFailure::TimedOut
                                   : error == ECONNREFUSED ? ProxyFailure::Refused
                                                           : ProxyFailure::Closed);
            return;
        }
        if (error == ENETUNREACH || error == EHOSTUNREACH) {
            result.failure = tr("the network is not available");
            result.cause = connection(ConnectionFailure::NoNetwork);
        } else {
            result.failure = tr("the connection was refused");
            result.cause = connection(ConnectionFailure::Refused);
        }
        return;
    }
    case CURLE_PEER_FAILED_VERIFICATION:
        result.failure = tr("the secure connection could not be established (%1)").arg(message);
        result.failed = Result::Failed::Certificate;
        // Both certificates fail with the same libcurl code; the proxy's own verify result tells
        // whose it was and replaces the mark set above.
        if (proxy && info(CURLINFO_PROXY_SSL_VERIFYRESULT) != X509_V_OK) {
            result.failed = Result::Failed::Proxy;
            result.cause = CauseText::proxyNotTrusted(
                *proxy, QString::fromUtf8(X509_verify_cert_error_string(
                            static_cast<int>(info(CURLINFO_PROXY_SSL_VERIFYRESULT)))));
            return;
        }
        // Relies on what checkChain noted during this attempt.
        result.cause = chainRefusal(FTls, host, port, proxy);
        return;
    // The handshake itself failed, with no verdict on a certificate, so libcurl's message is
    // passed on as the detail.
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_USE_SSL_FAILED:
        result.failure = tr("the secure connection could not be established (%1)").arg(message);
        result.cause = CauseText::dashboardConnection(ConnectionFailure::Tls, host, port, proxy,
                                                      message, CauseText::TlsProblem::Handshake);
        return;
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
        // Set nowhere else: these codes mean that a connection was made and then broke, the one
        // kind of failure worth a new connection.
        FBrokeAfterConnecting = true;
        if (transfer.began) {
            result.failure = tr("the server closed the connection before the answer "
                                "was complete (%1)")
                                 .arg(message);
            result.cause = connection(ConnectionFailure::CutShort);
        } else {
            result.failure = tr("the server closed the connection (%1)").arg(message);
            result.cause = connection(ConnectionFailure::Closed);
        }
        return;
    case CURLE_WEIRD_SERVER_REPLY:
    // libcurl also gives this code when the answer has no HTTP status line, which it would have to
    // read as HTTP/0.9.
    case CURLE_UNSUPPORTED_PROTOCOL:
        result.failure = tr("the answer is not valid HTTP (%1)").arg(message);
        result.failed = Result::Failed::Answer;
        result.cause = connection(ConnectionFailure::NotHttp);
        return;
    default:
        result.cause = connection(ConnectionFailure::Other, message);
        return;
    }
}
