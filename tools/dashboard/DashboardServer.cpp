/*
 * Answers HTTP requests as a dashboard upload service that tests can steer. handleRequest forms
 * one Answer per request, from a fault queued for the path or from route, and then sends it, drips
 * it, stalls or resets the connection. An upload must pass the account, date and row checks before
 * it reaches FStore, where getLastDayOrders and the dump find it. FStore, the queued FFaults and
 * the request list FReceived carry state from one request to the next until admin/reset clears all
 * three.
 */
#include "DashboardServer.h"

#include "Currency.h"
#include "Exception.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QHttpServerResponse>
#include <QTcpSocket>
#include <QTextStream>
#include <QTimer>
#include <QUrlQuery>
#include <QUuid>
#include <nlohmann/json.hpp>

namespace {

// handleRequest looks only for this name in the Cookie header; the random value it hands out is
// not remembered anywhere here.
constexpr char SessionCookie[] = "HVNSESSION";

using Json = nlohmann::ordered_json;

// Compares names without regard to case, as HTTP requires, and takes the first match. An absent
// header and an empty one both come back as empty bytes.
QByteArray header(const QHttpServerRequest& request, const QByteArray& name) {
    for (const auto& [key, value] : request.headers()) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

// Percent codes are decoded, so "%2B" arrives as "+"; a name that is not in the query gives an
// empty string.
QString queryValue(const QHttpServerRequest& request, const QString& name) {
    return request.query().queryItemValue(name, QUrl::FullyDecoded);
}

// A missing member and one of another type, such as a number, both give an empty text, which
// leaves the account lookup or the date check in upload to refuse it.
QString textMember(const Json& object, const char* name) {
    const auto member = object.find(name);
    if (member == object.end() || !member->is_string())
        return {};
    return QString::fromStdString(member->get<std::string>());
}

// dump() throws on text that is not valid UTF-8; handleRequest catches that and answers 500.
QByteArray jsonBody(const Json& value) {
    return QByteArray::fromStdString(value.dump());
}

const char* methodName(const QHttpServerRequest& request) {
    switch (request.method()) {
    case QHttpServerRequest::Method::Get:
        return "GET";
    case QHttpServerRequest::Method::Put:
        return "PUT";
    case QHttpServerRequest::Method::Post:
        return "POST";
    case QHttpServerRequest::Method::Delete:
        return "DELETE";
    default:
        return "OTHER";
    }
}

// An amount as the uploaded rows carry it: a string with a full stop or a comma as decimal
// separator (the sender's regional setting), null for none.
Currency rowAmount(const Json& row, const char* name) {
    // A missing or null amount counts as zero in the sums of upload, while a boolean, array or
    // object is an error that rejects the whole upload.
    const auto member = row.find(name);
    if (member == row.end() || member->is_null())
        return {};
    if (member->is_number())
        return Currency::fromDouble(member->get<double>());
    if (!member->is_string())
        throw EConvertError(QStringLiteral("\"%1\" is not an amount").arg(name));
    const QString text = QString::fromStdString(member->get<std::string>());
    // A comma anywhere in the text makes the comma the decimal separator: "12,50" is read with a
    // comma and "12.50" with a full stop.
    return Currency::fromText(text, text.contains(QLatin1Char(',')) ? QLatin1Char(',')
                                                                    : QLatin1Char('.'));
}

// Missing or null counts as 0. Only a JSON integer passes: both 3.0 and "3" throw, and upload then
// refuses all the rows.
qint64 rowInteger(const Json& row, const char* name) {
    const auto member = row.find(name);
    if (member == row.end() || member->is_null())
        return 0;
    if (!member->is_number_integer())
        throw EConvertError(QStringLiteral("\"%1\" is not an integer").arg(name));
    return member->get<qint64>();
}

} // namespace

DashboardServer::DashboardServer(ServiceConfig config, UploadStore& store, QObject* parent)
    : QAbstractHttpServer(parent), FConfig(std::move(config)), FStore(store) {}

// Returns true on every path, a stalled answer included, because false would tell Qt that nobody
// handled the request and bring in missingHandler.
bool DashboardServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
    // Drops the leading slash, so "/api/upload/getNames" becomes "api/upload/getNames", the form
    // that route compares with and that keys the faults.
    const QString path = request.url().path().mid(1);
    // Kept for echo, which gets the request but not the socket.
    FPeerPort = socket->peerPort();
    Answer answer;
    const bool isAdmin =
        path.startsWith(QLatin1String("admin/")) || path.startsWith(QLatin1String("test/"));
    // Recorded before a fault is taken or the request is routed, so api/ requests that stall, fail
    // or hit an unknown path are listed too.
    if (path.startsWith(QLatin1String("api/")))
        FReceived.append({methodName(request), path});
    // Comes before takeFault, so a refused request for a test/ path uses up no queued fault.
    if (isAdmin && !request.remoteAddress().isLoopback()) {
        answer = {403, "text/plain; charset=utf-8", "Forbidden", {}, false};
    } else if (path.startsWith(QLatin1String("admin/")) || !takeFault(path, answer)) {
        // Reached by admin/ paths, which never look for a fault and so can always queue or reset
        // them, and by other paths with no fault waiting. Otherwise takeFault has already filled
        // in the answer.
        try {
            answer = route(request, path);
        } catch (const std::exception& error) {
            // Turns an exception from a handler into an answer, for example the JSON type error
            // that addFault raises when "count" is a string.
            answer = {500,
                      "text/plain; charset=utf-8",
                      QByteArray("Internal error: ") + error.what(),
                      {},
                      false};
        }
    }
    QTextStream(stdout) << methodName(request) << ' ' << path << " -> "
                        << (answer.stall   ? QStringLiteral("stalled")
                            : answer.reset ? QStringLiteral("reset")
                                           : QString::number(answer.status))
                        << Qt::endl;
    // Nothing is written and the socket stays open, so the client waits until it gives up. A stall
    // wins over a reset, and a reset over a drip, when a fault asks for several.
    if (answer.stall)
        return true;
    if (answer.reset) {
        socket->abort();
        return true;
    }
    // drip writes its own bytes to the socket, so neither the extra headers of the answer nor the
    // session cookie below are sent with it.
    if (answer.dripMs > 0) {
        drip(answer, socket);
        return true;
    }

    QHttpServerResponse response(answer.contentType, answer.body,
                                 static_cast<QHttpServerResponse::StatusCode>(answer.status));
    for (const auto& [name, value] : answer.headers)
        response.addHeader(name, value);
    if (!header(request, "Cookie").contains(SessionCookie))
        response.addHeader("Set-Cookie", QByteArray(SessionCookie) + '=' +
                                             QUuid::createUuid().toByteArray(QUuid::Id128) +
                                             "; Path=/; Secure; HttpOnly");
    // The answer is written before the disconnect, and disconnectFromHost lets pending bytes go
    // out first, so the client still gets the answer and then loses the connection.
    response.write(makeResponder(request, socket));
    if (answer.disconnect)
        socket->disconnectFromHost();
    return true;
}

// Sends the answer one byte per dripMs milliseconds. Content-Length gives the full body size from
// the start, so the client can tell that the body is still incomplete.
void DashboardServer::drip(const Answer& answer, QTcpSocket* socket) {
    QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) +
                      " Slow\r\nContent-Type: " + answer.contentType +
                      "\r\nContent-Length: " + QByteArray::number(answer.body.size()) +
                      "\r\nConnection: close\r\n\r\n";
    QByteArray pending = head + answer.body;
    if (answer.dripBodyOnly) {
        socket->write(head);
        pending = answer.body;
    }
    // The socket owns the timer, so the dripping ends when the socket is destroyed.
    auto* timer = new QTimer(socket);
    // The lambda keeps its own copy of the bytes and its position between ticks. With
    // dripBodyOnly, a body "ab" and 100 ms, the bytes go out at 100 and 200 ms and the connection
    // closes at 300 ms.
    QObject::connect(timer, &QTimer::timeout, socket, [socket, timer, pending, sent = 0]() mutable {
        if (sent >= pending.size()) {
            timer->stop();
            socket->disconnectFromHost();
            return;
        }
        socket->write(pending.mid(sent++, 1));
    });
    timer->start(answer.dripMs);
}

void DashboardServer::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) {
    QHttpServerResponse response("text/plain; charset=utf-8", "Not found",
                                 QHttpServerResponse::StatusCode::NotFound);
    response.write(makeResponder(request, socket));
}

// Faults of one path are served in the order they were queued. With a count of 2 followed by a
// count of 1, the first two requests get the first fault, the third gets the second, and the
// fourth is routed normally.
bool DashboardServer::takeFault(const QString& path, Answer& answer) {
    auto faults = FFaults.find(path);
    if (faults == FFaults.end() || faults->isEmpty())
        return false;
    Fault& fault = faults->first();
    // Copied before removeFirst below, which destroys the entry that `fault` refers to. A count of
    // zero or less still serves one request.
    answer = fault.answer;
    if (--fault.count <= 0)
        faults->removeFirst();
    return true;
}

// Paths must match exactly, including case. A known path with the wrong method gets 405 and an
// unknown path 404; only test/echo takes any method.
DashboardServer::Answer DashboardServer::route(const QHttpServerRequest& request,
                                               const QString& path) {
    const bool isGet = request.method() == QHttpServerRequest::Method::Get;
    const bool isPut = request.method() == QHttpServerRequest::Method::Put;
    const Answer wrongMethod{405, "text/plain; charset=utf-8", "Method not allowed", {}, false};
    if (path == QLatin1String("api/upload/getNames"))
        return isGet ? getNames(request) : wrongMethod;
    if (path == QLatin1String("api/upload/getLastDayOrders"))
        return isGet ? getLastDayOrders(request) : wrongMethod;
    for (const char* resource : {"hourlysales", "categorysales", "laborcosts"}) {
        if (path == QLatin1String("api/upload/") + QLatin1String(resource))
            return isPut ? upload(request, QLatin1String(resource)) : wrongMethod;
    }
    if (path == QLatin1String("admin/faults"))
        return isPut ? addFault(request) : wrongMethod;
    if (path == QLatin1String("admin/dump"))
        return isGet ? Answer{200, "application/json", jsonBody(FStore.dump()), {}, false}
                     : wrongMethod;
    if (path == QLatin1String("admin/requests")) {
        if (!isGet)
            return wrongMethod;
        Json received = Json::array();
        for (const auto& [method, resource] : FReceived)
            received.push_back(
                {{"method", method.toStdString()}, {"path", resource.toStdString()}});
        return {200, "application/json", jsonBody(received), {}, false};
    }
    if (path == QLatin1String("admin/reset")) {
        if (!isPut)
            return wrongMethod;
        FStore.clear();
        // Faults that one test queued but never used must not strike the requests of the next.
        FFaults.clear();
        FReceived.clear();
        return {200, "text/plain; charset=utf-8", "Reset", {}, false};
    }
    if (path == QLatin1String("test/echo"))
        return echo(request, path);
    return {404, "text/plain; charset=utf-8", "Not found", {}, false};
}

DashboardServer::Answer DashboardServer::getNames(const QHttpServerRequest& request) {
    const StoreAccount* account = FConfig.find(queryValue(request, QStringLiteral("company")),
                                               queryValue(request, QStringLiteral("store")),
                                               queryValue(request, QStringLiteral("password")));
    if (!account)
        return {401,
                "text/plain; charset=utf-8",
                "Invalid company code, store code or password.",
                {},
                false};
    const Json names = {{"company", account->companyName.toStdString()},
                        {"store", account->storeName.toStdString()}};
    return {200, "application/json; charset=utf-8", jsonBody(names), {}, false};
}

DashboardServer::Answer DashboardServer::getLastDayOrders(const QHttpServerRequest& request) {
    // The parameter names differ from those of getNames ("CompanyCode" here, "company" there), and
    // each request finds its account only under its own spelling.
    const StoreAccount* account = FConfig.find(queryValue(request, QStringLiteral("CompanyCode")),
                                               queryValue(request, QStringLiteral("StoreCode")),
                                               queryValue(request, QStringLiteral("Password")));
    if (!account)
        return {401,
                "text/plain; charset=utf-8",
                "Invalid company code, store code or password.",
                {},
                false};
    Json answer;
    if (const auto last = FStore.lastDay(account->company, account->store)) {
        // The shop's business day as a date alone, which names that day in every zone.
        answer["Total Count"] = last->orderCount;
        answer["Net Sales"] = Currency::fromUnits(last->netSalesUnits).toDouble();
        answer["Business Day"] = last->day.toString(Qt::ISODate).toStdString();
    } else {
        // A store without a last day still gets all three members, so the client reads the same
        // shape either way and knows the case by the empty day.
        answer["Total Count"] = 0;
        answer["Net Sales"] = 0;
        answer["Business Day"] = "";
    }
    return {200, "application/json; charset=utf-8", jsonBody(answer), {}, false};
}

// Checks the body, the account, the day and the array in that order, and the first failure decides
// the answer. Nothing is stored unless all of them and every row pass.
DashboardServer::Answer DashboardServer::upload(const QHttpServerRequest& request,
                                                const QString& resource) {
    const auto refuse = [](int status, const QString& text) {
        return Answer{status, "text/plain; charset=utf-8", text.toUtf8(), {}, false};
    };
    // With exceptions switched off, malformed JSON gives a discarded value, which is not an object
    // and so falls under the same 400.
    const Json envelope = Json::parse(request.body().toStdString(), nullptr, false);
    if (!envelope.is_object())
        return refuse(400, QStringLiteral("The body is not a JSON object."));
    const StoreAccount* account =
        FConfig.find(textMember(envelope, "company"), textMember(envelope, "store"),
                     textMember(envelope, "password"));
    if (!account)
        return refuse(401, QStringLiteral("Invalid company code, store code or password."));
    // A date that does not exist, such as 2026-02-30, is invalid too and gets the 400 below.
    const QDate day = QDate::fromString(textMember(envelope, "businessday"), Qt::ISODate);
    if (!day.isValid())
        return refuse(400, QStringLiteral("\"businessday\" is missing or not a yyyy-mm-dd date."));
    const char* arrayName = resource == QLatin1String("laborcosts") ? "records" : "orders";
    const auto rows = envelope.find(arrayName);
    if (rows == envelope.end() || !rows->is_array())
        return refuse(400, QStringLiteral("\"%1\" is missing or not an array.").arg(arrayName));

    // The totals are gathered over all rows before the save, so a bad last row leaves the store as
    // it was. An empty array is accepted and saved with a row count of 0.
    UploadSummary summary;
    summary.rowCount = static_cast<int>(rows->size());
    Currency amount;
    try {
        for (const Json& row : *rows) {
            if (!row.is_object())
                throw EConvertError(QStringLiteral("a row is not a JSON object"));
            if (resource == QLatin1String("hourlysales")) {
                summary.orderCount += rowInteger(row, "Order Count");
                amount = amount + rowAmount(row, "Net Sales");
            } else if (resource == QLatin1String("categorysales")) {
                amount = amount + rowAmount(row, "Net Sales");
            } else {
                amount = amount + rowAmount(row, "Amount");
            }
        }
    } catch (const Exception& error) {
        // The thrown texts carry no full stop because it is added here: Rejected: "Net Sales" is
        // not an amount.
        return refuse(400, QStringLiteral("Rejected: %1.").arg(error.message()));
    }
    summary.amountUnits = amount.units();
    // Filed under the codes of the account found, the same ones getLastDayOrders searches by.
    FStore.save(account->company, account->store, day, resource, *rows, summary);
    return {200,
            "text/plain; charset=utf-8",
            QByteArray("Received ") + QByteArray::number(summary.rowCount) + " rows",
            {},
            false};
}

// The path alone is enough: the defaults make one answer with status 500. A member of the wrong
// type throws before the append at the end, so no half-read fault is queued.
DashboardServer::Answer DashboardServer::addFault(const QHttpServerRequest& request) {
    const Json spec = Json::parse(request.body().toStdString(), nullptr, false);
    if (!spec.is_object() || !spec.contains("path") || !spec["path"].is_string())
        return {400, "text/plain; charset=utf-8", "A fault needs a \"path\".", {}, false};
    Fault fault;
    fault.count = spec.value("count", 1);
    fault.answer.status = spec.value("status", 500);
    fault.answer.stall = spec.value("stall", false);
    fault.answer.disconnect = spec.value("disconnect", false);
    fault.answer.reset = spec.value("reset", false);
    fault.answer.dripMs = spec.value("dripMs", 0);
    fault.answer.dripBodyOnly = spec.value("dripBodyOnly", false);
    if (spec.contains("contentType"))
        fault.answer.contentType =
            QByteArray::fromStdString(spec["contentType"].get<std::string>());
    if (spec.contains("body"))
        fault.answer.body = QByteArray::fromStdString(spec["body"].get<std::string>());
    // The three ways to give a body are applied in turn and the last one present wins. Base64
    // carries bytes that a JSON string cannot hold, and a "bodySize" of 5 gives "xxxxx".
    if (spec.contains("bodyBase64"))
        fault.answer.body = QByteArray::fromBase64(
            QByteArray::fromStdString(spec["bodyBase64"].get<std::string>()));
    if (spec.contains("bodySize"))
        fault.answer.body = QByteArray(spec["bodySize"].get<qsizetype>(), 'x');
    // A header of this many bytes, to try a client's limit on an answer's headers.
    if (spec.contains("headerSize"))
        fault.answer.headers.append(
            {"X-Padding", QByteArray(spec["headerSize"].get<qsizetype>(), 'h')});
    if (spec.contains("setCookie"))
        fault.answer.headers.append(
            {"Set-Cookie", QByteArray::fromStdString(spec["setCookie"].get<std::string>())});
    if (spec.contains("location"))
        fault.answer.headers.append(
            {"Location", QByteArray::fromStdString(spec["location"].get<std::string>())});
    // The key must be written as handleRequest forms it, without a leading slash, or takeFault
    // never finds it. The first fault for a path creates its queue.
    FFaults[QString::fromStdString(spec["path"].get<std::string>())].append(fault);
    return {200, "text/plain; charset=utf-8", "Queued", {}, false};
}

DashboardServer::Answer DashboardServer::echo(const QHttpServerRequest& request,
                                              const QString& path) {
    // A list of pairs rather than an object keeps the order and repeated names: a=1&a=2 gives
    // [["a","1"],["a","2"]].
    Json params = Json::array();
    for (const auto& [name, value] : request.query().queryItems(QUrl::FullyDecoded))
        params.push_back({name.toStdString(), value.toStdString()});
    // Holds the query both undecoded and, in "params", decoded, so a test can check the client's
    // escaping as well as the values it meant to send.
    const Json seen = {{"method", methodName(request)},
                       {"path", path.toStdString()},
                       {"query", request.url().query(QUrl::FullyEncoded).toStdString()},
                       {"params", params},
                       {"accept", header(request, "Accept").toStdString()},
                       {"acceptCharset", header(request, "Accept-Charset").toStdString()},
                       {"cookie", header(request, "Cookie").toStdString()},
                       {"contentType", header(request, "Content-Type").toStdString()},
                       {"body", request.body().toStdString()},
                       {"clientPort", FPeerPort}};
    return {200, "application/json; charset=utf-8", jsonBody(seen), {}, false};
}
