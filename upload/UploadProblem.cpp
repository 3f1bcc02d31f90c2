/*
 * Sorts failures into the kinds that monitoring sees and gives each kind its fixed word. Caught
 * exceptions are classified by type, then by transport kind or SQL state; a failed connection is
 * known only by its text and is classified from that.
 */
#include "UploadProblem.h"

#include "CauseText.h"
#include "DBISAMError.h"
#include "RestClient.h"

QString uploadProblemName(UploadProblem problem) {
    switch (problem) {
    case UploadProblem::None:
        break;
    case UploadProblem::Settings:
        return QStringLiteral("settings");
    case UploadProblem::DashboardRefused:
        return QStringLiteral("dashboard-refused");
    case UploadProblem::DashboardUnreachable:
        return QStringLiteral("dashboard-unreachable");
    case UploadProblem::Certificate:
        return QStringLiteral("certificate");
    case UploadProblem::Proxy:
        return QStringLiteral("proxy");
    case UploadProblem::DashboardAnswer:
        return QStringLiteral("dashboard-answer");
    case UploadProblem::PosUnreachable:
        return QStringLiteral("pos-unreachable");
    case UploadProblem::PosLogin:
        return QStringLiteral("pos-login");
    case UploadProblem::PosDatabase:
        return QStringLiteral("pos-database");
    case UploadProblem::Other:
        return QStringLiteral("other");
    }
    // Reached for None and for a value outside the enumeration. Without a default label, a
    // compiler can warn when a new kind has no word here.
    return {};
}

// A request that got no answer says what stood in the way.
UploadProblem uploadProblemOf(std::exception_ptr error) {
    try {
        // Rethrowing recovers the exception's type for the handlers below, which are tried from
        // top to bottom, so the specific ones must stay above Exception. The pointer must hold an
        // exception: rethrowing a null one is undefined.
        std::rethrow_exception(error);
    } catch (const ERestTransportError& transport) {
        switch (transport.kind()) {
        case ERestTransportError::Kind::Certificate:
            return UploadProblem::Certificate;
        case ERestTransportError::Kind::Proxy:
            return UploadProblem::Proxy;
        case ERestTransportError::Kind::Answer:
            return UploadProblem::DashboardAnswer;
        case ERestTransportError::Kind::Settings:
            return UploadProblem::Settings;
        case ERestTransportError::Kind::Connection:
        // A stopped request counts as unreachable too, since it also ended without an answer.
        case ERestTransportError::Kind::Stopped:
            break;
        }
        return UploadProblem::DashboardUnreachable;
    } catch (const EDBISAMEngineError& database) {
        // Only this one SQL state means a refused login; any other engine error counts as a failed
        // statement.
        return database.sqlState() == QLatin1String(SqlStateInvalidPassword)
                   ? UploadProblem::PosLogin
                   : UploadProblem::PosDatabase;
    } catch (const EDatabaseError&) {
        return UploadProblem::PosDatabase;
    } catch (const Exception&) {
        // What the cycle raises besides: an answer of the service it cannot read.
        return UploadProblem::DashboardAnswer;
    } catch (...) {
    }
    return UploadProblem::Other;
}

// Any cause not recognised as a refused login, an empty one included, is reported as the kind
// CauseText leaves over: unreachable.
UploadProblem connectProblemOf(const QString& cause) {
    return CauseText::isLoginRefused(cause) ? UploadProblem::PosLogin
                                            : UploadProblem::PosUnreachable;
}
