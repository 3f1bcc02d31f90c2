#include "ProxyChoice.h"

#include <QHostAddress>
#include <QNetworkProxyFactory>
#include <QUrl>

namespace {

// The variables libcurl reads for an https:// address, in its order.
constexpr const char* ProxyVariables[] = {"https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"};

// The schemes of the proxies the program can go through.
bool isUsableScheme(const QString& scheme) {
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
           scheme == QLatin1String("socks5") || scheme == QLatin1String("socks5h");
}

// The environment variable that names a proxy at `host`; empty when none does
// (the proxy then comes from the desktop's settings).
QString variableNaming(const QString& host) {
    for (const char* name :
         {"https_proxy", "HTTPS_PROXY", "http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"}) {
        const QString value = qEnvironmentVariable(name);
        if (value.isEmpty())
            continue;
        const QUrl url = QUrl::fromUserInput(value);
        if (url.host().compare(host, Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(name);
    }
    return {};
}

ProxyChoice fromEnvironment(const char* variable, const QString& value, const QUrl& target) {
    ProxyChoice choice;
    // A proxy without a scheme is an HTTP proxy, as libcurl takes it.
    const QUrl proxy(value.contains(QLatin1String("://")) ? value
                                                          : QStringLiteral("http://") + value);
    const QString name = QString::fromLatin1(variable);
    if (!proxy.isValid() || proxy.host().isEmpty() || !isUsableScheme(proxy.scheme())) {
        // The value without its user information, which may hold a password.
        const QString shown =
            proxy.isValid() ? proxy.toString(QUrl::RemoveUserInfo) : value.section(u'@', -1);
        choice.unusable = CauseText::proxyUnusable(name, shown);
        return choice;
    }
    const QString noProxy = qEnvironmentVariableIsSet("no_proxy")
                                ? qEnvironmentVariable("no_proxy")
                                : qEnvironmentVariable("NO_PROXY");
    if (noProxyNames(noProxy, target.host()))
        return choice;
    const int defaultPort = proxy.scheme().startsWith(QLatin1String("socks")) ? 1080
                            : proxy.scheme() == QLatin1String("https")        ? 443
                                                                              : 80;
    choice.url = proxy.toEncoded();
    choice.proxy = CauseText::Proxy{proxy.host(), static_cast<quint16>(proxy.port(defaultPort)),
                                    name, proxy.userName()};
    return choice;
}

ProxyChoice fromDesktop(const QUrl& target) {
    ProxyChoice choice;
    QString passedOver;
    for (const QNetworkProxy& proxy :
         QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(target))) {
        QUrl url;
        switch (proxy.type()) {
        case QNetworkProxy::NoProxy:
        case QNetworkProxy::DefaultProxy:
            return choice;
        case QNetworkProxy::HttpProxy:
            url.setScheme(QStringLiteral("http"));
            break;
        case QNetworkProxy::Socks5Proxy:
            // The desktop's SOCKS proxies look names up themselves.
            url.setScheme(QStringLiteral("socks5h"));
            break;
        default:
            // A caching proxy cannot carry a secure connection.
            passedOver = QStringLiteral("%1:%2").arg(proxy.hostName()).arg(proxy.port());
            continue;
        }
        url.setHost(proxy.hostName());
        url.setPort(proxy.port());
        url.setUserName(proxy.user());
        url.setPassword(proxy.password());
        choice.url = url.toEncoded();
        choice.proxy = CauseText::Proxy{proxy.hostName(), proxy.port(),
                                        variableNaming(proxy.hostName()), proxy.user()};
        return choice;
    }
    if (!passedOver.isEmpty())
        choice.unusable = CauseText::proxyUnusable(QString(), passedOver);
    return choice;
}

} // namespace

bool noProxyNames(const QString& list, const QString& host) {
    QString name = host.toLower();
    if (name.startsWith(u'[') && name.endsWith(u']'))
        name = name.mid(1, name.size() - 2);
    const QHostAddress address(name);
    for (QString entry : list.split(u',', Qt::SkipEmptyParts)) {
        entry = entry.trimmed().toLower();
        if (entry == QLatin1String("*"))
            return true;
        if (entry.startsWith(u'[') && entry.contains(u']'))
            entry = entry.mid(1, entry.indexOf(u']') - 1);
        if (!address.isNull()) {
            if (!entry.contains(u'/') ? QHostAddress(entry) == address
                                      : address.isInSubnet(QHostAddress::parseSubnet(entry)))
                return true;
            continue;
        }
        while (entry.startsWith(u'.'))
            entry.remove(0, 1);
        if (!entry.isEmpty() && (name == entry || name.endsWith(u'.' + entry)))
            return true;
    }
    return false;
}

ProxyChoice chooseProxy(const QUrl& target) {
    for (const char* variable : ProxyVariables) {
        const QString value = qEnvironmentVariable(variable).trimmed();
        if (!value.isEmpty())
            return fromEnvironment(variable, value, target);
    }
    return fromDesktop(target);
}
