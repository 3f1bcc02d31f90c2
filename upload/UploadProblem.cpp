#include "UploadProblem.h"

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
    return {};
}

// A request that got no answer says why in its cause: the certificate and the proxy have
// sentences of their own (CauseText), anything else is a service that cannot be reached.
UploadProblem uploadProblemOf(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const ERestTransportError& transport) {
        const QString cause = transport.cause();
        if (cause.startsWith(QLatin1String("The proxy server")))
            return UploadProblem::Proxy;
        if (cause.contains(QLatin1String("certificate")))
            return UploadProblem::Certificate;
        return UploadProblem::DashboardUnreachable;
    } catch (const EDBISAMEngineError& database) {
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

UploadProblem connectProblemOf(const QString& cause) {
    return cause.contains(QLatin1String(" refused the login of ")) ? UploadProblem::PosLogin
                                                                   : UploadProblem::PosUnreachable;
}
