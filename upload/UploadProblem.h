#pragma once

#include <QString>
#include <exception>

// What kind of problem kept the uploads from going through, as monitoring tools sort them.
enum class UploadProblem {
    None,
    Settings,             // the settings cannot be read, are not complete or not usable
    DashboardRefused,     // the dashboard service refused the store's codes or an upload
    DashboardUnreachable, // no answer from the dashboard service: no connection, a time-out
    Certificate,          // the dashboard service's certificate was not accepted
    Proxy,                // the proxy on the way to the dashboard service failed
    DashboardAnswer,      // the dashboard service answered in a way that is not understood
    PosUnreachable,       // the point-of-sale database server cannot be reached
    PosLogin,             // the point-of-sale database server refused the login
    PosDatabase,          // the point-of-sale database failed a statement
    Other,                // anything else
};

// A short word that stays the same from version to version: "dashboard-refused", ...;
// empty for None.
QString uploadProblemName(UploadProblem problem);

// The kind of the error `error` (an exception caught during a cycle).
UploadProblem uploadProblemOf(std::exception_ptr error);

// The kind of a failure to open the data connection, from its sentence for a person.
UploadProblem connectProblemOf(const QString& cause);
