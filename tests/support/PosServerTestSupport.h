#pragma once

#include <QString>

class TDBISAMSession;

// Reaching the point-of-sale server that the ctest fixture "posserver" runs.
namespace PosServerTest {

// The login password of the server's roles (and of its superuser "postgres"):
// HVN_TEST_PG_PASSWORD when set, else the server script's default.
QString password();
QString host(); // HVN_TEST_PG_HOST, else 127.0.0.1
int port();     // HVN_TEST_PG_PORT, else the configured HVN_TEST_PG_PORT

// Sets `session` up as a remote session to the server, logging in as `user` with the
// roles' password; the caller names the session and connects.
void setUpRemoteSession(TDBISAMSession& session, const QString& user = QStringLiteral("HVN User"));

// Kills the server abruptly and starts it again with its data; starts a stopped one.
void restartServer();
// Shuts the server down at once, as a crash or power cut would: its connections drop and
// new ones are refused until restartServer().
void stopServer();

// Runs SQL text (several statements allowed) as the superuser in a database; raises
// std::runtime_error with the server's message when it fails.
void superuserExec(const QString& database, const QString& sql);
// The first value of the last statement's result, as text ("" for none or NULL).
QString superuserValue(const QString& database, const QString& sql);

// A database of its own for one test: an empty copy of the point-of-sale schema (tables,
// indexes and rights of "HVN Data", no rows), dropped again when the object goes.
// Load known rows with exec().
class ScratchDatabase {
public:
    explicit ScratchDatabase(const QString& name);
    ~ScratchDatabase();
    ScratchDatabase(const ScratchDatabase&) = delete;
    ScratchDatabase& operator=(const ScratchDatabase&) = delete;

    const QString& name() const { return FName; }
    void exec(const QString& sql) const { superuserExec(FName, sql); }

private:
    QString FName;
};

} // namespace PosServerTest
