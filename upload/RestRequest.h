#pragma once

#include "SecureWipe.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

enum class RestMethod { Get, Put };

// One request to the dashboard service: method, resource below the base URL, the query
// parameters of a GET in the order they were added, and the JSON body of a PUT.
class RestRequest {
public:
    using Parameter = QPair<QString, QString>;

    RestMethod method() const { return FMethod; }
    void setMethod(RestMethod method) { FMethod = method; }

    const QString& resource() const { return FResource; }
    void setResource(const QString& resource) { FResource = resource; }

    // A parameter added again under the same name replaces the earlier value in its place.
    void addParameter(const QString& name, const QString& value);
    const QList<Parameter>& parameters() const { return FParameters; }
    void clearParameters() { FParameters.clear(); }

    // The body goes out as it stands, with the content type "application/json".
    const QByteArray& body() const { return FBody; }
    void setBody(const QByteArray& jsonBody) { FBody = jsonBody; }
    void clearBody() { FBody.clear(); }
    // Zeroes the body (it carries the upload password) and empties it.
    void wipeBody() {
        wipeBytes(FBody);
        FBody.clear();
    }

private:
    RestMethod FMethod = RestMethod::Get;
    QString FResource;
    QList<Parameter> FParameters;
    QByteArray FBody;
};

// The service's answer: any HTTP status, the body decoded by its character set.
struct RestResponse {
    int statusCode = 0;
    QString content;
    QByteArray contentType;

    bool isSuccess() const { return statusCode == 200; }
};
