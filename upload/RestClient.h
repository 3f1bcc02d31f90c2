#pragma once

#include "Exception.h"
#include "ProxyChoice.h"
#include "RestRequest.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

class HttpsTransport;
class TrustedAuthorities;
class QNetworkCookieJar;

// A request that never got an HTTP answer: no connection, time-out, failed TLS handshake,
// a refused redirect or an answer too large to read. The message names the host and the
// resource, never the query or a body.
class ERestTransportError : public Exception {
public:
    // What stood in the way, for those who sort failures (monitoring).
    enum class Kind {
        Connection,  // no connection, or it broke; a time-out
        Certificate, // the service's certificate was not accepted
        Proxy,       // the proxy, or its setting, failed
        Answer,      // an answer the client does not take: too large, redirected elsewhere
        Settings,    // the CA file or the address cannot be used
        Stopped,     // the upload was stopped while waiting
    };

    explicit ERestTransportError(const QString& sMessage, const QString& sCause = QString(),
                                 Kind kind = Kind::Connection)
        : Exception(sMessage, sCause), FKind(kind) {}

    Kind kind() const { return FKind; }

private:
    Kind FKind;
};

// A synchronous HTTPS client for the dashboard service over one kept-alive connection
// (HttpsTransport, on libcurl). Each call waits for the
// answer in a local event loop (LocalWait), so windows keep painting and a stop abandons the
// wait. Only HTTPS addresses are used; redirects are followed only to the same
// scheme, host and port; cookies are kept for the client's later requests; certificates are
// checked against the system store plus an optional extra CA file.
class RestClient {
public:
    static constexpr int DefaultTimeoutMs = 30000;
    static constexpr qsizetype MaxBodyBytes = 8 * 1024 * 1024;
    static constexpr int MaxRedirects = 50;

    RestClient();
    ~RestClient();
    RestClient(const RestClient&) = delete;
    RestClient& operator=(const RestClient&) = delete;

    // The connection this client sends over: its own, unless it was given one to share (the
    // upload service keeps one across its cycles).
    void setTransport(std::shared_ptr<HttpsTransport> transport) {
        FTransport = std::move(transport);
    }

    const QString& baseUrl() const { return FBaseUrl; }
    void setBaseUrl(const QString& url);

    // A PEM bundle of extra trusted CA certificates; empty for the system store alone. The
    // file is read once, at the first HTTPS request after the path was set.
    const QString& caFile() const { return FCAFile; }
    void setCAFile(const QString& path);

    // Longest time for a whole exchange: connecting, TLS, sending and the whole answer.
    int timeoutMs() const { return FTimeoutMs; }
    void setTimeoutMs(int milliseconds) { FTimeoutMs = milliseconds; }

    // Any HTTP status comes back as a response; raises ERestTransportError otherwise.
    RestResponse execute(const RestRequest& request);

    // Sees every request as it is sent: method, URL, the headers set here and the body; for
    // measurements that replay a cycle's work. Empty by default.
    using RawHeaders = QList<std::pair<QByteArray, QByteArray>>;
    using RequestObserver = std::function<void(const QByteArray& method, const QUrl& url,
                                               const RawHeaders& headers, const QByteArray& body)>;
    static void setRequestObserver(RequestObserver observer);

private:
    // One answer as it came, before redirects are followed and the body is decoded.
    struct Answer {
        int status = 0;
        QByteArray contentType;
        QUrl location;
        QByteArray body;
    };

    // A request's address, checked, and how messages name the request.
    struct Address {
        QUrl url;
        QString target;
    };
    Address addressOf(const RestRequest& request, bool isGet);

    // The authorities trusted beside the system's folder: the CA file's, read at the first
    // request.
    const std::shared_ptr<const TrustedAuthorities>& authorities();
    // The proxy for requests to the host and port of `url`, chosen at the first of them: the
    // desktop's settings take a look at files each time they are asked.
    const ProxyChoice& proxyFor(const QUrl& url);
    // Sends one request and waits for its answer; raises ERestTransportError without one.
    Answer send(const QUrl& url, bool isGet, const QByteArray& payload, const QString& target);

    // The Cookie header for an address: the jar's answer, kept until an answer sets a cookie
    // (taken, replaced or deleted) or one of the cookies in it expires. Asking the jar takes
    // some work, request after request to the same few addresses.
    QByteArray cookieHeader(const QUrl& url);

    std::unique_ptr<QNetworkCookieJar> FCookies;
    bool FCookiesTaken = false; // whether the jar ever took a cookie
    struct KnownCookies {
        QByteArray header;
        QDateTime expires; // the first of its cookies to expire; invalid if none does
    };
    // By scheme, host and path: what the jar matches cookies by.
    QHash<QString, KnownCookies> FKnownCookies;
    // The kept connection; made at the first request unless one was given.
    std::shared_ptr<HttpsTransport> FTransport;
    QString FBaseUrl;
    QString FCAFile;
    // The proxy chosen for a host and port ("host:port").
    std::optional<std::pair<QString, ProxyChoice>> FProxy;
    // Read from the CA file at the first HTTPS request; dropped when the path changes.
    std::shared_ptr<const TrustedAuthorities> FAuthorities;
    int FTimeoutMs = DefaultTimeoutMs;
    // Addresses without a query (the uploads'), which repeat request after request, checked
    // once, by resource, for the base address they were made from; an address with a query
    // carries the upload password and is never kept.
    QHash<QString, Address> FKnownAddresses;
};
