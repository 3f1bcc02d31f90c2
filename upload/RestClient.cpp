#include "RestClient.h"

#include "RestUrl.h"
#include "SecureWipe.h"
#include "WorkMeter.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslError>
#include <QStringDecoder>
#include <QTimer>
#include <QUrl>
#include <cerrno>
#include <iconv.h>

namespace {

constexpr char AcceptHeader[] = "application/json, text/plain; q=0.9, text/html;q=0.8,";
constexpr char AcceptCharsetHeader[] = "UTF-8, *;q=0.8";

RestClient::RequestObserver& requestObserver() {
    static RestClient::RequestObserver observer;
    return observer;
}

QByteArray charsetOf(const QByteArray& contentType) {
    for (const QByteArray& part : contentType.split(';')) {
        const QByteArray item = part.trimmed();
        if (item.toLower().startsWith("charset=")) {
            QByteArray name = item.mid(8).trimmed();
            if (name.size() >= 2 && name.startsWith('"') && name.endsWith('"'))
                name = name.mid(1, name.size() - 2);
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
    const QByteArray charset = charsetOf(contentType);
    if (charset.isEmpty())
        return QString::fromUtf8(body);
    QStringDecoder decoder(charset.constData());
    if (decoder.isValid())
        return decoder.decode(body);
    QString text;
    if (decodeWithIconv(body, charset, text))
        return text;
    return QString::fromUtf8(body);
}

QString describeFailure(QNetworkReply::NetworkError error) {
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
        return QStringLiteral("the connection was refused");
    case QNetworkReply::RemoteHostClosedError:
        return QStringLiteral("the server closed the connection");
    case QNetworkReply::HostNotFoundError:
        return QStringLiteral("the host was not found");
    case QNetworkReply::TimeoutError:
        return QStringLiteral("the connection timed out");
    case QNetworkReply::SslHandshakeFailedError:
        return QStringLiteral("the secure connection could not be established");
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
        return QStringLiteral("the network is not available");
    case QNetworkReply::TooManyRedirectsError:
        return QStringLiteral("too many redirects");
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
        return QStringLiteral("the proxy server failed");
    case QNetworkReply::ProtocolUnknownError:
        return QStringLiteral("the address does not use HTTP or HTTPS");
    default:
        return QStringLiteral("network error %1").arg(static_cast<int>(error));
    }
}

ERestTransportError tooLargeError(const QString& target) {
    return ERestTransportError(
        QStringLiteral("The answer of the dashboard service to the request %1 is larger than "
                       "%2 bytes.")
            .arg(target)
            .arg(RestClient::MaxBodyBytes));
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

RestClient::RestClient() : FNetwork(std::make_unique<QNetworkAccessManager>()) {
    QNetworkProxyFactory::setUseSystemConfiguration(true);
    FNetwork->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

RestClient::~RestClient() = default;

void RestClient::setRequestObserver(RequestObserver observer) {
    requestObserver() = std::move(observer);
}

void RestClient::setCAFile(const QString& path) {
    if (path != FCAFile)
        FSslConfiguration.reset();
    FCAFile = path;
}

const QSslConfiguration& RestClient::sslConfiguration() {
    if (FSslConfiguration)
        return *FSslConfiguration;
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!FCAFile.isEmpty()) {
        const QList<QSslCertificate> extra = QSslCertificate::fromPath(FCAFile, QSsl::Pem);
        if (extra.isEmpty())
            throw ERestTransportError(
                QStringLiteral("The CA file \"%1\" holds no readable certificate.").arg(FCAFile));
        // Setting the list replaces the system store, so it is taken in explicitly. Reading
        // the store parses every certificate in it, so that is done once per process.
        static const QList<QSslCertificate> systemCertificates =
            QSslConfiguration::systemCaCertificates();
        configuration.setCaCertificates(systemCertificates + extra);
    }
    FSslConfiguration = std::move(configuration);
    return *FSslConfiguration;
}

RestResponse RestClient::execute(const RestRequest& request) {
    const bool isGet = request.method() == RestMethod::Get;
    QByteArray encodedUrl =
        buildRequestUrl(FBaseUrl, request.resource(),
                        isGet ? request.parameters() : QList<RestRequest::Parameter>{});
    const QUrl url = QUrl::fromEncoded(encodedUrl, QUrl::StrictMode);
    // The query of a GET carries the upload password.
    wipeBytes(encodedUrl);
    if (!url.isValid() || url.host().isEmpty())
        throw ERestTransportError(
            QStringLiteral("The dashboard service address \"%1\" is not a valid URL.")
                .arg(QUrl(FBaseUrl).toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery)));
    // The password travels in the query or the body: never without TLS.
    const QString addressProblem = dashboardAddressProblem(FBaseUrl);
    if (!addressProblem.isEmpty())
        throw ERestTransportError(addressProblem);
    const QString target =
        QStringLiteral("%1 at %2:%3").arg(request.resource(), url.host()).arg(url.port(443));

    // Redirects are followed here rather than by the network layer, so that each target is
    // checked before anything is sent to it: only the same scheme, host and port are taken.
    QUrl current = url;
    bool sendAsGet = isGet;
    QByteArray body = isGet ? QByteArray() : request.body();
    for (int redirects = 0;; ++redirects) {
        Answer answer = send(current, sendAsGet, body, target);
        if (!isRedirect(answer.status) || answer.location.isEmpty()) {
            if (answer.body.size() > MaxBodyBytes)
                throw tooLargeError(target);
            RestResponse response;
            response.statusCode = answer.status;
            response.contentType = answer.contentType;
            response.content = decodeBody(answer.body, answer.contentType);
            return response;
        }
        const QUrl next = current.resolved(answer.location);
        if (!sameOrigin(url, next))
            throw ERestTransportError(
                QStringLiteral("The request %1 was redirected to another server, %2; the "
                               "redirect was refused.")
                    .arg(target, next.toString(QUrl::RemoveUserInfo | QUrl::RemovePath |
                                               QUrl::RemoveQuery | QUrl::RemoveFragment)));
        if (redirects >= MaxRedirects)
            throw ERestTransportError(
                QStringLiteral("The request %1 failed: %2.")
                    .arg(target, describeFailure(QNetworkReply::TooManyRedirectsError)));
        // "See other" asks for the new address to be read; every other redirect repeats
        // the request as it was.
        if (answer.status == 303) {
            sendAsGet = true;
            body.clear();
        }
        current = next;
    }
}

RestClient::Answer RestClient::send(const QUrl& url, bool isGet, const QByteArray& payload,
                                    const QString& target) {
    QNetworkRequest networkRequest(url);
    networkRequest.setRawHeader("Accept", AcceptHeader);
    networkRequest.setRawHeader("Accept-Charset", AcceptCharsetHeader);
    networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                                QNetworkRequest::ManualRedirectPolicy);
    networkRequest.setSslConfiguration(sslConfiguration());

    if (!isGet)
        networkRequest.setHeader(QNetworkRequest::ContentTypeHeader,
                                 QByteArrayLiteral("application/json"));
    if (requestObserver()) {
        RawHeaders headers;
        for (const QByteArray& name : networkRequest.rawHeaderList())
            headers.append({name, networkRequest.rawHeader(name)});
        requestObserver()(isGet ? "GET" : "PUT", url, headers, payload);
    }
    // Deleted as soon as the answer is read: deleteLater would wait for the event loop that
    // runs the caller, which in an upload cycle is only left when the whole cycle ends.
    const std::unique_ptr<QNetworkReply> reply(isGet ? FNetwork->get(networkRequest)
                                                     : FNetwork->put(networkRequest, payload));

    QByteArray body;
    bool timedOut = false;
    bool tooLarge = false;
    QString tlsProblem;
    QEventLoop loop;
    QTimer inactivity;
    inactivity.setSingleShot(true);
    inactivity.setInterval(FTimeoutMs);
    QNetworkReply* const pending = reply.get();
    QObject::connect(&inactivity, &QTimer::timeout, pending, [&] {
        timedOut = true;
        pending->abort();
    });
    QObject::connect(pending, &QNetworkReply::readyRead, pending, [&] {
        body += pending->readAll();
        if (body.size() > MaxBodyBytes) {
            tooLarge = true;
            pending->abort();
        } else {
            inactivity.start();
        }
    });
    QObject::connect(pending, &QNetworkReply::uploadProgress, &inactivity,
                     qOverload<>(&QTimer::start));
    QObject::connect(pending, &QNetworkReply::encrypted, &inactivity, qOverload<>(&QTimer::start));
    QObject::connect(pending, &QNetworkReply::sslErrors, pending,
                     [&](const QList<QSslError>& errors) {
                         if (!errors.isEmpty())
                             tlsProblem = errors.first().errorString();
                     });
    QObject::connect(pending, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    {
        const WorkMeter meter(WorkKind::HTTPWait);
        inactivity.start();
        if (!pending->isFinished())
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        inactivity.stop();
    }

    if (timedOut)
        throw ERestTransportError(
            QStringLiteral("The dashboard service did not answer the request %1 within %2 ms.")
                .arg(target)
                .arg(FTimeoutMs));
    if (tooLarge)
        throw tooLargeError(target);

    const QNetworkReply::NetworkError error = pending->error();
    const QVariant status = pending->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Statuses such as 401 or 500 set an error code too but are ordinary answers.
    if (error != QNetworkReply::NoError &&
        (!status.isValid() || error < QNetworkReply::ContentAccessDenied)) {
        QString reason = describeFailure(error);
        if (!tlsProblem.isEmpty())
            reason += QStringLiteral(" (%1)").arg(tlsProblem);
        throw ERestTransportError(QStringLiteral("The request %1 failed: %2.").arg(target, reason));
    }

    Answer answer;
    answer.status = status.toInt();
    answer.contentType = pending->rawHeader("Content-Type");
    answer.location = pending->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    answer.body = body + pending->readAll();
    return answer;
}
