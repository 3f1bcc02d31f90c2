/*
 * Sends one GET with a client made for this call alone, so its cookies are not carried over to a
 * later call; errors the client raises pass on to the caller.
 */
#include "StoreNamesQuestion.h"

#include "RestClient.h"
#include "ServiceInterfaces.h"

RestResponse AskStoreNames(const IUploadSettings& settings) {
    RestClient client;
    client.setBaseUrl(settings.ServerURL());
    client.setCAFile(settings.CAFile());
    RestRequest request;
    request.setMethod(RestMethod::Get);
    request.setResource(QStringLiteral("api/upload/getNames"));
    request.addParameter(QStringLiteral("company"), settings.CompanyCode());
    request.addParameter(QStringLiteral("store"), settings.StoreCode());
    request.addParameter(QStringLiteral("password"), settings.UploadPassword());
    return client.execute(request);
}
