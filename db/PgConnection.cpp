/*
 * Runs SQL on a PostgreSQL server through libpq's non-blocking calls and hands the results out as
 * PgResult objects. exec() is the way in: it connects when needed, lets run() send one statement
 * and collect its results, and turns failures into EDBISAMEngineError. Both connect() and run()
 * wait in waitForSocket(), which may run a local event loop, so other code can close or destroy
 * the connection in the middle of a call. FAlive, FSerial and the watched pointer let a returning
 * wait notice this, and FBusy keeps a second statement out meanwhile.
 */
#include "PgConnection.h"

#include "CauseText.h"
#include "DBISAMError.h"
#include "LocalWait.h"
#include "WorkMeter.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <libpq-fe.h>
#include <optional>
#include <poll.h>
#include <thread>

namespace {

QString trimmedMessage(const char* text) {
    return QString::fromUtf8(text).trimmed();
}

// The first name in double quotes in a server's message ("relation \"Order\" does not
// exist"); empty when there is none.
QString quotedName(const QString& message) {
    const qsizetype start = message.indexOf(u'"');
    const qsizetype end = start < 0 ? -1 : message.indexOf(u'"', start + 1);
    return end < 0 ? QString() : message.mid(start + 1, end - start - 1);
}

// Replaces libpq's default processor, which prints notices to stderr.
void ignoreNotice(void*, const char*) {}

// One observer serves the connections of the whole process; while it is empty, run() skips the
// call.
PgConnection::StatementObserver& statementObserver() {
    static PgConnection::StatementObserver observer;
    return observer;
}

// Numbers successful connections from 1, so that two can be told apart even if libpq hands out the
// same address again.
quint64 nextSerial() {
    static quint64 last = 0;
    return ++last;
}

} // namespace

// Takes ownership of the result, which the destructor frees. A null is accepted and stands for a
// statement that brought no result.
PgResult::PgResult(pg_result* result) : FResult(result) {}

PgResult::~PgResult() {
    if (FResult)
        PQclear(FResult);
}

PgResult::PgResult(PgResult&& other) noexcept : FResult(other.FResult) {
    // The source must give up the pointer, or both destructors would free the same result.
    other.FResult = nullptr;
}

int PgResult::rowCount() const {
    return PQntuples(FResult);
}

int PgResult::columnCount() const {
    return PQnfields(FResult);
}

QString PgResult::columnName(int column) const {
    return QString::fromUtf8(PQfname(FResult, column));
}

// The view points into the result and is valid only as long as this object holds it; columnName()
// makes a copy instead.
QUtf8StringView PgResult::columnNameView(int column) const {
    return QUtf8StringView(PQfname(FResult, column));
}

unsigned PgResult::columnType(int column) const {
    return PQftype(FResult, column);
}

int PgResult::columnModifier(int column) const {
    return PQfmod(FResult, column);
}

bool PgResult::isNull(int row, int column) const {
    return PQgetisnull(FResult, row, column) != 0;
}

// Copies the bytes, so the value outlives the result. valueView() saves the copy for callers that
// finish with the bytes while the result still exists.
QByteArray PgResult::value(int row, int column) const {
    return QByteArray(PQgetvalue(FResult, row, column), PQgetlength(FResult, row, column));
}

QByteArrayView PgResult::valueView(int row, int column) const {
    return QByteArrayView(PQgetvalue(FResult, row, column), PQgetlength(FResult, row, column));
}

bool PgResult::sameValues(const PgResult& other) const {
    const int rows = rowCount();
    const int columns = columnCount();
    if (rows != other.rowCount() || columns != other.columnCount())
        return false;
    for (int c = 0; c < columns; ++c) {
        // Types are compared because values come as text: an integer 1 and a text "1" would look
        // the same.
        if (columnType(c) != other.columnType(c))
            return false;
    }
    // Results come as text, and a text value is one NUL-terminated string without a NUL
    // inside: equal strings are equal values. A null reads as an empty string.
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const char* value = PQgetvalue(FResult, r, c);
            if (std::strcmp(value, PQgetvalue(other.FResult, r, c)) != 0)
                return false;
            // Null and the empty string both read as "", so the null flag is consulted just for
            // empty values.
            if (*value == '\0' && PQgetisnull(FResult, r, c) != PQgetisnull(other.FResult, r, c))
                return false;
        }
    }
    return true;
}

// libpq gives an empty string for commands without a row count, which converts to 0.
qint64 PgResult::affectedRows() const {
    return QByteArray(PQcmdTuples(FResult)).toLongLong();
}

// Does not connect; the first exec() does.
PgConnection::PgConnection(PgConnectParams params, bool reconnect)
    : FParams(std::move(params)), FReconnect(reconnect) {}

// The object can be destroyed by an event handled inside its own wait. The flag is lowered first,
// and close() then ends the loop; the wait holds its own reference to the flag and can read it
// after the members are gone.
PgConnection::~PgConnection() {
    *FAlive = false;
    close();
}

QString PgConnection::serverText() const {
    return QStringLiteral("%1:%2").arg(FParams.Host).arg(FParams.Port);
}

void PgConnection::connect() {
    close();
    // Names with blanks and passwords go in as they are: no connection string to quote.
    const QByteArray host = FParams.Host.toUtf8();
    // These arrays own the bytes that the values list points to, so they must live until libpq has
    // taken the parameters over.
    const QByteArray port = QByteArray::number(FParams.Port);
    const QByteArray user = FParams.User.toUtf8();
    const QByteArray password = FParams.Password.toUtf8();
    const QByteArray dbname = FParams.Database.toUtf8();
    const QByteArray timeout = QByteArray::number(ConnectTimeoutSeconds);
    const QByteArray appName = FParams.ApplicationName.toUtf8();
    // Keys and values are parallel lists: an entry added to one needs its partner at the same
    // position in the other.
    std::vector<const char*> keys{"host",
                                  "port",
                                  "user",
                                  "password",
                                  "dbname",
                                  "connect_timeout",
                                  "sslmode",
                                  "application_name",
                                  "client_encoding",
                                  "options"};
    // The session options fix the text form of results: dates arrive in ISO order whatever the
    // server's default, and floating-point values with enough digits to read back exactly.
    std::vector<const char*> values{host.constData(),
                                    port.constData(),
                                    user.constData(),
                                    password.constData(),
                                    dbname.constData(),
                                    timeout.constData(),
                                    FParams.RequireTls ? "require" : "prefer",
                                    appName.constData(),
                                    "UTF8",
                                    "-c DateStyle=ISO -c extra_float_digits=3"};
    // A silent peer is noticed after about 25 s: 10 s idle, then three probes 5 s apart. Sent data
    // that stays unacknowledged breaks the connection after 30 s (tcp_user_timeout counts
    // milliseconds).
    if (FParams.Keepalives) {
        for (const auto& [key, value] :
             {std::pair{"keepalives", "1"}, std::pair{"keepalives_idle", "10"},
              std::pair{"keepalives_interval", "5"}, std::pair{"keepalives_count", "3"},
              std::pair{"tcp_user_timeout", "30000"}}) {
            keys.push_back(key);
            values.push_back(value);
        }
    }
    // libpq finds the end of both lists by the null key.
    keys.push_back(nullptr);
    values.push_back(nullptr);

    // Connecting runs step by step, each step waiting in a local event loop, so that the
    // program keeps answering meanwhile and a stop can abandon it.
    pg_conn* conn = PQconnectStartParams(keys.data(), values.data(), 0);
    if (!conn)
        throw EDBISAMEngineError(
            QStringLiteral("Cannot connect to the database server at %1: out of memory")
                .arg(serverText()));
    const QString failurePrefix =
        QStringLiteral("Cannot connect to the database server at %1 (database \"%2\", user \"%3\")")
            .arg(serverText(), FParams.Database, FParams.User);
    // PQconnectPoll leaves timing to its caller, so this one deadline covers all the steps
    // together rather than starting anew for each.
    const QDeadlineTimer deadline(ConnectTimeoutSeconds * 1000, Qt::PreciseTimer);
    FConnecting = conn;
    // libpq asks the caller to begin as if the last poll had wanted to write.
    PostgresPollingStatusType step =
        PQstatus(conn) == CONNECTION_BAD ? PGRES_POLLING_FAILED : PGRES_POLLING_WRITING;
    while (step != PGRES_POLLING_OK && step != PGRES_POLLING_FAILED) {
        // FConnecting is passed by reference: close() sets it to null during the wait, and the
        // wait sees that the attempt was given up.
        const Wait outcome =
            waitForSocket(conn, FConnecting, step == PGRES_POLLING_WRITING, deadline);
        if (outcome != Wait::Ready) {
            FConnecting = nullptr;
            PQfinish(conn);
            if (outcome == Wait::TimedOut)
                throw EDBISAMEngineError(QStringLiteral("%1: the server did not answer within %2 s")
                                             .arg(failurePrefix)
                                             .arg(ConnectTimeoutSeconds),
                                         QStringLiteral("08001"));
            throw EDBISAMEngineError(
                QStringLiteral("%1: the connection was abandoned").arg(failurePrefix),
                QStringLiteral("08003"));
        }
        step = PQconnectPoll(conn);
    }
    FConnecting = nullptr;
    if (step == PGRES_POLLING_FAILED || PQstatus(conn) != CONNECTION_OK) {
        // The message belongs to the connection, so it is copied before PQfinish frees it.
        const QString reason = trimmedMessage(PQerrorMessage(conn));
        PQfinish(conn);
        // libpq gives no error code for a failed connection; a refused password is told by
        // the server's message, so that the caller can say which password to mend.
        throw EDBISAMEngineError(QStringLiteral("%1: %2").arg(failurePrefix, reason),
                                 reason.contains(QLatin1String("password authentication failed"))
                                     ? QString::fromLatin1(SqlStateInvalidPassword)
                                     : QString());
    }
    PQsetNoticeProcessor(conn, ignoreNotice, nullptr);
    // In this mode a send does not block on a full socket; run() flushes the remainder itself.
    PQsetnonblocking(conn, 1);
    // Set only after the handshake has succeeded, so exec() does not meet a half-made connection.
    FConn = conn;
    FSerial = nextSerial();
}

// Replaces the observer for all connections; an empty function switches observation off.
void PgConnection::setStatementObserver(StatementObserver observer) {
    statementObserver() = std::move(observer);
}

void PgConnection::close() {
    // A connection still being made is finished by connect() itself once its wait returns.
    FConnecting = nullptr;
    if (FConn) {
        PQfinish(FConn);
        FConn = nullptr;
    }
    // Wakes a wait in progress, which then finds its connection replaced by null and reports
    // Closed.
    if (FWaitLoop)
        FWaitLoop->quit();
}

// Waits until the socket can be used, the deadline passes or the connection goes away. It tries
// the cheapest way that fits: a plain poll outside the application's thread, then a short direct
// wait, and a local event loop when the answer takes longer. The caller passes the pointer twice:
// conn is the value at the start, watched the live member that close() may change.
PgConnection::Wait PgConnection::waitForSocket(pg_conn* conn, pg_conn* const& watched,
                                               bool forWrite, const QDeadlineTimer& deadline) {
    const int socket = PQsocket(conn);
    if (socket < 0)
        return Wait::Ready; // reading then reports the broken connection
    if (deadline.hasExpired())
        return Wait::TimedOut;
    const QCoreApplication* application = QCoreApplication::instance();
    // Without an application on this thread there is no user interface to keep alive, so blocking
    // is fine.
    if (!application || application->thread() != QThread::currentThread()) {
        pollfd descriptor{socket, static_cast<short>(POLLIN | (forWrite ? POLLOUT : 0)), 0};
        int ready;
        do
            ready = ::poll(&descriptor, 1, static_cast<int>(deadline.remainingTime()));
        while (ready < 0 && errno == EINTR);
        return ready == 0 ? Wait::TimedOut : Wait::Ready;
    }

    // Quick answers are caught here without the cost of an event loop; the direct wait is capped
    // by what is left of the deadline.
    const auto directMs = static_cast<int>(
        deadline.isForever() ? LocalWait::DirectWaitMs
                             : std::min<qint64>(LocalWait::DirectWaitMs, deadline.remainingTime()));
    if (LocalWait::waitForSocket(socket, forWrite, directMs))
        return Wait::Ready;

    // Taken before the loop starts, because events handled in it may reconnect or destroy this
    // object.
    const quint64 serial = FSerial;
    const std::shared_ptr<bool> alive = FAlive;
    bool ready = false;
    QEventLoop loop;
    const auto becameReady = [&] {
        ready = true;
        loop.quit();
    };
    // Reading is watched even while sending, since the server may send data that has to be taken
    // in before it accepts more.
    QSocketNotifier readable(socket, QSocketNotifier::Read);
    QObject::connect(&readable, &QSocketNotifier::activated, &loop, becameReady);
    std::optional<QSocketNotifier> writable;
    if (forWrite) {
        writable.emplace(socket, QSocketNotifier::Write);
        QObject::connect(&*writable, &QSocketNotifier::activated, &loop, becameReady);
    }
    QTimer expiry;
    expiry.setSingleShot(true);
    expiry.setTimerType(Qt::PreciseTimer);
    QObject::connect(&expiry, &QTimer::timeout, &loop, &QEventLoop::quit);
    // With an endless deadline the timer is not started, and the loop ends by readiness, close()
    // or abandonment.
    if (!deadline.isForever())
        expiry.start(static_cast<int>(deadline.remainingTime()));
    FWaitLoop = &loop;
    const LocalWait::Result result = LocalWait::exec(loop);
    // Must come before any member is touched: when the flag is down, the object no longer exists.
    if (!*alive)
        return Wait::Closed;
    FWaitLoop = nullptr;
    // A close leaves watched null. A close followed by a new connection could bring back the same
    // address, which the serial number then tells apart.
    if (watched != conn || FSerial != serial)
        return Wait::Closed;
    if (result == LocalWait::Result::Abandoned)
        return Wait::Abandoned;
    // The expiry timer ends the loop without setting ready.
    return ready ? Wait::Ready : Wait::TimedOut;
}

void PgConnection::cancelRunningStatement() {
    // The cancel object carries its own copy of what it needs to reach the server, so the caller
    // may close the connection at once. The thread frees it.
    PGcancel* cancel = PQgetCancel(FConn);
    if (!cancel)
        return;
    // Sending the request waits for the server to take it, and a server that let the
    // statement time out may not: so it goes from a thread of its own.
    std::thread([cancel] {
        char error[256];
        PQcancel(cancel, error, sizeof error);
        PQfreeCancel(cancel);
    }).detach();
}

// Sends one statement and reads its results to the end. It returns the result to look at, which
// may be an error result, or null when sending or reading failed; a closed, abandoned or timed-out
// wait throws instead. The caller owns what is returned.
pg_result* PgConnection::run(const QByteArray& sql, const std::vector<PgParam>& params,
                             const QString& what) {
    const WorkMeter meter(WorkKind::SQL);
    if (statementObserver())
        statementObserver()(FParams, sql, params);
    // The pointers borrow from params; a null pointer sends SQL NULL, which differs from an empty
    // string.
    std::vector<const char*> values;
    values.reserve(params.size());
    for (const PgParam& p : params)
        values.push_back(p ? p->constData() : nullptr);
    // The values travel apart from the SQL text, so they need no quoting. Parameter types are left
    // to the server, and the final 0 asks for results as text, which sameValues() depends on.
    if (!PQsendQueryParams(FConn, sql.constData(), static_cast<int>(params.size()), nullptr,
                           values.data(), nullptr, nullptr, 0))
        return nullptr;

    // One deadline covers sending and receiving; a time-out of 0 or less means no limit.
    const QDeadlineTimer deadline = FStatementTimeoutMs > 0
                                        ? QDeadlineTimer(FStatementTimeoutMs, Qt::PreciseTimer)
                                        : QDeadlineTimer(QDeadlineTimer::Forever);
    const std::shared_ptr<bool> alive = FAlive;
    // Events run during the waits below, and one of them may call exec() again; this flag makes
    // that call fail instead of mixing two statements.
    FBusy = true;
    Wait outcome = Wait::Ready;
    bool broken = false;
    pg_result* kept = nullptr;
    // What libpq could not send at once goes as the socket takes it.
    for (int pending; !broken && outcome == Wait::Ready && (pending = PQflush(FConn)) != 0;) {
        if (pending < 0)
            broken = true;
        else if ((outcome = waitForSocket(FConn, FConn, true, deadline)) == Wait::Ready)
            broken = !PQconsumeInput(FConn);
    }
    // Then every result of the statement, the error one kept when there is one.
    while (!broken && outcome == Wait::Ready) {
        // PQgetResult would block while libpq is still busy, so the code waits for input first.
        if (PQisBusy(FConn)) {
            // Input is read once the socket has some: reading before would find none.
            outcome = waitForSocket(FConn, FConn, false, deadline);
            if (outcome == Wait::Ready && !PQconsumeInput(FConn))
                broken = true;
        } else {
            // A null marks the end of the statement. libpq accepts the next command only after
            // this point, so the loop reads on even after an error.
            pg_result* next = PQgetResult(FConn);
            if (!next)
                break;
            const ExecStatusType keptStatus = kept ? PQresultStatus(kept) : PGRES_EMPTY_QUERY;
            // Once an error is held, later results are dropped, so it cannot be overwritten;
            // otherwise the latest result replaces the one before.
            if (keptStatus == PGRES_FATAL_ERROR || keptStatus == PGRES_BAD_RESPONSE) {
                PQclear(next);
            } else {
                PQclear(kept);
                kept = next;
            }
        }
    }
    if (!*alive || outcome == Wait::Closed) {
        PQclear(kept);
        // After destruction even FBusy is gone, so it is reset only while the object lives.
        if (*alive)
            FBusy = false;
        throw EDBISAMEngineError(
            QStringLiteral("%1 failed: the connection was closed while the statement ran")
                .arg(what),
            QStringLiteral("08003"));
    }
    FBusy = false;
    if (outcome == Wait::Abandoned) {
        PQclear(kept);
        // The cancel request is built from the open connection and therefore comes before close().
        // Closing discards the unread results, and the next exec() connects afresh. The time-out
        // branch below follows the same order.
        cancelRunningStatement();
        close();
        throw EDBISAMEngineError(
            QStringLiteral("%1 was abandoned: the upload was stopped").arg(what),
            QStringLiteral("57014"));
    }
    if (outcome == Wait::TimedOut) {
        PQclear(kept);
        cancelRunningStatement();
        close();
        throw EDBISAMEngineError(
            QStringLiteral("%1 failed: the database server at %2 did not answer within the query "
                           "time-out of %3 s; the statement was cancelled")
                .arg(what, serverText())
                .arg(FStatementTimeoutMs / 1000.0),
            QStringLiteral("57014"));
    }
    if (broken) {
        PQclear(kept);
        return nullptr;
    }
    return kept;
}

PgResult PgConnection::exec(const QString& sql, const std::vector<PgParam>& params,
                            const QString& what) {
    // Checked before anything else, since a connect or send now would disturb the statement in
    // progress.
    if (FBusy)
        throw EDBISAMEngineError(
            QStringLiteral("%1 failed: another statement is still waiting on the connection")
                .arg(what));
    const QByteArray text = sql.toUtf8();
    // A connection made just now is not worth a second try.
    bool mayRetry = FReconnect;
    if (!FConn) {
        connect();
        mayRetry = false;
    }
    // Runs twice at most: mayRetry is cleared before the one reconnect, and the second round sends
    // the whole statement again.
    for (;;) {
        pg_result* raw = run(text, params, what);
        const ExecStatusType status = raw ? PQresultStatus(raw) : PGRES_FATAL_ERROR;
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)
            return PgResult(raw);
        // Takes ownership so that the error result is freed on each way out; raw stays usable
        // below while this object lives.
        PgResult failed(raw);
        if (PQstatus(FConn) == CONNECTION_BAD) {
            // Copied before close() frees the connection that holds the message.
            const QString reason = trimmedMessage(PQerrorMessage(FConn));
            close();
            if (mayRetry) {
                mayRetry = false;
                connect();
                continue;
            }
            throw EDBISAMEngineError(
                QStringLiteral(
                    "%1 failed: the connection to the database server at %2 was lost: %3")
                    .arg(what, serverText(), reason),
                QStringLiteral("08006"));
        }
        // Without a result there is no SQLSTATE, and the reason is taken from the connection
        // instead.
        const QString state =
            raw ? QString::fromLatin1(PQresultErrorField(raw, PG_DIAG_SQLSTATE)) : QString();
        const QString reason =
            raw ? trimmedMessage(PQresultErrorMessage(raw)) : trimmedMessage(PQerrorMessage(FConn));
        // For a missing table the name is cut from the server's primary message: relation "Order"
        // does not exist yields Order. Other states leave the cause empty.
        const QString cause =
            state == QLatin1String(SqlStateUndefinedTable)
                ? CauseText::tableMissing(quotedName(QString::fromUtf8(
                                              PQresultErrorField(raw, PG_DIAG_MESSAGE_PRIMARY))),
                                          serverText())
                : QString();
        throw EDBISAMEngineError(QStringLiteral("%1 failed: %2").arg(what, reason), state, cause);
    }
}
