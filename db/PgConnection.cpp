#include "PgConnection.h"

#include "DBISAMError.h"
#include "WorkMeter.h"

#include <libpq-fe.h>

namespace {

QString trimmedMessage(const char* text) {
    return QString::fromUtf8(text).trimmed();
}

void ignoreNotice(void*, const char*) {}

PgConnection::StatementObserver& statementObserver() {
    static PgConnection::StatementObserver observer;
    return observer;
}

quint64 nextSerial() {
    static quint64 last = 0;
    return ++last;
}

} // namespace

PgResult::PgResult(pg_result* result) : FResult(result) {}

PgResult::~PgResult() {
    if (FResult)
        PQclear(FResult);
}

PgResult::PgResult(PgResult&& other) noexcept : FResult(other.FResult) {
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

unsigned PgResult::columnType(int column) const {
    return PQftype(FResult, column);
}

int PgResult::columnModifier(int column) const {
    return PQfmod(FResult, column);
}

bool PgResult::isNull(int row, int column) const {
    return PQgetisnull(FResult, row, column) != 0;
}

QByteArray PgResult::value(int row, int column) const {
    return QByteArray(PQgetvalue(FResult, row, column), PQgetlength(FResult, row, column));
}

qint64 PgResult::affectedRows() const {
    return QByteArray(PQcmdTuples(FResult)).toLongLong();
}

PgConnection::PgConnection(PgConnectParams params, bool reconnect)
    : FParams(std::move(params)), FReconnect(reconnect) {}

PgConnection::~PgConnection() {
    close();
}

QString PgConnection::serverText() const {
    return QStringLiteral("%1:%2").arg(FParams.Host).arg(FParams.Port);
}

void PgConnection::connect() {
    close();
    // Names with blanks and passwords go in as they are: no connection string to quote.
    const QByteArray host = FParams.Host.toUtf8();
    const QByteArray port = QByteArray::number(FParams.Port);
    const QByteArray user = FParams.User.toUtf8();
    const QByteArray password = FParams.Password.toUtf8();
    const QByteArray dbname = FParams.Database.toUtf8();
    const QByteArray timeout = QByteArray::number(ConnectTimeoutSeconds);
    const QByteArray appName = FParams.ApplicationName.toUtf8();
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
    if (FParams.Keepalives) {
        for (const auto& [key, value] :
             {std::pair{"keepalives", "1"}, std::pair{"keepalives_idle", "10"},
              std::pair{"keepalives_interval", "5"}, std::pair{"keepalives_count", "3"},
              std::pair{"tcp_user_timeout", "30000"}}) {
            keys.push_back(key);
            values.push_back(value);
        }
    }
    keys.push_back(nullptr);
    values.push_back(nullptr);

    pg_conn* conn = PQconnectdbParams(keys.data(), values.data(), 0);
    if (!conn)
        throw EDBISAMEngineError(
            QStringLiteral("Cannot connect to the database server at %1: out of memory")
                .arg(serverText()));
    if (PQstatus(conn) != CONNECTION_OK) {
        const QString reason = trimmedMessage(PQerrorMessage(conn));
        PQfinish(conn);
        throw EDBISAMEngineError(
            QStringLiteral(
                "Cannot connect to the database server at %1 (database \"%2\", user \"%3\"): %4")
                .arg(serverText(), FParams.Database, FParams.User, reason));
    }
    PQsetNoticeProcessor(conn, ignoreNotice, nullptr);
    FConn = conn;
    FSerial = nextSerial();
}

void PgConnection::setStatementObserver(StatementObserver observer) {
    statementObserver() = std::move(observer);
}

void PgConnection::close() {
    if (FConn) {
        PQfinish(FConn);
        FConn = nullptr;
    }
}

pg_result* PgConnection::run(const QByteArray& sql, const std::vector<PgParam>& params) {
    const WorkMeter meter(WorkKind::SQL);
    if (statementObserver())
        statementObserver()(FParams, sql, params);
    std::vector<const char*> values;
    values.reserve(params.size());
    for (const PgParam& p : params)
        values.push_back(p ? p->constData() : nullptr);
    return PQexecParams(FConn, sql.constData(), static_cast<int>(params.size()), nullptr,
                        values.data(), nullptr, nullptr, 0);
}

PgResult PgConnection::exec(const QString& sql, const std::vector<PgParam>& params,
                            const QString& what) {
    const QByteArray text = sql.toUtf8();
    // A connection made just now is not worth a second try.
    bool mayRetry = FReconnect;
    if (!FConn) {
        connect();
        mayRetry = false;
    }
    for (;;) {
        pg_result* raw = run(text, params);
        const ExecStatusType status = raw ? PQresultStatus(raw) : PGRES_FATAL_ERROR;
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)
            return PgResult(raw);
        PgResult failed(raw);
        if (PQstatus(FConn) == CONNECTION_BAD) {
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
        const QString state =
            raw ? QString::fromLatin1(PQresultErrorField(raw, PG_DIAG_SQLSTATE)) : QString();
        const QString reason =
            raw ? trimmedMessage(PQresultErrorMessage(raw)) : trimmedMessage(PQerrorMessage(FConn));
        throw EDBISAMEngineError(QStringLiteral("%1 failed: %2").arg(what, reason), state);
    }
}
