/*
 * Keeps one program-wide list of databases, searched by session name and database name, and links
 * each database to its session's server connection. The session is looked up by name at each use,
 * not stored, so it must be registered under that name by then. Datasets enter FOpenDataSets
 * through attach and leave through detach. Disconnecting closes them first, then gives up the
 * session's connection unless another connected database still uses the same remote database.
 */
#include "DBISAMDatabase.h"

#include "DBISAMError.h"
#include "DBISAMSession.h"
#include "DataSet.h"

#include <algorithm>

namespace {

std::vector<TDBISAMDatabase*>& databases() {
    static std::vector<TDBISAMDatabase*> all;
    return all;
}

} // namespace

TDBISAMDatabase::TDBISAMDatabase() {
    databases().push_back(this);
}

TDBISAMDatabase::~TDBISAMDatabase() {
    setConnected(false);
    std::erase(databases(), this);
}

TDBISAMDatabase* TDBISAMDatabase::FindDatabase(const QString& sessionName,
                                               const QString& databaseName) {
    for (TDBISAMDatabase* database : databases())
        if (database->FSessionName.compare(sessionName, Qt::CaseInsensitive) == 0 &&
            database->FDatabaseName.compare(databaseName, Qt::CaseInsensitive) == 0)
            return database;
    return nullptr;
}

std::vector<TDBISAMDatabase*> TDBISAMDatabase::DatabasesOf(const QString& sessionName) {
    std::vector<TDBISAMDatabase*> found;
    for (TDBISAMDatabase* database : databases())
        if (database->FSessionName.compare(sessionName, Qt::CaseInsensitive) == 0)
            found.push_back(database);
    return found;
}

TDBISAMSession& TDBISAMDatabase::session() const {
    if (TDBISAMSession* session = TDBISAMSession::FindSession(FSessionName))
        return *session;
    throw EDBISAMEngineError(QStringLiteral("Session \"%1\" of database \"%2\" does not exist")
                                 .arg(FSessionName, FDatabaseName));
}

PgConnection& TDBISAMDatabase::connection() const {
    return session().connection(FRemoteDatabase);
}

void TDBISAMDatabase::setConnected(bool connected) {
    if (connected == FConnected)
        return;
    if (connected) {
        // Called for its effect: it opens the connection. If it throws, FConnected stays false.
        session().connection(FRemoteDatabase);
        FConnected = true;
        return;
    }
    // Iterates over a copy, because closing a dataset can call detach, which erases from
    // FOpenDataSets and would invalidate the loop's iterators.
    const std::vector<TDataSet*> open = FOpenDataSets;
    for (TDataSet* dataSet : open)
        dataSet->close();
    FOpenDataSets.clear();
    // Cleared before the search below, so that this database does not count itself as a remaining
    // user of the connection.
    FConnected = false;
    TDBISAMSession* owner = TDBISAMSession::FindSession(FSessionName);
    if (!owner)
        return;
    // With two connected databases on remote "A", closing the first returns here and closing the
    // second releases the connection.
    for (TDBISAMDatabase* other : DatabasesOf(FSessionName))
        if (other->FConnected && other->FRemoteDatabase == FRemoteDatabase)
            return;
    owner->releaseConnection(FRemoteDatabase);
}

void TDBISAMDatabase::attach(TDataSet* dataSet) {
    if (std::find(FOpenDataSets.begin(), FOpenDataSets.end(), dataSet) == FOpenDataSets.end())
        FOpenDataSets.push_back(dataSet);
}

void TDBISAMDatabase::detach(TDataSet* dataSet) {
    std::erase(FOpenDataSets, dataSet);
}
