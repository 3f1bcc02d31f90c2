#pragma once

#include <QString>
#include <vector>

class TDataSet;
class TDBISAMSession;
class PgConnection;

// A named database of a session: queries and tables that give its DatabaseName and
// SessionName run on it. It is served by the session's connection to RemoteDatabase.
class TDBISAMDatabase {
public:
    TDBISAMDatabase();
    ~TDBISAMDatabase();
    TDBISAMDatabase(const TDBISAMDatabase&) = delete;
    TDBISAMDatabase& operator=(const TDBISAMDatabase&) = delete;

    const QString& DatabaseName() const { return FDatabaseName; }
    void setDatabaseName(const QString& name) { FDatabaseName = name; }
    const QString& RemoteDatabase() const { return FRemoteDatabase; }
    void setRemoteDatabase(const QString& name) { FRemoteDatabase = name; }
    const QString& SessionName() const { return FSessionName; }
    void setSessionName(const QString& name) { FSessionName = name; }

    bool Connected() const { return FConnected; }
    // Connecting activates the session when needed and opens the connection to the
    // remote database; disconnecting first closes every query and table open on it.
    void setConnected(bool connected);
    void Open() { setConnected(true); }
    void Close() { setConnected(false); }

    TDBISAMSession& session() const;
    PgConnection& connection() const;

    // The database of that name in that session (letter case ignored), or nullptr.
    static TDBISAMDatabase* FindDatabase(const QString& sessionName, const QString& databaseName);
    // Every database of that session.
    static std::vector<TDBISAMDatabase*> DatabasesOf(const QString& sessionName);

    // Open datasets register here, so a disconnect can close them.
    void attach(TDataSet* dataSet);
    void detach(TDataSet* dataSet);

private:
    QString FDatabaseName;
    QString FRemoteDatabase;
    QString FSessionName;
    bool FConnected = false;
    std::vector<TDataSet*> FOpenDataSets;
};
