/*
 * Gives tests their access to a PostgreSQL server: settings come from environment variables with
 * built-in fallbacks, a script restarts the server, a signal stops it, and SQL runs through libpq.
 * superuserValue() does the SQL work; superuserExec() and ScratchDatabase build on it. Settings
 * are read again at each use, and failures surface as std::runtime_error, except in the
 * ScratchDatabase destructor.
 */
#include "PosServerTestSupport.h"

#include "DBISAMSession.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QThread>
#include <csignal>
#include <libpq-fe.h>
#include <memory>
#include <stdexcept>
#include <sys/types.h>

namespace PosServerTest {

namespace {

// The server script's default password; the one place test code names it.
const char* const DefaultPassword = "brunsax";

// A variable that is set but empty counts as unset and yields the fallback.
QString setting(const char* name, const char* fallback) {
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? QString::fromUtf8(fallback) : value;
}

// Identifiers cannot be bound as parameters in DDL, so the name is quoted here: a"b becomes
// "a""b", and spaces and capitals survive.
QString quoted(const QString& name) {
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

} // namespace

QString password() {
    const QString value = qEnvironmentVariable("HVN_TEST_PG_PASSWORD");
    return value.isEmpty() ? QString::fromLatin1(DefaultPassword) : value;
}

QString host() {
    return setting("HVN_TEST_PG_HOST", HVN_TEST_PG_DEFAULT_HOST);
}

// Text that is no number gives 0, as toInt() reports no error here.
int port() {
    return setting("HVN_TEST_PG_PORT", QT_STRINGIFY(HVN_TEST_PG_DEFAULT_PORT)).toInt();
}

void restartServer() {
    QProcess script;
    script.start(QStringLiteral(HVN_POSSERVER),
                 {QStringLiteral("restart"), QStringLiteral(HVN_TEST_PG_DIR)});
    // waitForFinished() is also false when the script could not be started.
    if (!script.waitForFinished(120000) || script.exitCode() != 0)
        throw std::runtime_error("posserver restart failed: " +
                                 script.readAllStandardError().toStdString());
}

void stopServer() {
    QFile pidFile(QStringLiteral(HVN_TEST_PG_DIR "/data/postmaster.pid"));
    if (!pidFile.open(QIODevice::ReadOnly))
        throw std::runtime_error("posserver is not running");
    // The first line of postmaster.pid holds the process ID. Unreadable text converts to 0, which
    // the check below must reject, because kill() with 0 or a negative number addresses process
    // groups.
    const pid_t postmaster = static_cast<pid_t>(pidFile.readLine().trimmed().toLong());
    // SIGQUIT is the server's immediate shutdown: every backend ends at once, no checkpoint.
    if (postmaster <= 0 || ::kill(postmaster, SIGQUIT) != 0)
        throw std::runtime_error("posserver could not be stopped");
    QElapsedTimer clock;
    clock.start();
    // Signal 0 delivers nothing and only tests whether the process exists, so a normal return
    // means the postmaster is gone.
    while (::kill(postmaster, 0) == 0) {
        if (clock.hasExpired(60000))
            throw std::runtime_error("posserver did not stop");
        QThread::msleep(20);
    }
}

QString superuserValue(const QString& database, const QString& sql) {
    // These arrays own the bytes that the pointers in values refer to, so they must live until the
    // connection is made.
    const QByteArray h = host().toUtf8(), p = QByteArray::number(port()), pw = password().toUtf8(),
                     db = database.toUtf8();
    const char* keys[] = {"host", "port", "user", "password", "dbname", "connect_timeout", nullptr};
    const char* values[] = {h.constData(),  p.constData(), "postgres", pw.constData(),
                            db.constData(), "30",          nullptr};
    std::unique_ptr<PGconn, decltype(&PQfinish)> conn(PQconnectdbParams(keys, values, 0),
                                                      &PQfinish);
    if (PQstatus(conn.get()) != CONNECTION_OK)
        throw std::runtime_error(std::string("superuser connection failed: ") +
                                 PQerrorMessage(conn.get()));
    // Without this, libpq prints notices to stderr, for example when DROP DATABASE IF EXISTS finds
    // nothing.
    PQsetNoticeProcessor(
        conn.get(), [](void*, const char*) {}, nullptr);
    std::unique_ptr<PGresult, decltype(&PQclear)> result(
        PQexec(conn.get(), sql.toUtf8().constData()), &PQclear);
    const ExecStatusType status = PQresultStatus(result.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throw std::runtime_error("superuser SQL failed: " +
                                 std::string(PQresultErrorMessage(result.get())));
    // A command without rows also counts as success, and then there is no row 0 to read.
    if (PQntuples(result.get()) == 0 || PQnfields(result.get()) == 0)
        return {};
    return QString::fromUtf8(PQgetvalue(result.get(), 0, 0));
}

void superuserExec(const QString& database, const QString& sql) {
    superuserValue(database, sql);
}

ScratchDatabase::ScratchDatabase(const QString& name) : FName(name) {
    // FORCE ends sessions still connected to a leftover database of this name. The statement runs
    // from "postgres" because a database cannot be dropped over a connection to itself.
    superuserExec(QStringLiteral("postgres"),
                  QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(quoted(FName)));
    // This is a separate call because PQexec runs several statements as one transaction, in which
    // DROP and CREATE DATABASE are refused.
    superuserExec(
        QStringLiteral("postgres"),
        QStringLiteral("CREATE DATABASE %1 TEMPLATE \"HVN Template\"").arg(quoted(FName)));
}

ScratchDatabase::~ScratchDatabase() {
    // An exception leaving a destructor would terminate the test program.
    try {
        superuserExec(QStringLiteral("postgres"),
                      QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(quoted(FName)));
    } catch (const std::exception&) {
        // A server that went away takes the database with it at the end of the run.
    }
}

void setUpRemoteSession(TDBISAMSession& session, const QString& user) {
    session.setSessionType(stRemote);
    session.setRemoteAddress(host());
    session.setRemotePort(port());
    session.setRemoteUser(user);
    session.setRemotePassword(password());
}

} // namespace PosServerTest
