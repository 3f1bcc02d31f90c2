#pragma once

#include "RestRequest.h"

class IUploadSettings;

// Asks the dashboard service for the store's company and store names (api/upload/getNames)
// with the settings' address, CA file, codes and password, as a verification of them. Any
// HTTP status comes back as the answer; a request that got none raises ERestTransportError.
RestResponse AskStoreNames(const IUploadSettings& settings);
