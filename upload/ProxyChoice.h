#pragma once

#include "CauseText.h"

#include <QByteArray>
#include <QString>
#include <optional>

class QUrl;

// Which proxy a request to the dashboard service goes through, decided once per request from
// the environment and then the desktop's proxy settings:
//
// - https_proxy, HTTPS_PROXY, all_proxy, ALL_PROXY, the first one set, unless no_proxy or
//   NO_PROXY names the host; its scheme says the kind: http:// (also without a scheme),
//   https://, socks5:// (names looked up here) or socks5h:// (names looked up by the proxy);
// - else the desktop's proxy settings (which also read http_proxy), an HTTP or a SOCKS 5 proxy;
// - else none.
//
// A setting the program cannot use is never passed over in silence: `unusable` then says why,
// and the request is not sent.
struct ProxyChoice {
    // The proxy as libcurl takes it ("http://user:password@host:port"); empty: no proxy.
    QByteArray url;
    // For the sentences that name the proxy; empty when there is none.
    std::optional<CauseText::Proxy> proxy;
    // Why a proxy setting cannot be used, in a person's words; empty when it can.
    QString unusable;
};

ProxyChoice chooseProxy(const QUrl& target);

// Whether a no_proxy list ("localhost,.example.com,10.0.0.0/8", or "*") names `host`: the host
// itself, a domain above it, or a network holding its address.
bool noProxyNames(const QString& list, const QString& host);
