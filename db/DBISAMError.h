#pragma once

#include "Exception.h"

// The SQLSTATE codes the program tells a person about: a refused password and a missing
// table.
inline constexpr char SqlStateInvalidPassword[] = "28P01";
inline constexpr char SqlStateUndefinedTable[] = "42P01";

// An error of the point-of-sale database client: a connection that cannot be made or was
// lost, a statement the server refused, a table, index or procedure that is missing. The
// message says what was attempted and what the server answered.
class EDBISAMEngineError : public Exception {
public:
    explicit EDBISAMEngineError(const QString& sMessage, const QString& sqlState = QString(),
                                const QString& sCause = QString())
        : Exception(sMessage, sCause), FSqlState(sqlState) {}

    // The server's five-character SQLSTATE code; empty when the error arose in the client.
    const QString& sqlState() const { return FSqlState; }

private:
    QString FSqlState;
};
