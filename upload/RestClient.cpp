#include "RestClient.h"

#include "CauseText.h"
#include "HttpsTransport.h"
#include "RestUrl.h"
#include "SecureWipe.h"
#include "TrustedAuthorities.h"
#include "WorkMeter.h"

#include <QCoreApplication>
#include <QFile>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QScopeGuard>
#include <QStringDecoder>
#include <QUrl>
#include <cerrno>
#include <iconv.h>

namespace {

constexpr char AcceptHeader[] = "application/json, text/plain; q=0.9, text/html;q=0.8,";
constexpr char AcceptCharsetHeader[] = "UTF-8, *;q=0.8";
// Enough for every resource of the dashboard service on one address or two.
constexpr qsizetype MaxKnownAddresses = 16;

// The headers every request carries, besides Host, Cookie and Content-Length.
const RestClient::RawHeaders& requestHeaders(bool isGet) {
    static const RestClient::RawHeaders get{{"Accept", AcceptHeader},
                                            {"Accept-Charset", AcceptCharsetHeader}};
    static const RestClient::RawHeaders put = [] {
        RestClient::RawHeaders headers = get;
        headers.emplace_back("Content-Type", "application/json");
        return headers;
    }();
    return isGet ? get : put;
}

RestClient::RequestObserver& requestObserver() {
    static RestClient::RequestObserver observer;
    return observer;
}

// The charset parameter of a Content-Type, read in place: almost every answer has the same
// short one or none.
QByteArrayView charsetOf(QByteArrayView contentType) {
    constexpr QByteArrayView Charset("charset=");
    while (!contentType.isEmpty()) {
        const qsizetype end = contentType.indexOf(';');
        const QByteArrayView item = (end < 0 ? contentType : contentType.first(end)).trimmed();
        contentType = end < 0 ? QByteArrayView() : contentType.sliced(end + 1);
        if (item.size() >= Charset.size() &&
            qstrnicmp(item.data(), Charset.data(), static_cast<size_t>(Charset.size())) == 0) {
            QByteArrayView name = item.sliced(Charset.size()).trimmed();
            if (name.size() >= 2 && name.startsWith('"') && name.endsWith('"'))
                name = name.sliced(1, name.size() - 2);
            return name;
        }
    }
    return {};
}

// Character sets Qt does not know itself (windows-1252 and the like) go through iconv.
bool decodeWithIconv(const QByteArray& body, const QByteArray& charset, QString& text) {
    iconv_t converter = iconv_open("UTF-8", charset.constData());
    if (converter == reinterpret_cast<iconv_t>(-1))
        return false;
    QByteArray input = body;
    QByteArray output(input.size() * 4 + 16, Qt::Uninitialized);
    char* in = input.data();
    size_t inLeft = static_cast<size_t>(input.size());
    char* out = output.data();
    size_t outLeft = static_cast<size_t>(output.size());
    bool ok = true;
    while (inLeft > 0 && ok) {
        if (iconv(converter, &in, &inLeft, &out, &outLeft) != static_cast<size_t>(-1))
            continue;
        if (errno == EILSEQ || errno == EINVAL) {
            // An unconvertible byte becomes U+FFFD, as Qt's own decoders do.
            if (outLeft < 3) {
                ok = false;
                break;
            }
            const char replacement[] = "\xEF\xBF\xBD";
            std::copy(replacement, replacement + 3, out);
            out += 3;
            outLeft -= 3;
            ++in;
            --inLeft;
        } else {
            ok = false;
        }
    }
    iconv_close(converter);
    if (ok)
        text = QString::fromUtf8(output.constData(), out - output.constData());
    return ok;
}

QString decodeBody(const QByteArray& body, const QByteArray& contentType) {
    const QByteArrayView charsetView = charsetOf(contentType);
    if (charsetView.isEmpty())
        return QString::fromUtf8(body);
    // The decoders take a NUL-terminated name.
    const QByteArray charset = charsetView.toByteArray();
    QStringDecoder decoder(charset.constData());
    if (decoder.isValid())
        return decoder.decode(body);
    QString text;
    if (decodeWithIconv(body, charset, text))
        return text;
    return QString::fromUtf8(body);
}

// "8 MiB", "64 KiB", "1000 bytes": a limit as a person reads it.
QString sizeText(qsizetype bytes) {
    constexpr qsizetype KiB = 1024;
    if (bytes % (KiB * KiB) == 0)
        return QCoreApplication::translate("RestClient", "%1 MiB").arg(bytes / (KiB * KiB));
    if (bytes % KiB == 0)
        return QCoreApplication::translate("RestClient", "%1 KiB").arg(bytes / KiB);
    return QCoreApplication::translate("RestClient", "%1 bytes").arg(bytes);
}

ERestTransportError tooLargeError(const QString& target, bool headerTooLarge) {
    const QString limit =
        sizeText(headerTooLarge ? HttpsTransport::MaxHeaderBytes : RestClient::MaxBodyBytes);
    const QString cause = CauseText::answerTooLarge(headerTooLarge, limit);
    if (headerTooLarge)
        return ERestTransportError(
            QCoreApplication::translate(
                "RestClient", "The headers of the dashboard service's answer to the request %1 are "
                              "larger than %2.")
                .arg(target, limit),
            cause, ERestTransportError::Kind::Answer);
    return ERestTransportError(
        QCoreApplication::translate(
            "RestClient", "The answer of the dashboard service to the request %1 is larger than "
                          "%2.")
            .arg(target, limit),
        cause, ERestTransportError::Kind::Answer);
}

// Where a request may be redirected: to the same scheme, host and port only, so that the
// password in a query or body never reaches another server.
bool sameOrigin(const QUrl& from, const QUrl& to) {
    const auto defaultPort = [](const QUrl& url) {
        return url.scheme() == QLatin1String("https") ? 443 : 80;
    };
    return from.scheme() == to.scheme() && from.host() == to.host() &&
           from.port(defaultPort(from)) == to.port(defaultPort(to));
}

bool isRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

} // namespace

RestClient::RestClient() : FCookies(std::make_unique<QNetworkCookieJar>()) {}

RestClient::~RestClient() = default;

void RestClient::setRequestObserver(RequestObserver observer) {
    requestObserver() = std::move(observer);
}

void RestClient::setBaseUrl(const QString& url) {
    if (url != FBaseUrl)
        FKnownAddresses.clear();
    FBaseUrl = url;
}

void RestClient::setCAFile(const QString& path) {
    if (path != FCAFile)
        FAuthorities.reset();
    FCAFile = path;
}

const std::shared_ptr<const TrustedAuthorities>& RestClient::authorities() {
    if (!FAuthorities) {
        QByteArray bundle;
        if (!FCAFile.isEmpty()) {
            QFile file(FCAFile);
            if (file.open(QIODevice::ReadOnly))
                bundle = file.readAll();
        }
        std::shared_ptr<const TrustedAuthorities> authorities = TrustedAuthorities::of(bundle);
        if (!FCAFile.isEmpty() && authorities->empty())
            throw ERestTransportError(
                QCoreApplication::translate("RestClient",
                                            "The CA file \"%1\" holds no readable certificate.")
                    .arg(FCAFile),
                CauseText::caFileUnreadable(FCAFile), ERestTransportError::Kind::Settings);
        FAuthorities = std::move(authorities);
    }
    return FAuthorities;
}

const ProxyChoice& RestClient::proxyFor(const QUrl& url) {
    const QString origin = url.host() + u':' + QString::number(url.port(443));
    if (!FProxy || FProxy->first != origin)
        FProxy.emplace(origin, chooseProxy(url));
    return FProxy->second;
}

RestClient::Address RestClient::addressOf(const RestRequest& request, bool isGet) {
    const bool withQuery = isGet && !request.parameters().isEmpty();
    if (!withQuery) {
        const auto known = FKnownAddresses.constFind(request.resource());
        if (known != FKnownAddresses.constEnd())
            return *known;
    }
    QByteArray encodedUrl =
        buildRequestUrl(FBaseUrl, request.resource(),
                        withQuery ? request.parameters() : QList<RestRequest::Parameter>{});
    const QUrl url = QUrl::fromEncoded(encodedUrl, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        throw ERestTransportError(
            QCoreApplication::translate("RestClient",
                                        "The dashboard service address \"%1\" is not a valid URL.")
                .arg(QUrl(FBaseUrl).toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery)),
            QString(), ERestTransportError::Kind::Settings);
    // The password travels in the query or the body: never without TLS.
    const QString addressProblem = dashboardAddressProblem(FBaseUrl);
    if (!addressProblem.isEmpty())
        throw ERestTransportError(addressProblem, QString(), ERestTransportError::Kind::Settings);
    Address address{url, QCoreApplication::translate("RestClient", "%1 at %2:%3")
                             .arg(request.resource(), url.host())
                             .arg(url.port(443))};
    if (withQuery) {
        // The query carries the upload password.
        wipeBytes(encodedUrl);
    } else {
        if (FKnownAddresses.size() >= MaxKnownAddresses)
            FKnownAddresses.clear();
        FKnownAddresses.insert(request.resource(), address);
    }
    return address;
}

RestResponse RestClient::execute(const RestRequest& request) {
    const bool isGet = request.method() == RestMethod::Get;
    const Address address = addressOf(request, isGet);
    const QUrl& url = address.url;
    const QString& target = address.target;

    // Redirects are followed here rather than by the network layer, so that each target is
    // checked before anything is sent to it: only the same scheme, host and port are taken.
    QUrl current = url;
    bool sendAsGet = isGet;
    QByteArray body = isGet ? QByteArray() : request.body();
    for (int redirects = 0;; ++redirects) {
        Answer answer = send(current, sendAsGet, body, target);
        if (!isRedirect(answer.status) || answer.location.isEmpty()) {
            RestResponse response;
            response.statusCode = answer.status;
            response.contentType = answer.contentType;
            response.content = decodeBody(answer.body, answer.contentType);
            return response;
        }
        const QUrl next = current.resolved(answer.location);
        if (!sameOrigin(url, next)) {
            const QString otherServer = next.toString(QUrl::RemoveUserInfo | QUrl::RemovePath |
                                                      QUrl::RemoveQuery | QUrl::RemoveFragment);
            throw ERestTransportError(
                QCoreApplication::translate(
                    "RestClient", "The request %1 was redirected to another server, %2; the "
                                  "redirect was refused.")
                    .arg(target, otherServer),
                CauseText::redirectRefused(otherServer), ERestTransportError::Kind::Answer);
        }
        if (redirects >= MaxRedirects)
            throw ERestTransportError(
                QCoreApplication::translate("RestClient",
                                            "The request %1 failed: too many redirects.")
                    .arg(target),
                CauseText::tooManyRedirects(), ERestTransportError::Kind::Answer);
        // "See other" asks for the new address to be read; every other redirect repeats
        // the request as it was.
        if (answer.status == 303) {
            sendAsGet = true;
            body.clear();
        }
        current = next;
    }
}

QByteArray RestClient::cookieHeader(const QUrl& url) {
    // A jar that never took a cookie has none.
    if (!FCookiesTaken)
        return {};
    const QString key = url.scheme() + QLatin1String("://") + url.host() + url.path();
    const auto known = FKnownCookies.constFind(key);
    if (known != FKnownCookies.constEnd() &&
        (!known->expires.isValid() || known->expires > QDateTime::currentDateTimeUtc()))
        return known->header;
    KnownCookies cookies;
    QByteArrayList pairs;
    for (const QNetworkCookie& cookie : FCookies->cookiesForUrl(url)) {
        pairs.append(cookie.toRawForm(QNetworkCookie::NameAndValueOnly));
        if (!cookie.isSessionCookie() &&
            (!cookies.expires.isValid() || cookie.expirationDate() < cookies.expires))
            cookies.expires = cookie.expirationDate();
    }
    cookies.header = pairs.join("; ");
    if (FKnownCookies.size() >= MaxKnownAddresses)
        FKnownCookies.clear();
    FKnownCookies.insert(key, cookies);
    return cookies.header;
}

RestClient::Answer RestClient::send(const QUrl& url, bool isGet, const QByteArray& payload,
                                    const QString& target) {
    const RawHeaders& headers = requestHeaders(isGet);
    if (requestObserver())
        requestObserver()(isGet ? "GET" : "PUT", url, headers, payload);

    HttpsTransport::Request request;
    // The query of a GET carries the upload password: the copies made here are wiped.
    request.url = url.toEncoded();
    request.host = url.host();
    request.port = static_cast<quint16>(url.port(443));
    request.isGet = isGet;
    for (const auto& [name, value] : headers)
        request.headerLines.append(name + ": " + value);
    if (const QByteArray cookies = cookieHeader(url); !cookies.isEmpty())
        request.headerLines.append("Cookie: " + cookies);
    request.body = payload;
    request.authorities = authorities();
    request.proxy = proxyFor(url);
    request.maxBodyBytes = MaxBodyBytes;
    request.timeoutMs = FTimeoutMs;
    const auto wipeRequest = qScopeGuard([&request] {
        wipeBytes(request.url);
        for (QByteArray& line : request.headerLines)
            wipeBytes(line);
    });
    if (!request.proxy.unusable.isEmpty())
        throw ERestTransportError(
            QCoreApplication::translate(
                "RestClient", "The request %1 was not sent: the proxy setting cannot be used.")
                .arg(target),
            request.proxy.unusable, ERestTransportError::Kind::Proxy);

    if (!FTransport)
        FTransport = std::make_shared<HttpsTransport>();
    // A request made while another one on the same connection waits for its answer (from a
    // window's event) goes over a connection of its own.
    const std::shared_ptr<HttpsTransport> transport =
        FTransport->busy() ? std::make_shared<HttpsTransport>() : FTransport;
    const HttpsTransport::Result result = [&] {
        const WorkMeter meter(WorkKind::HTTPWait);
        return transport->exchange(request);
    }();

    switch (result.outcome) {
    case HttpsTransport::Outcome::TimedOut:
        throw ERestTransportError(
            QCoreApplication::translate(
                "RestClient", "The dashboard service did not answer the request %1 within %2 s.")
                .arg(target)
                .arg(FTimeoutMs / 1000.0),
            CauseText::dashboardTimedOut(request.host, request.port, FTimeoutMs / 1000.0));
    case HttpsTransport::Outcome::Abandoned:
        throw ERestTransportError(
            QCoreApplication::translate("RestClient",
                                        "The request %1 was abandoned: the upload was stopped.")
                .arg(target),
            CauseText::stoppedWhileWaiting(), ERestTransportError::Kind::Stopped);
    case HttpsTransport::Outcome::TooLarge:
        throw tooLargeError(target, result.headerTooLarge);
    case HttpsTransport::Outcome::Failed: {
        using Failed = HttpsTransport::Result::Failed;
        using Kind = ERestTransportError::Kind;
        const Kind kind = result.failed == Failed::Certificate ? Kind::Certificate
                          : result.failed == Failed::Proxy     ? Kind::Proxy
                          : result.failed == Failed::Answer    ? Kind::Answer
                                                               : Kind::Connection;
        throw ERestTransportError(
            QCoreApplication::translate("RestClient", "The request %1 failed: %2.")
                .arg(target, result.failure),
            result.cause, kind);
    }
    case HttpsTransport::Outcome::Answered:
        break;
    }
    // Any Set-Cookie may change what the jar holds: a cookie taken, replaced or deleted (one
    // that comes already expired).
    for (const QByteArray& setCookie : result.setCookies) {
        FCookiesTaken |= FCookies->setCookiesFromUrl(QNetworkCookie::parseCookies(setCookie), url);
        FKnownCookies.clear();
    }
    Answer answer;
    answer.status = result.status;
    answer.contentType = result.contentType;
    if (isRedirect(answer.status))
        answer.location = QUrl::fromEncoded(result.location);
    answer.body = result.body;
    return answer;
}
