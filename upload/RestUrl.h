#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// The value's UTF-8 bytes with every byte other than A-Z a-z 0-9 - . _ ~ written as "%XX"
// (upper-case hex). A "%" is always encoded, so a value such as "50%25" arrives as typed.
QByteArray percentEncodeQueryValue(const QString& value);

// The base URL without its trailing slashes, "/", the resource and, when there are
// parameters, "?" and name=value pairs joined by "&" (names as they are, values encoded).
QByteArray buildRequestUrl(const QString& baseUrl, const QString& resource,
                           const QList<QPair<QString, QString>>& parameters);

// Empty when the dashboard service may be reached at baseUrl; otherwise the reason it may
// not, "the dashboard address must begin with https://" (the password travels in every
// request, so never without TLS).
QString dashboardAddressProblem(const QString& baseUrl);
