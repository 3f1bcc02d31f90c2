#pragma once

#include "DataSet.h"
#include "Field.h"
#include "PgConnection.h"

#include <QString>
#include <QVariant>
#include <map>
#include <memory>
#include <vector>

enum TSessionType { stLocal, stRemote };

// A named value passed to a server procedure.
class TDBISAMParam {
public:
    TDBISAMParam(TFieldType dataType, const QString& name) : FDataType(dataType), FName(name) {}

    const QString& Name() const { return FName; }
    TFieldType DataType() const { return FDataType; }
    const QVariant& Value() const { return FValue; }
    void setValue(const QVariant& value) { FValue = value; }
    void setAsString(const QString& value) { FValue = value; }
    void setAsInteger(qint32 value) { FValue = value; }

private:
    TFieldType FDataType;
    QString FName;
    QVariant FValue;
};

class TDBISAMParams {
public:
    TDBISAMParam& CreateParam(TFieldType dataType, const QString& name);
    void Clear() { FParams.clear(); }
    int Count() const { return static_cast<int>(FParams.size()); }
    const TDBISAMParam& operator[](int index) const {
        return FParams.at(static_cast<size_t>(index));
    }

private:
    std::vector<TDBISAMParam> FParams;
};

// The rows and field definitions of one table of the in-memory database "Memory".
struct TMemoryTableData {
    std::vector<TFieldDef> FieldDefs;
    std::shared_ptr<TDataSet::RecordStore> Records = TDataSet::createRecordStore();
    int OpenCount = 0;
};

// The indexes of one remote table as the server's catalog describes them: one entry per
// key column, in index name and key order.
struct TTableIndexes {
    struct KeyColumn {
        QString Index;
        bool Primary = false;
        QString Column;
    };
    bool Exists = false;
    std::vector<KeyColumn> KeyColumns;
};

// A session with the point-of-sale database server. Databases, queries and tables find
// it by its name. A remote session logs in to the server's system database when it is
// activated and keeps one connection for each remote database its databases use; every
// session also holds its own in-memory database "Memory".
class TDBISAMSession {
public:
    TDBISAMSession();
    ~TDBISAMSession();
    TDBISAMSession(const TDBISAMSession&) = delete;
    TDBISAMSession& operator=(const TDBISAMSession&) = delete;

    // Properties take effect at the next activation.
    const QString& SessionName() const { return FSessionName; }
    void setSessionName(const QString& name) { FSessionName = name; }
    TSessionType SessionType() const { return FSessionType; }
    void setSessionType(TSessionType type) { FSessionType = type; }
    const QString& RemoteAddress() const { return FRemoteAddress; }
    void setRemoteAddress(const QString& address) { FRemoteAddress = address; }
    int RemotePort() const { return FRemotePort; }
    void setRemotePort(int port) { FRemotePort = port; }
    const QString& RemoteUser() const { return FRemoteUser; }
    void setRemoteUser(const QString& user) { FRemoteUser = user; }
    const QString& RemotePassword() const { return FRemotePassword; }
    void setRemotePassword(const QString& password) { FRemotePassword = password; }
    // Encrypted traffic: the connection then requires TLS.
    bool RemoteEncryption() const { return FRemoteEncryption; }
    void setRemoteEncryption(bool on) { FRemoteEncryption = on; }
    // Kept for the session's settings; PostgreSQL's TLS needs no shared password.
    const QString& RemoteEncryptionPassword() const { return FRemoteEncryptionPassword; }
    void setRemoteEncryptionPassword(const QString& password) {
        FRemoteEncryptionPassword = password;
    }
    // TCP keepalives, so a server that went away is noticed instead of waited for.
    bool RemotePing() const { return FRemotePing; }
    void setRemotePing(bool on) { FRemotePing = on; }
    // A statement whose connection broke is run once more on a new connection.
    bool KeepConnections() const { return FKeepConnections; }
    void setKeepConnections(bool on) { FKeepConnections = on; }
    // Longest wait for a statement's answer, in seconds; a statement past it is cancelled
    // and fails, and its connection is made anew for the next one. Takes effect at once.
    static constexpr int DefaultQueryTimeout = 30;
    int QueryTimeout() const { return FQueryTimeout; }
    void setQueryTimeout(int seconds);
    // The database the session logs in to and calls server procedures in.
    const QString& SystemDatabase() const { return FSystemDatabase; }
    void setSystemDatabase(const QString& name) { FSystemDatabase = name; }

    bool Active() const { return FActive; }
    // Activating a remote session connects and logs in (EDBISAMEngineError when that
    // fails, the session staying inactive); deactivating disconnects every database of
    // the session first.
    void setActive(bool active);
    void Open() { setActive(true); }
    void Close() { setActive(false); }

    TDBISAMParams& RemoteParams() { return FRemoteParams; }
    // Calls the server procedure with the remote parameters as its named arguments.
    void CallRemoteProcedure(const QString& procedureName);

    // The session of that name (letter case ignored), or nullptr.
    static TDBISAMSession* FindSession(const QString& name);

    // The connection for one remote database, opened on first use.
    PgConnection& connection(const QString& remoteDatabase);
    void releaseConnection(const QString& remoteDatabase);

    // The indexes of a remote table (its name quoted for SQL), read from the catalog once
    // per connection: again after a reconnect, which may have reached a changed server.
    const TTableIndexes& tableIndexes(const QString& remoteDatabase, const QString& quotedTable,
                                      const QString& what);

    // Tables of the in-memory database "Memory" (names compared without letter case).
    std::shared_ptr<TMemoryTableData> memoryTable(const QString& tableName) const;
    void createMemoryTable(const QString& tableName, const std::vector<TFieldDef>& defs);
    void deleteMemoryTable(const QString& tableName);

private:
    PgConnectParams connectParams(const QString& database) const;
    std::unique_ptr<PgConnection> newConnection(const QString& database) const;
    QString describe() const;

    QString FSessionName;
    TSessionType FSessionType = stLocal;
    QString FRemoteAddress;
    int FRemotePort = 22007;
    QString FRemoteUser;
    QString FRemotePassword;
    bool FRemoteEncryption = false;
    QString FRemoteEncryptionPassword;
    bool FRemotePing = false;
    bool FKeepConnections = true;
    int FQueryTimeout = DefaultQueryTimeout;
    QString FSystemDatabase = QStringLiteral("HVN System Data");
    bool FActive = false;
    TDBISAMParams FRemoteParams;
    std::map<QString, std::unique_ptr<PgConnection>> FConnections;
    struct CachedIndexes {
        quint64 ConnectionSerial = 0;
        TTableIndexes Indexes;
    };
    // By remote database and quoted table name.
    std::map<std::pair<QString, QString>, CachedIndexes> FIndexCache;
    std::map<QString, std::shared_ptr<TMemoryTableData>> FMemoryTables;
};
