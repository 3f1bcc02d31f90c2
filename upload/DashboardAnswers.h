#pragma once

#include "Currency.h"
#include "DateTime.h"

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

// Readers for the members of the dashboard service's JSON answers. Each reads the member's
// JSON text (a string with its quotes, a number as written) and raises EConvertError when the
// member is missing.

// The body as a JSON object; raises EConvertError when it is not one.
nlohmann::ordered_json ParseAnswerObject(const QString& sBody);

// The text as a 32-bit integer; anything else, a quoted "5" included, reads as 0.
int JSONMemberAsInteger(const nlohmann::ordered_json& object, const char* name);

// The text as a JSON number, which has a full stop as decimal separator in every locale;
// text that does not convert (a quoted string included) is 0.
double JSONMemberAsFloat(const nlohmann::ordered_json& object, const char* name);

// JSONMemberAsFloat as an amount; raises EConvertError, its cause naming the member and its
// value, for a number out of an amount's range (1e+308).
Currency JSONMemberAsAmount(const nlohmann::ordered_json& object, const char* name);

// An XML Schema date alone names that calendar day in every zone (at midnight); a date with
// a time is a moment (a value without a zone counts as UTC) given in local time. 0 when the
// text is empty. Raises EConvertError for any other text.
TDateTime JSONMemberAsDateTime(const nlohmann::ordered_json& object, const char* name);

// The names a getNames answer gives for the store's codes.
struct CompanyNames {
    QString company;
    QString store;
};

// The "company" and "store" members of a getNames answer; none unless the body is a JSON
// object holding both as strings.
std::optional<CompanyNames> ReadCompanyNames(const QString& sBody);
