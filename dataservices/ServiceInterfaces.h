#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>

// The settings that the upload cycle and the polling loop read.
class IUploadSettings {
public:
    virtual ~IUploadSettings() = default;
    // Reads the settings file anew.
    virtual bool LoadLocalSettings() = 0;
    virtual const QString& CompanyCode() const = 0;
    virtual const QString& StoreCode() const = 0;
    virtual const QString& UploadPassword() const = 0;
    virtual int StartHour() const = 0;
    virtual QString ServerURL() const = 0;
    virtual const QString& CAFile() const = 0;
    virtual int PollingInterval() const = 0;
    virtual bool DelayStart() const = 0;
    virtual int DelaySeconds() const = 0;
};

// The connection to the point-of-sale database server.
class IDataConnection {
public:
    virtual ~IDataConnection() = default;
    virtual bool OpenDataConnection(bool boStartUp) = 0;
    virtual void CloseDataConnection() = 0;
    // Why the last OpenDataConnection returned false: the result text of the connection.
    virtual const QString& ConnectResultText() const = 0;
};

// The program's log: every line goes in through AddToLog and comes out, stamped with the
// clock's time, as logItemAdded to every listener.
class LogSink : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    void AddToLog(const QString& sMessage, bool boStopServer);

signals:
    // boStopServer: the line reports an error to show to the user.
    void logItemAdded(const QDateTime& nTime, const QString& sMessage, bool boStopServer);
};
