#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QDeadlineTimer;
class QEventLoop;
struct pg_conn;
struct pg_result;

// Where and how one connection logs in.
struct PgConnectParams {
    QString Host;
    int Port = 0;
    QString User;
    QString Password;
    QString Database;
    bool Keepalives = false; // TCP keepalives and a send time-out, so a dead peer is noticed
    bool RequireTls = false;
    QString ApplicationName;
};

// A statement's parameter in PostgreSQL's text form; nullopt is SQL NULL.
using PgParam = std::optional<QByteArray>;

// The result of one successful statement.
class PgResult {
public:
    explicit PgResult(pg_result* result);
    ~PgResult();
    PgResult(PgResult&& other) noexcept;
    PgResult& operator=(PgResult&&) = delete;
    PgResult(const PgResult&) = delete;
    PgResult& operator=(const PgResult&) = delete;

    int rowCount() const;
    int columnCount() const;
    QString columnName(int column) const;
    // The same without a copy, valid while the result lives.
    QUtf8StringView columnNameView(int column) const;
    unsigned columnType(int column) const; // the type's OID
    int columnModifier(int column) const;
    bool isNull(int row, int column) const;
    QByteArray value(int row, int column) const;
    // The same without a copy, valid while the result lives.
    QByteArrayView valueView(int row, int column) const;
    qint64 affectedRows() const;
    // Whether the other result has the same columns and rows, value for value.
    bool sameValues(const PgResult& other) const;

private:
    pg_result* FResult;
};

// One libpq connection to one database. A statement that fails because the connection
// broke is run once more on a fresh connection when reconnecting is allowed.
//
// A statement waits for its answer at most the statement time-out. Past it the statement
// is cancelled, the connection closed (the next statement connects anew) and the statement
// fails. On the application's thread every wait, connecting included, runs a local event
// loop (LocalWait), so windows keep painting, timers keep firing and a stop can abandon it.
class PgConnection {
public:
    PgConnection(PgConnectParams params, bool reconnect);
    ~PgConnection();
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    // Connects now; raises EDBISAMEngineError when the server cannot be reached, refuses
    // the login or does not answer within ConnectTimeoutSeconds.
    void connect();
    void close();
    bool isOpen() const { return FConn != nullptr; }
    const PgConnectParams& params() const { return FParams; }
    // "host:port" of the server, for messages.
    QString serverText() const;
    // Changes with every successful connect, also the one of a reconnect, and is never the
    // same for two connections of the process: what was learnt from the server under one
    // serial may be stale under the next.
    quint64 serial() const { return FSerial; }

    // Runs one statement with bound parameters (never spliced into the text); `what`
    // names the action in error messages.
    PgResult exec(const QString& sql, const std::vector<PgParam>& params, const QString& what);

    static constexpr int ConnectTimeoutSeconds = 30;
    static constexpr int DefaultStatementTimeoutMs = 30000;
    // 0 or less waits without end.
    int statementTimeoutMs() const { return FStatementTimeoutMs; }
    void setStatementTimeoutMs(int milliseconds) { FStatementTimeoutMs = milliseconds; }

    // Sees every statement as it is sent, with the login it goes to; for measurements that
    // replay a cycle's work. Empty by default.
    using StatementObserver = std::function<void(
        const PgConnectParams& login, const QByteArray& sql, const std::vector<PgParam>& params)>;
    static void setStatementObserver(StatementObserver observer);

private:
    enum class Wait { Ready, TimedOut, Closed, Abandoned };

    // Sends the statement and collects its result; nullptr when the connection failed.
    // Raises the time-out and a close of the connection during the wait.
    pg_result* run(const QByteArray& sql, const std::vector<PgParam>& params, const QString& what);
    // Waits until the socket of `conn` is readable (or writable, with `forWrite`), the
    // deadline passes or the waits are abandoned. Closed when `watched` (the member that
    // holds `conn`) no longer does once the wait returns.
    Wait waitForSocket(pg_conn* conn, pg_conn* const& watched, bool forWrite,
                       const QDeadlineTimer& deadline);
    void cancelRunningStatement();

    PgConnectParams FParams;
    bool FReconnect;
    pg_conn* FConn = nullptr;
    pg_conn* FConnecting = nullptr; // a connection being made, until it is FConn
    quint64 FSerial = 0;
    int FStatementTimeoutMs = DefaultStatementTimeoutMs;
    bool FBusy = false;              // a statement is waiting for its answer
    QEventLoop* FWaitLoop = nullptr; // the loop it waits in, if any
    // Cleared when the connection is destroyed, which may happen inside the wait.
    std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
};
