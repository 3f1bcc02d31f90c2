/*
 * Holds the program's sessions in one list and gives databases, queries and tables what they
 * share: server connections, cached index descriptions and in-memory tables. Activating a remote
 * session logs in to the system database, and that connection is kept in FConnections beside those
 * opened on demand for other remote databases. Deactivating disconnects the session's databases
 * before the connections are destroyed. In-memory tables are untouched by this and last until they
 * are deleted or the session is destroyed.
 */
#include "DBISAMSession.h"

#include "DBISAMDatabase.h"
#include "DBISAMError.h"
#include "PgValues.h"

#include <algorithm>

namespace {

// The list is a local static, so it exists by the time the first session registers, even one
// constructed during static initialization.
std::vector<TDBISAMSession*>& sessions() {
    static std::vector<TDBISAMSession*> all;
    return all;
}

// Table names of the in-memory database ignore letter case. They are short ASCII names,
// looked up several times a day: those are lowered here, others by Qt's Unicode tables.
QString memoryKey(const QString& tableName) {
    const auto isAscii = [](QChar c) {
        return c.unicode() < 0x80;
    };
    if (!std::all_of(tableName.begin(), tableName.end(), isAscii))
        return tableName.toLower();
    const auto isUpper = [](QChar c) {
        return c >= u'A' && c <= u'Z';
    };
    // A name already in lower case is returned as it is, which shares the string's data instead of
    // building a new one.
    if (std::none_of(tableName.begin(), tableName.end(), isUpper))
        return tableName;
    QString key = tableName;
    for (QChar& c : key) {
        // 'A' is 65 and the added distance is 32, which gives 97, 'a'.
        if (isUpper(c))
            c = QChar(c.unicode() + (u'a' - u'A'));
    }
    return key;
}

} // namespace

// The returned reference points into a vector: set the value before the next CreateParam or Clear,
// either of which can invalidate it.
TDBISAMParam& TDBISAMParams::CreateParam(TFieldType dataType, const QString& name) {
    FParams.emplace_back(dataType, name);
    return FParams.back();
}

TDBISAMSession::TDBISAMSession() {
    sessions().push_back(this);
}

TDBISAMSession::~TDBISAMSession() {
    // Runs while the session is still listed, because its databases look it up by name to release
    // their connections as they disconnect.
    setActive(false);
    std::erase(sessions(), this);
}

TDBISAMSession* TDBISAMSession::FindSession(const QString& name) {
    // If two sessions share a name, the one constructed first is found.
    for (TDBISAMSession* session : sessions())
        if (session->FSessionName.compare(name, Qt::CaseInsensitive) == 0)
            return session;
    return nullptr;
}

QString TDBISAMSession::describe() const {
    return QStringLiteral("session \"%1\"").arg(FSessionName);
}

PgConnectParams TDBISAMSession::connectParams(const QString& database) const {
    PgConnectParams params;
    params.Host = FRemoteAddress;
    params.Port = FRemotePort;
    params.User = FRemoteUser;
    params.Password = FRemotePassword;
    params.Database = database;
    params.Keepalives = FRemotePing;
    params.RequireTls = FRemoteEncryption;
    params.ApplicationName = QStringLiteral("HVN Dashboard Uploader (%1)").arg(FSessionName);
    return params;
}

std::unique_ptr<PgConnection> TDBISAMSession::newConnection(const QString& database) const {
    auto conn = std::make_unique<PgConnection>(connectParams(database), FKeepConnections);
    // The property is in seconds and the connection takes milliseconds: the default of 30 becomes
    // 30000.
    conn->setStatementTimeoutMs(FQueryTimeout * 1000);
    return conn;
}

void TDBISAMSession::setQueryTimeout(int seconds) {
    FQueryTimeout = seconds;
    // Connections already open get the new limit here; later ones get it in newConnection.
    for (const auto& [name, conn] : FConnections)
        conn->setStatementTimeoutMs(seconds * 1000);
}

void TDBISAMSession::setActive(bool active) {
    if (active == FActive)
        return;
    if (!active) {
        // Databases go first, so that their datasets close while the connections still exist.
        // DatabasesOf returns a separate list, and each disconnect may already erase its own entry
        // from FConnections.
        for (TDBISAMDatabase* database : TDBISAMDatabase::DatabasesOf(FSessionName))
            database->setConnected(false);
        // Destroys what is left, including the system database's connection, which
        // releaseConnection leaves in place.
        FConnections.clear();
        FIndexCache.clear();
        FActive = false;
        return;
    }
    // A local session has nothing to log in to, so activating it only sets the flag.
    if (FSessionType == stRemote) {
        if (FRemoteAddress.isEmpty())
            throw EDBISAMEngineError(
                QStringLiteral("Cannot activate %1: no remote address is set").arg(describe()));
        auto login = newConnection(FSystemDatabase);
        login->connect();
        // Stored only after connect succeeded; a failure leaves both the map and FActive as they
        // were. Later calls for the system database reuse this login.
        FConnections[FSystemDatabase] = std::move(login);
    }
    FActive = true;
}

PgConnection& TDBISAMSession::connection(const QString& remoteDatabase) {
    if (FSessionType != stRemote)
        throw EDBISAMEngineError(
            QStringLiteral("The remote database \"%1\" needs a remote session; %2 is local")
                .arg(remoteDatabase, describe()));
    if (remoteDatabase.isEmpty())
        throw EDBISAMEngineError(
            QStringLiteral("No remote database is named for %1").arg(describe()));
    // Must come before the search: activation may itself add the entry wanted here, when the
    // remote database is the system database.
    setActive(true);
    auto it = FConnections.find(remoteDatabase);
    if (it == FConnections.end()) {
        auto fresh = newConnection(remoteDatabase);
        // Connects before storing, so a failed attempt leaves no entry and the next call tries
        // again.
        fresh->connect();
        it = FConnections.emplace(remoteDatabase, std::move(fresh)).first;
    }
    // The reference stays valid while other databases are added, but not past releaseConnection
    // for this name or deactivation.
    return *it->second;
}

void TDBISAMSession::releaseConnection(const QString& remoteDatabase) {
    // The system database's connection is the session's login and serves remote procedures, so it
    // stays open until deactivation.
    if (remoteDatabase != FSystemDatabase)
        FConnections.erase(remoteDatabase);
}

const TTableIndexes& TDBISAMSession::tableIndexes(const QString& remoteDatabase,
                                                  const QString& quotedTable, const QString& what) {
    PgConnection& conn = connection(remoteDatabase);
    // Creates an empty entry with serial 0 on first use. References into a std::map survive later
    // insertions, so this one holds throughout the method.
    CachedIndexes& cached = FIndexCache[{remoteDatabase, quotedTable}];
    // Serial 0 marks an entry that was never filled or whose table was not found. Any other
    // difference means the connection was replaced since the indexes were read.
    if (cached.ConnectionSerial != 0 && cached.ConnectionSerial == conn.serial())
        return cached.Indexes;
    const QByteArray table = quotedTable.toUtf8();
    TTableIndexes indexes;
    // to_regclass yields NULL for an unknown table instead of raising an error, so absence comes
    // back as a normal "f" answer.
    indexes.Exists = conn.exec(QStringLiteral("SELECT to_regclass($1) IS NOT NULL"), {table}, what)
                         .value(0, 0) == "t";
    if (indexes.Exists) {
        // WITH ORDINALITY numbers the key columns, and sorting by that number keeps key order: an
        // index on (b, a) gives b, then a. Expression columns have attribute number 0, match no
        // pg_attribute row and are left out.
        const PgResult rows = conn.exec(
            QStringLiteral(
                "SELECT ic.relname, i.indisprimary, a.attname"
                " FROM pg_index i"
                " JOIN pg_class ic ON ic.oid = i.indexrelid"
                " CROSS JOIN LATERAL unnest(i.indkey::int2[]) WITH ORDINALITY AS k(attnum, pos)"
                " JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = k.attnum"
                " WHERE i.indrelid = to_regclass($1)"
                " ORDER BY ic.relname, k.pos"),
            {table}, what);
        for (int r = 0; r < rows.rowCount(); ++r)
            indexes.KeyColumns.push_back({QString::fromUtf8(rows.value(r, 0)),
                                          rows.value(r, 1) == "t",
                                          QString::fromUtf8(rows.value(r, 2))});
    }
    // A table that is not there yet may be created at any time, so only what exists is kept.
    // The serial is read after the statements: a reconnect inside them gives a new one.
    cached.ConnectionSerial = indexes.Exists ? conn.serial() : 0;
    cached.Indexes = std::move(indexes);
    // The caller gets a reference into the cache. A later call that reads the same table again
    // overwrites it, and deactivation destroys it.
    return cached.Indexes;
}

// Arguments are passed by name, so their order in RemoteParams does not matter. The parameters are
// not cleared afterwards: without a Clear, the next call sends them again.
void TDBISAMSession::CallRemoteProcedure(const QString& procedureName) {
    PgConnection& conn = connection(FSystemDatabase);
    QStringList arguments;
    std::vector<PgParam> values;
    for (int i = 0; i < FRemoteParams.Count(); ++i) {
        const TDBISAMParam& param = FRemoteParams[i];
        // Placeholders count from 1 and the loop from 0: the first parameter, named "store",
        // becomes "store" => $1.
        arguments
            << QStringLiteral("%1 => $%2").arg(PgValues::quoteIdentifier(param.Name())).arg(i + 1);
        const QVariant& value = param.Value();
        // Tested first, because converting a null value to text would give an empty string and
        // lose the difference.
        if (value.isNull())
            values.push_back(std::nullopt);
        else if (value.typeId() == QMetaType::Bool)
            values.push_back(QByteArray(value.toBool() ? "true" : "false"));
        else
            values.push_back(value.toString().toUtf8());
    }
    conn.exec(
        QStringLiteral("SELECT %1(%2)")
            .arg(PgValues::quoteIdentifier(procedureName), arguments.join(QStringLiteral(", "))),
        values, QStringLiteral("Calling the server procedure \"%1\"").arg(procedureName));
}

// The caller shares ownership of the table's data, so it outlives removal from the map for as long
// as the pointer is held.
std::shared_ptr<TMemoryTableData> TDBISAMSession::memoryTable(const QString& tableName) const {
    const auto it = FMemoryTables.find(memoryKey(tableName));
    return it == FMemoryTables.end() ? nullptr : it->second;
}

void TDBISAMSession::createMemoryTable(const QString& tableName,
                                       const std::vector<TFieldDef>& defs) {
    if (memoryTable(tableName))
        throw EDBISAMEngineError(
            QStringLiteral("Table \"%1\" already exists in the in-memory database of %2")
                .arg(tableName, describe()));
    auto data = std::make_shared<TMemoryTableData>();
    data->FieldDefs = defs;
    FMemoryTables[memoryKey(tableName)] = std::move(data);
}

void TDBISAMSession::deleteMemoryTable(const QString& tableName) {
    const auto data = memoryTable(tableName);
    if (!data)
        throw EDBISAMEngineError(
            QStringLiteral("Table \"%1\" does not exist in the in-memory database of %2")
                .arg(tableName, describe()));
    // OpenCount is raised and lowered by the tables as they open and close, so this also catches
    // tables opened through other objects.
    if (data->OpenCount > 0)
        throw EDBISAMEngineError(
            QStringLiteral("Table \"%1\" of the in-memory database is open and cannot be deleted")
                .arg(tableName));
    FMemoryTables.erase(memoryKey(tableName));
}
