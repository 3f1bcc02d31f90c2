#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// Why something failed, in a person's words, and what the program does next. Every such
// sentence of the program is made here from the facts the failing part knows (the failure's
// kind, an address, a status, a name), so that the log, the boxes, the status line,
// notifications and standard error say the same thing, and a translation finds them in one
// place. Each sentence ends with a full stop and carries no technical code a person would
// have to look up; the technical detail stays with the error's message.
namespace CauseText {

// The line that follows a headline in the log: "Cause: " and the sentence.
QString line(const QString& sentence);

// A proxy a connection went through: its address and where its setting comes from.
struct Proxy {
    QString host;
    quint16 port = 0;
    // The environment variable that names it ("https_proxy"); empty for the desktop's proxy
    // settings.
    QString variable;
    // The user name given with it; its password is never shown.
    QString user;
};

// How a connection to the dashboard service failed.
enum class ConnectionFailure {
    Refused,      // nothing took the connection at that address
    HostNotFound, // the name could not be looked up
    NoNetwork,    // this computer has no network that reaches it
    Closed,       // the service ended the connection without an answer
    CutShort,     // the service ended the connection in the middle of its answer
    NotHttp,      // what came back is not a web server's answer
    Tls,          // no secure connection: see TlsProblem
    Other,        // `detail` says what happened
};

// Why no secure connection could be made.
enum class TlsProblem {
    Untrusted,   // the certificate comes from an authority that is not trusted
    Expired,     // the certificate's time is over
    NotYetValid, // the certificate's time has not begun (or the computer's clock is off)
    WrongName,   // the certificate is made out for another name
    Revoked,     // the certificate was withdrawn
    OtherCertificate,
    Handshake, // no certificate problem: the two sides did not agree
};

// The dashboard service at host:port could not be reached; through `proxy` when one was
// used. `detail` is what the network layer said, shown where it adds to the sentence.
QString dashboardConnection(ConnectionFailure failure, const QString& host, quint16 port,
                            const std::optional<Proxy>& proxy = std::nullopt,
                            const QString& detail = {},
                            std::optional<TlsProblem> tls = std::nullopt);

// What went wrong with the proxy itself.
enum class ProxyFailure {
    NotFound,      // its name could not be looked up
    Refused,       // it took no connection
    Closed,        // it ended the connection
    TimedOut,      // it did not answer
    NeedsPassword, // it asks for a user name and password (HTTP status 407)
    RefusesPort,   // it does not let connections through to the port (HTTP status 403)
    Failed,        // it answered in a way that is not understood
};

// The proxy failed on the way to the dashboard service at host:port.
QString proxy(ProxyFailure failure, const Proxy& proxy, const QString& host, quint16 port);

// The proxy setting in `variable` (empty: the desktop's proxy settings), `value`, is not one
// the program can go through; nothing is sent.
QString proxyUnusable(const QString& variable, const QString& value);

// The certificate of the HTTPS proxy `proxy` was not accepted, for `reason` (OpenSSL's words).
QString proxyNotTrusted(const Proxy& proxy, const QString& reason);

// The dashboard service at host:port did not answer within `seconds`.
QString dashboardTimedOut(const QString& host, quint16 port, double seconds);

// The dashboard service's answer is larger than the program reads: its headers alone
// (`headers`), or the whole answer; `limit` as a person reads it ("64 KiB").
QString answerTooLarge(bool headers, const QString& limit);

// An answer of the dashboard service the program does not understand: it is not a JSON
// object (it begins with `answerStart`), it lacks `member`, or its `member` holds `value`,
// which is not a date, or a number out of an amount's range.
QString answerNotJson(const QString& answerStart);
QString answerLacks(const QString& member);
QString answerNotADate(const QString& member, const QString& value);
QString answerOutOfRange(const QString& member, const QString& value);

// The dashboard service sent the request on to `target`, another server, where the program
// does not follow it.
QString redirectRefused(const QString& target);

// The upload was stopped while a request waited for its answer.
QString stoppedWhileWaiting();

// The dashboard service sent the request on from one address to the next without answering.
QString tooManyRedirects();

// The file named by "CA File" holds no certificate the program can read.
QString caFileUnreadable(const QString& path);

// Why the dashboard service refused an upload with this HTTP status.
QString uploadRefused(int status);

// The point-of-sale database server at `server` refused the login of `user`: its password is
// `key` in section [Database] of `file`.
QString loginRefused(const QString& server, const QString& user, const QString& key,
                     const QString& file);
// Whether `sentence` holds one loginRefused() made, in the language in use.
bool isLoginRefused(const QString& sentence);

// The point-of-sale database at `server` has no table `table` (empty when its name is not
// known).
QString tableMissing(const QString& table, const QString& server);

// When the program tries again by itself: "The program tries again at 10:40 PM.", with the
// day when it is not `now`'s.
QString nextTry(const QDateTime& when, const QDateTime& now);
// The program does not try again by itself: the service was stopped.
QString noNextTry();

// A failure to reach or keep the point-of-sale database server, worded from the database
// library's own message (which names the server as "at HOST:PORT" where it knows it): a
// refused connection, a time-out, a lost connection, a network that does not reach it, a
// query that took too long. Empty when the message is none of these.
QString pointOfSaleProblem(const QString& libraryMessage);

// The point-of-sale server remembered by `name` did not answer the search for servers: what
// to check, and where its address can be given instead (`file`, the remembered-server file).
QString rememberedServerSilent(const QString& name, const QString& file);

// The upload password in the settings cannot be read (its key does not open it): where to
// enter it again; with `configure`, the command line's --configure is named beside Settings.
QString passwordUnreadable(bool configure = false);

// The settings file exists but could not be read (`problem`: the file and why).
QString settingsUnreadable(const QString& problem);

// The company code, store code or upload password is not set.
QString storeCodesNotSet();

// The dashboard address does not begin with https://; a phrase that follows a colon.
QString addressNotHttps();

// After a cycle: the dashboard refused the store's codes (HTTP status 401 or 403), or did not
// answer the request for its last business day with another status.
QString lastDayRefused(int status);

// The dashboard service's answer about its last business day names no day to go on from: its
// "Total Count" is below 0, or its last day (`day`, as a person reads it) lies after today;
// or that day lies more than `days` days back, so the upload starts at `start`.
QString negativeTotalCount(qint64 count);
QString lastDayAfterToday(const QString& day);
QString lastDayFarBack(const QString& day, int days, const QString& start);

// The search for point-of-sale servers brought none to connect to (none answered, or none was
// chosen).
QString noServerSelected();

// Another uploader of this user holds the single-instance lock but does not answer.
QString otherUploaderSilent();

// The search for point-of-sale servers: their answers cannot be received on UDP `port`, or
// the search could not be sent.
QString discoveryPortInUse(quint16 port);
QString discoveryNotSent();

// Several point-of-sale servers answered (`names`) and none is chosen in `file`.
QString severalServersUnchosen(const QString& file, const QString& names);

} // namespace CauseText
