/*
 * Builds request addresses as bytes, percent-encoding the parameter values while the base,
 * resource and names go in as plain UTF-8.
 */
#include "RestUrl.h"

#include "CauseText.h"

namespace {

bool isUnreserved(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

} // namespace

QByteArray percentEncodeQueryValue(const QString& value) {
    static constexpr char hexDigits[] = "0123456789ABCDEF";
    const QByteArray utf8 = value.toUtf8();
    QByteArray encoded;
    // One byte becomes at most three characters, hence the room reserved: "é" is C3 A9 in UTF-8
    // and comes out as "%C3%A9".
    encoded.reserve(utf8.size() * 3);
    for (const char c : utf8) {
        if (isUnreserved(c)) {
            encoded.append(c);
        } else {
            // A char may be signed; as unsigned, C3 gives the indexes 12 and 3, never a negative
            // one.
            const auto byte = static_cast<unsigned char>(c);
            encoded.append('%');
            encoded.append(hexDigits[byte >> 4]);
            encoded.append(hexDigits[byte & 0x0F]);
        }
    }
    return encoded;
}

QByteArray buildRequestUrl(const QString& baseUrl, const QString& resource,
                           const QList<QPair<QString, QString>>& parameters) {
    QString base = baseUrl;
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    QByteArray url = base.toUtf8() + '/' + resource.toUtf8();
    char separator = '?';
    for (const auto& [name, value] : parameters) {
        url += separator + name.toUtf8() + '=' + percentEncodeQueryValue(value);
        separator = '&';
    }
    return url;
}

// Looks at the scheme alone, in upper or lower case; the rest of the address is not checked.
QString dashboardAddressProblem(const QString& baseUrl) {
    if (baseUrl.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        return QString();
    return CauseText::addressNotHttps();
}
