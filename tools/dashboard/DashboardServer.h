#pragma once

#include "ServiceConfig.h"
#include "UploadStore.h"

#include <QAbstractHttpServer>
#include <QHash>
#include <QList>
#include <QPair>

class QHttpServerRequest;

// The dashboard service's REST interface over HTTPS:
//   GET api/upload/getNames?company&store&password
//   GET api/upload/getLastDayOrders?CompanyCode&StoreCode&Password
//   PUT api/upload/hourlysales | categorysales | laborcosts (the upload envelope)
// and, for tests and the demo, answered only to loopback peers:
//   PUT admin/faults  queue canned answers or stalls for a path (see Fault)
//   GET admin/dump    everything held, as JSON
//   GET admin/requests  the api/ requests received since the last reset, in order
//   PUT admin/reset   forget all uploads, queued faults and received requests
//   any test/echo     the request as the service saw it, as JSON
class DashboardServer : public QAbstractHttpServer {
public:
    DashboardServer(ServiceConfig config, UploadStore& store, QObject* parent = nullptr);

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    struct Answer {
        int status = 200;
        QByteArray contentType = "text/plain; charset=utf-8";
        QByteArray body;
        QList<QPair<QByteArray, QByteArray>> headers;
        bool stall = false;
        // The connection is closed once the answer is written.
        bool disconnect = false;
        // The connection is closed at once, before any byte of an answer.
        bool reset = false;
        // Above 0: the answer goes out one byte every dripMs milliseconds (after its header,
        // sent at once, when dripBodyOnly), then the connection is closed.
        int dripMs = 0;
        bool dripBodyOnly = false;
    };

    // The next `count` requests of a path get this answer instead of the real one; a stalled
    // request gets no answer at all and its connection stays open until the client leaves.
    struct Fault {
        int count = 1;
        Answer answer;
    };

    Answer route(const QHttpServerRequest& request, const QString& path);
    Answer getNames(const QHttpServerRequest& request);
    Answer getLastDayOrders(const QHttpServerRequest& request);
    Answer upload(const QHttpServerRequest& request, const QString& resource);
    Answer addFault(const QHttpServerRequest& request);
    Answer echo(const QHttpServerRequest& request, const QString& path);
    bool takeFault(const QString& path, Answer& answer);
    // Writes `answer` slowly, as its dripMs says.
    static void drip(const Answer& answer, QTcpSocket* socket);

    ServiceConfig FConfig;
    UploadStore& FStore;
    QHash<QString, QList<Fault>> FFaults;
    // Method and path of every api/ request since the last reset.
    QList<QPair<QByteArray, QString>> FReceived;
    // The client's port of the request being answered, for echo.
    quint16 FPeerPort = 0;
};
