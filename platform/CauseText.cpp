#include "CauseText.h"

#include "ProgramLanguage.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <cerrno>
#include <cstring>
#include <netdb.h>

namespace CauseText {
namespace {

QString address(const QString& host, quint16 port) {
    return QStringLiteral("%1:%2").arg(host).arg(port);
}

// "The proxy server 127.0.0.1:3128, set in https_proxy,"
QString proxyName(const Proxy& proxy) {
    return QCoreApplication::translate("CauseText", "The proxy server %1, set in %2,")
        .arg(address(proxy.host, proxy.port),
             proxy.variable.isEmpty()
                 ? QCoreApplication::translate("CauseText", "the desktop's proxy settings")
                 : proxy.variable);
}

QString tlsReason(TlsProblem problem, const QString& host, const QString& detail) {
    switch (problem) {
    case TlsProblem::Untrusted:
        return QCoreApplication::translate(
            "CauseText", "its certificate comes from an authority this computer does not "
                         "trust (a service with an authority of its own is trusted when "
                         "\"CA File\" in section [web] of the settings file names that "
                         "authority's certificate)");
    case TlsProblem::Expired:
        return QCoreApplication::translate("CauseText", "its certificate has expired");
    case TlsProblem::NotYetValid:
        return QCoreApplication::translate(
            "CauseText", "its certificate is not valid yet; check this computer's date and "
                         "time");
    case TlsProblem::WrongName:
        return QCoreApplication::translate("CauseText",
                                           "its certificate is made out for another name than %1")
            .arg(host);
    case TlsProblem::Revoked:
        return QCoreApplication::translate("CauseText", "its certificate has been withdrawn");
    case TlsProblem::OtherCertificate:
        return QCoreApplication::translate("CauseText", "its certificate was not accepted (%1)")
            .arg(detail);
    case TlsProblem::Handshake:
        break;
    }
    return detail.isEmpty()
               ? QCoreApplication::translate(
                     "CauseText", "the two sides did not agree on how to protect the connection")
               : QCoreApplication::translate(
                     "CauseText", "the two sides did not agree on how to protect the connection "
                                  "(%1)")
                     .arg(detail);
}

// A sentence's last words: the detail ends it without a second full stop.
QString endSentence(QString text) {
    text = text.trimmed();
    while (text.endsWith(u'.'))
        text.chop(1);
    return text + u'.';
}

} // namespace

QString line(const QString& sentence) {
    return QCoreApplication::translate("CauseText", "Cause: ") + sentence;
}

QString dashboardConnection(ConnectionFailure failure, const QString& host, quint16 port,
                            const std::optional<Proxy>& proxy, const QString& detail,
                            std::optional<TlsProblem> tls) {
    const QString at = address(host, port);
    switch (failure) {
    case ConnectionFailure::Refused:
        if (proxy)
            return QCoreApplication::translate(
                       "CauseText", "%1 could not connect to the dashboard service at %2: the "
                                    "service refused the connection.")
                .arg(proxyName(*proxy), at);
        return QCoreApplication::translate(
                   "CauseText", "The dashboard service at %1 refused the connection: the service "
                                "may be down, or the address may be wrong.")
            .arg(at);
    case ConnectionFailure::HostNotFound:
        if (proxy)
            return QCoreApplication::translate(
                       "CauseText", "%1 could not find the dashboard service's name, %2.")
                .arg(proxyName(*proxy), host);
        return QCoreApplication::translate(
                   "CauseText", "The dashboard service's name, %1, could not be looked up: check "
                                "this computer's network connection and the dashboard address.")
            .arg(host);
    case ConnectionFailure::NoNetwork:
        return QCoreApplication::translate(
                   "CauseText", "This computer has no network connection that reaches the "
                                "dashboard service at %1.")
            .arg(at);
    case ConnectionFailure::Closed:
        return QCoreApplication::translate(
                   "CauseText", "The dashboard service at %1 ended the connection without an "
                                "answer.")
            .arg(at);
    case ConnectionFailure::CutShort:
        return QCoreApplication::translate(
                   "CauseText", "The dashboard service at %1 ended the connection in the middle "
                                "of its answer.")
            .arg(at);
    case ConnectionFailure::NotHttp:
        return QCoreApplication::translate(
                   "CauseText", "What came back from %1 is not the answer of a web service: is "
                                "this the dashboard service's address?")
            .arg(at);
    case ConnectionFailure::Tls:
        return endSentence(
            QCoreApplication::translate("CauseText",
                                        "No secure connection to the dashboard service at %1 "
                                        "could be made: %2")
                .arg(at, tlsReason(tls.value_or(TlsProblem::Handshake), host, detail)));
    case ConnectionFailure::Other:
        break;
    }
    return endSentence(QCoreApplication::translate(
                           "CauseText", "The connection to the dashboard service at %1 failed: %2")
                           .arg(at, detail));
}

QString proxy(ProxyFailure failure, const Proxy& proxy, const QString& host, quint16 port) {
    const QString name = proxyName(proxy);
    switch (failure) {
    case ProxyFailure::NotFound:
        return QCoreApplication::translate("CauseText",
                                           "%1 was not found: its name could not be looked up.")
            .arg(name);
    case ProxyFailure::Refused:
        return QCoreApplication::translate(
                   "CauseText", "%1 refused the connection: it may be down, or the setting may be "
                                "wrong.")
            .arg(name);
    case ProxyFailure::Closed:
        return QCoreApplication::translate("CauseText", "%1 ended the connection.").arg(name);
    case ProxyFailure::TimedOut:
        return QCoreApplication::translate("CauseText", "%1 did not answer in time.").arg(name);
    case ProxyFailure::NeedsPassword: {
        const QString where =
            proxy.variable.isEmpty()
                ? QCoreApplication::translate("CauseText",
                                              "enter them in the desktop's proxy settings")
                : QCoreApplication::translate("CauseText",
                                              "put them into %1 as http://user:password@host:port")
                      .arg(proxy.variable);
        if (proxy.user.isEmpty())
            return QCoreApplication::translate("CauseText",
                                               "%1 asks for a user name and password: %2.")
                .arg(name, where);
        return QCoreApplication::translate(
                   "CauseText", "%1 did not accept the user name \"%2\" with its password: %3.")
            .arg(name, proxy.user, where);
    }
    case ProxyFailure::RefusesPort:
        return QCoreApplication::translate(
                   "CauseText", "%1 refuses connections to port %2 of %3, where the dashboard "
                                "service is.")
            .arg(name)
            .arg(port)
            .arg(host);
    case ProxyFailure::Failed:
        break;
    }
    return QCoreApplication::translate("CauseText",
                                       "%1 answered in a way the program does not understand.")
        .arg(name);
}

QString proxyUnusable(const QString& variable, const QString& value) {
    if (variable.isEmpty())
        return QCoreApplication::translate(
                   "CauseText",
                   "The proxy server %1, set in the desktop's proxy settings, cannot carry a "
                   "secure connection, so nothing was sent: set an HTTP or a SOCKS 5 proxy "
                   "there, or none.")
            .arg(value);
    return QCoreApplication::translate(
               "CauseText",
               "The proxy setting in %1, \"%2\", is not one the program can use, so nothing "
               "was sent: give a proxy as http://, https://, socks5:// or socks5h:// and its "
               "host, or remove the setting.")
        .arg(variable, value);
}

QString proxyNotTrusted(const Proxy& proxy, const QString& reason) {
    return endSentence(QCoreApplication::translate(
                           "CauseText", "%1 could not be reached securely: its certificate was "
                                        "not accepted (%2)")
                           .arg(proxyName(proxy), reason));
}

QString dashboardTimedOut(const QString& host, quint16 port, double seconds) {
    return QCoreApplication::translate(
               "CauseText", "The dashboard service at %1 did not answer within %2 seconds.")
        .arg(address(host, port))
        .arg(seconds);
}

QString answerTooLarge(bool headers, const QString& limit) {
    if (headers)
        return QCoreApplication::translate(
                   "CauseText", "The dashboard service's answer is larger than the program reads: "
                                "its headers alone are larger than %1.")
            .arg(limit);
    return QCoreApplication::translate(
               "CauseText", "The dashboard service's answer is larger than the %1 the program "
                            "reads.")
        .arg(limit);
}

QString answerNotJson(const QString& answerStart) {
    const QString start = answerStart.simplified();
    if (start.isEmpty())
        return QCoreApplication::translate("CauseText",
                                           "The dashboard service's answer is not one the program "
                                           "understands: it is empty.");
    return QCoreApplication::translate(
               "CauseText", "The dashboard service's answer is not one the program understands: "
                            "it begins \"%1\".")
        .arg(start);
}

QString answerLacks(const QString& member) {
    return QCoreApplication::translate(
               "CauseText", "The dashboard service's answer is not one the program understands: "
                            "it lacks \"%1\".")
        .arg(member);
}

QString answerNotADate(const QString& member, const QString& value) {
    return QCoreApplication::translate(
               "CauseText", "The dashboard service's answer is not one the program understands: "
                            "its \"%1\" is \"%2\", which is not a date.")
        .arg(member, value);
}

QString answerOutOfRange(const QString& member, const QString& value) {
    return QCoreApplication::translate("CauseText",
                                       "The dashboard service's answer is not one the program "
                                       "understands: its \"%1\" is %2, which is out of the "
                                       "range of an amount.")
        .arg(member, value);
}

QString redirectRefused(const QString& target) {
    return QCoreApplication::translate(
               "CauseText", "The dashboard service sent the request on to another server, %1; the "
                            "program does not follow it there, since the request carries the "
                            "store's password.")
        .arg(target);
}

QString stoppedWhileWaiting() {
    return QCoreApplication::translate(
        "CauseText", "The upload was stopped before the dashboard service answered.");
}

QString tooManyRedirects() {
    return QCoreApplication::translate(
        "CauseText", "The dashboard service kept sending the request on to other addresses "
                     "without answering it.");
}

QString caFileUnreadable(const QString& path) {
    return QCoreApplication::translate(
               "CauseText", "The file that \"CA File\" in section [web] of the settings file "
                            "names, %1, holds no certificate the program can read.")
        .arg(path);
}

QString uploadRefused(int status) {
    switch (status) {
    case 400:
        return QCoreApplication::translate(
            "CauseText", "The dashboard service did not accept the figures as they were "
                         "sent.");
    case 401:
        return QCoreApplication::translate(
            "CauseText", "The dashboard service did not accept the store's codes or "
                         "password: check them in Settings.");
    case 403:
        return QCoreApplication::translate(
            "CauseText", "The dashboard service does not let this store upload: check the "
                         "store's codes and password in Settings.");
    case 404:
        return QCoreApplication::translate(
            "CauseText", "The dashboard service does not know the address of this upload: "
                         "check \"URL\" in section [web] of the settings file.");
    case 408:
        return QCoreApplication::translate("CauseText",
                                           "The dashboard service gave up waiting for the upload.");
    case 413:
        return QCoreApplication::translate("CauseText", "The upload is too large for the server.");
    case 429:
        return QCoreApplication::translate(
            "CauseText", "The dashboard service is receiving too many requests and asks "
                         "the program to wait.");
    case 502:
    case 504:
        return QCoreApplication::translate(
            "CauseText", "A server on the way to the dashboard service got no good answer "
                         "from it.");
    case 503:
        return QCoreApplication::translate("CauseText",
                                           "The dashboard service is not available at the moment.");
    default:
        break;
    }
    if (status >= 500)
        return QCoreApplication::translate("CauseText",
                                           "The dashboard service had a problem of its own.");
    if (status < 400)
        return QCoreApplication::translate("CauseText",
                                           "The dashboard service gave an unexpected answer "
                                           "(HTTP status %1), not the one that takes an upload.")
            .arg(status);
    return QCoreApplication::translate("CauseText", "The dashboard service refused the upload.");
}

namespace {

QString loginRefusedPattern() {
    return QCoreApplication::translate(
        "CauseText", "The point-of-sale database server at %1 refused the login of \"%2\": "
                     "the password the program gives is \"%3\" in section [Database] of "
                     "%4 (the server's factory password when the key is not there), and "
                     "it must be the server's.");
}

} // namespace

QString loginRefused(const QString& server, const QString& user, const QString& key,
                     const QString& file) {
    return loginRefusedPattern().arg(server, user, key, file);
}

bool isLoginRefused(const QString& sentence) {
    // The sentence's words in the language in use, with anything in place of its facts.
    QString pattern = QRegularExpression::escape(loginRefusedPattern());
    pattern.replace(QRegularExpression(QStringLiteral("\\\\%[1-4]")), QStringLiteral(".*"));
    const QRegularExpression sentencePattern(pattern,
                                             QRegularExpression::DotMatchesEverythingOption);
    return sentencePattern.match(sentence).hasMatch();
}

QString tableMissing(const QString& table, const QString& server) {
    if (table.isEmpty())
        return QCoreApplication::translate(
                   "CauseText", "The point-of-sale database at %1 lacks a table the program "
                                "reads: is this the right point-of-sale server?")
            .arg(server);
    return QCoreApplication::translate(
               "CauseText", "The point-of-sale database at %1 has no table \"%2\": is this the "
                            "right point-of-sale server?")
        .arg(server, table);
}

QString nextTry(const QDateTime& when, const QDateTime& now) {
    const QString time = ProgramLanguage::timeText(when.time());
    if (when.date() == now.date())
        return QCoreApplication::translate("CauseText", "The program tries again at %1.").arg(time);
    return QCoreApplication::translate("CauseText", "The program tries again on %1 at %2.")
        .arg(ProgramLanguage::dateText(when.date()), time);
}

QString noNextTry() {
    return QCoreApplication::translate(
        "CauseText", "The upload service is stopped: nothing more is uploaded until it is "
                     "started again.");
}

QString pointOfSaleProblem(const QString& libraryMessage) {
    static const QRegularExpression At(QStringLiteral("\\bat ([^\\s:()]+:[0-9]+)"));
    const QRegularExpressionMatch at = At.match(libraryMessage);
    const QString server =
        at.hasMatch()
            ? QCoreApplication::translate("CauseText", "The point-of-sale database server at %1")
                  .arg(at.captured(1))
            : QCoreApplication::translate("CauseText", "The point-of-sale database server");
    const auto has = [&libraryMessage](const char* text) {
        return libraryMessage.contains(QLatin1String(text), Qt::CaseInsensitive);
    };
    // The system's own words (a refused connection, a host without a route) come in the
    // language of the user's locale, as the C library words them for libpq.
    const auto hasSystemText = [&libraryMessage](const char* text) {
        return libraryMessage.contains(QString::fromLocal8Bit(text), Qt::CaseInsensitive);
    };
    const auto hasError = [&](int error) {
        return hasSystemText(std::strerror(error));
    };
    if (has("Connection refused") || hasError(ECONNREFUSED))
        return QCoreApplication::translate("CauseText",
                                           "%1 refused the connection: the server may not be "
                                           "running, or the address or port may be wrong.")
            .arg(server);
    if (has("statement timeout"))
        return QCoreApplication::translate("CauseText",
                                           "%1 took too long to answer a query (longer than "
                                           "\"Query Timeout\" in section [id] of the settings "
                                           "file allows).")
            .arg(server);
    if (has("did not answer within") || has("timeout expired") || has("timed out") ||
        hasError(ETIMEDOUT))
        return QCoreApplication::translate("CauseText",
                                           "%1 did not answer in time: check that its computer "
                                           "is on and reachable on the network.")
            .arg(server);
    if (has("was lost") || has("closed the connection") || has("connection was closed") ||
        has("no connection to the server"))
        return QCoreApplication::translate("CauseText",
                                           "The connection to the point-of-sale database was "
                                           "lost (%1): the server may have been restarted or "
                                           "the network interrupted.")
            .arg(at.hasMatch() ? at.captured(1)
                               : QCoreApplication::translate("CauseText", "its server"));
    if (has("No route to host") || has("Network is unreachable") ||
        has("could not translate host name") || has("Name or service not known") ||
        hasError(EHOSTUNREACH) || hasError(ENETUNREACH) ||
        hasSystemText(gai_strerror(EAI_NONAME)) || hasSystemText(gai_strerror(EAI_AGAIN)))
        return QCoreApplication::translate("CauseText",
                                           "%1 cannot be reached from this computer: check the "
                                           "network and the server's address.")
            .arg(server);
    return {};
}

QString rememberedServerSilent(const QString& name, const QString& file) {
    return QCoreApplication::translate(
               "CauseText",
               "The point-of-sale server remembered as \"%1\" did not answer the search for "
               "servers. Check that it runs and that no firewall between the two computers "
               "blocks UDP ports 22009 and 22010; or give its address as ServerIP in section "
               "[Database] of %2; or choose the server again with "
               "halvane-dashboard-uploader --configure.")
        .arg(name, file);
}

QString passwordUnreadable(bool configure) {
    if (configure)
        return QCoreApplication::translate("CauseText",
                                           "The upload password cannot be read; enter it again "
                                           "in Settings, or with halvane-dashboard-uploader "
                                           "--configure");
    return QCoreApplication::translate(
        "CauseText", "The upload password cannot be read; enter it again in Settings");
}

QString settingsUnreadable(const QString& problem) {
    return QCoreApplication::translate("CauseText",
                                       "The settings file cannot be read (%1); nothing is "
                                       "uploaded until it can be read.")
        .arg(problem);
}

QString storeCodesNotSet() {
    return QCoreApplication::translate("CauseText",
                                       "The store codes are not set: enter the company code, "
                                       "store code and upload password in Settings first; "
                                       "nothing is uploaded until then.");
}

QString addressNotHttps() {
    return QCoreApplication::translate("CauseText",
                                       "the dashboard address must begin with https://");
}

QString lastDayRefused(int status) {
    if (status == 401 || status == 403)
        return QCoreApplication::translate("CauseText",
                                           "The dashboard refused the store's codes or password "
                                           "(HTTP status %1); nothing is uploaded.")
            .arg(status);
    return QCoreApplication::translate("CauseText",
                                       "The dashboard did not answer the request for its last "
                                       "business day (HTTP status %1); nothing is uploaded.")
        .arg(status);
}

QString negativeTotalCount(qint64 count) {
    return QCoreApplication::translate("CauseText",
                                       "The dashboard service answered a \"Total Count\" of "
                                       "%1, below 0; nothing is uploaded.")
        .arg(count);
}

QString lastDayAfterToday(const QString& day) {
    return QCoreApplication::translate("CauseText",
                                       "The dashboard service's last business day, %1, lies "
                                       "after today; nothing is uploaded.")
        .arg(day);
}

QString lastDayFarBack(const QString& day, int days, const QString& start) {
    return QCoreApplication::translate("CauseText",
                                       "The dashboard service's last business day, %1, lies "
                                       "more than %2 days back; the upload starts at %3.")
        .arg(day)
        .arg(days)
        .arg(start);
}

QString noServerSelected() {
    return QCoreApplication::translate("CauseText", "No Data Servers were selected.");
}

QString otherUploaderSilent() {
    return QCoreApplication::translate("CauseText",
                                       "Another Halvane Dashboard Uploader runs for this user "
                                       "but does not answer. End it (or restart the computer), "
                                       "then start this program again.");
}

QString discoveryPortInUse(quint16 port) {
    return QCoreApplication::translate("CauseText",
                                       "The answers of database servers cannot be received: "
                                       "UDP port %1 is in use by another program")
        .arg(port);
}

QString discoveryNotSent() {
    return QCoreApplication::translate("CauseText",
                                       "The search for database servers could not be sent: is "
                                       "this computer on a network?");
}

QString severalServersUnchosen(const QString& file, const QString& names) {
    return QCoreApplication::translate("CauseText",
                                       "Several database servers answered and none is chosen. "
                                       "To choose one, set \"ServerName\" in section [Database] "
                                       "of %1 to its name (one of: %2), or \"ServerIP\" to its "
                                       "address.")
        .arg(file, names);
}

} // namespace CauseText
