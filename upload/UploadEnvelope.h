#pragma once

#include "DateTime.h"

#include <QString>
#include <nlohmann/json.hpp>

// The body of every upload: "company", "store", "password", "businessday" (yyyy-mm-dd) and
// the rows under arrayName ("orders" or "records"). Of the first four, a member whose text
// is empty is left out; the array is always there, empty when rows holds no array.
nlohmann::ordered_json BuildUploadEnvelope(const QString& sCompanyCode, const QString& sStoreCode,
                                           const QString& sPassword, TDateTime nBusinessDay,
                                           const char* arrayName, nlohmann::ordered_json rows);
