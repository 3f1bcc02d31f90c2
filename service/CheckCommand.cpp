/*
 * Runs the steps of the check in a fixed order and prints one line for each. A step is a function
 * that turns its outcome into a StepResult; runCheck() prints that result and folds it into the
 * exit status. The steps share the one object from DataService(): readSettings() fills it and the
 * later steps take codes, server and service address from it, so it has to run first. Failed
 * settings end the run, while incomplete store codes merely keep the dashboard service from being
 * asked.
 */
#include "CheckCommand.h"

#include "CauseText.h"
#include "DashboardAnswers.h"
#include "DataServiceMain.h"
#include "Exception.h"
#include "RememberedServerSilence.h"
#include "RestClient.h"
#include "StandardErrorLog.h"
#include "StoreNamesQuestion.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <QTextStream>

namespace {

// Longest piece of an answer body quoted in a reason.
constexpr qsizetype MaxQuotedBody = 200;

// The constructor lets a step return a braced list, {false, reason} or {true, what it found}, and
// leave the verdict out when plain "OK" or "FAILED" will do.
struct StepResult {
    StepResult(bool boPassed, QString sDetail, QString sVerdict = {})
        : passed(boPassed), detail(std::move(sDetail)), verdict(std::move(sVerdict)) {}
    bool passed = false;
    QString detail;
    // Said instead of "OK" for a step that passed with a remark.
    QString verdict;
};

// simplified() turns line breaks and runs of blanks into single spaces, so a body of several lines
// stays within the step's one line. The limit counts after that: 200 characters come back whole,
// 250 become the first 200 and "... (50 more characters)".
QString quotedBody(const QString& body) {
    const QString text = body.simplified();
    if (text.size() <= MaxQuotedBody)
        return text;
    return text.left(MaxQuotedBody) +
           QCoreApplication::translate("CheckCommand", "... (%1 more characters)")
               .arg(text.size() - MaxQuotedBody);
}

StepResult readSettings(ThvnDataServices& data) {
    try {
        data.LoadLocalSettings();
        // Reading can leave a problem behind without throwing, so it is asked for here as well as
        // caught below.
        if (!data.SettingsReadProblem().isEmpty())
            return {false, QCoreApplication::translate("CheckCommand", "cannot be read: %1")
                               .arg(data.SettingsReadProblem())};
        // A missing file passes with a remark in place of "OK": the program then works with its
        // defaults, and the next step tells which codes are still missing.
        if (!QFileInfo::exists(data.settingsFilePath()))
            return {true, data.settingsFilePath(),
                    QCoreApplication::translate("CheckCommand", "not found (defaults)")};
        return {true, data.settingsFilePath()};
    } catch (const Exception& error) {
        return {false, error.message()};
    }
}

StepResult storeCodes(const ThvnDataServices& data) {
    // Tested before the empty fields, so that a stored password that cannot be read is reported as
    // that and not as "not set".
    if (data.UploadPasswordUnreadable())
        return {false, CauseText::passwordUnreadable(true)};
    // Collects the empty fields instead of stopping at the first: without store code and password
    // the line reads "not set: store code, upload password".
    QStringList missing;
    if (data.CompanyCode().isEmpty())
        missing << QCoreApplication::translate("CheckCommand", "company code");
    if (data.StoreCode().isEmpty())
        missing << QCoreApplication::translate("CheckCommand", "store code");
    if (data.UploadPassword().isEmpty())
        missing << QCoreApplication::translate("CheckCommand", "upload password");
    if (!missing.isEmpty())
        return {false, QCoreApplication::translate("CheckCommand",
                                                   "not set: %1 (enter them in Settings, or with "
                                                   "halvane-dashboard-uploader --configure)")
                           .arg(missing.join(QStringLiteral(", ")))};
    return {true, QCoreApplication::translate("CheckCommand", "company %1, store %2")
                      .arg(data.CompanyCode(), data.StoreCode())};
}

StepResult pointOfSaleServer(ThvnDataServices& data) {
    try {
        if (!data.OpenDataConnection(false)) {
            // A remembered text about the server's silence takes precedence; the plain cause of
            // the failed connection is the fallback.
            const QString silence = rememberedServerSilence(data.ConnectCause());
            return {false, silence.isEmpty() ? data.ConnectCause() : silence};
        }
    } catch (const Exception& error) {
        data.CloseDataConnection();
        return {false, error.cause()};
    }
    // Put together while the connection is still open, because the port is asked of its session.
    const StepResult result{true, QCoreApplication::translate("CheckCommand", "%1 at %2:%3")
                                      .arg(data.ServerName(), data.ServerAddress())
                                      .arg(data.sesAppSession.RemotePort())};
    data.CloseDataConnection();
    return result;
}

StepResult dashboardNames(const ThvnDataServices& data) {
    RestResponse response;
    try {
        response = AskStoreNames(data);
    } catch (const Exception& error) {
        return {false, error.cause()};
    }
    // The status is tested before the body is parsed, so an error page is quoted and not taken for
    // a malformed answer.
    if (response.statusCode != 200)
        return {false,
                QCoreApplication::translate(
                    "CheckCommand", "the service refused the store's codes or password (HTTP "
                                    "status %1): %2")
                    .arg(response.statusCode)
                    .arg(quotedBody(response.content))};
    // Both names must be present as strings. An answer that lacks one and a body that raises
    // EConvertError end in the same failure below, which quotes what came.
    try {
        const nlohmann::ordered_json names = ParseAnswerObject(response.content);
        const auto company = names.find("company");
        const auto store = names.find("store");
        if (company != names.end() && store != names.end() && company->is_string() &&
            store->is_string())
            return {true,
                    QCoreApplication::translate("CheckCommand", "%1, %2 at %3")
                        .arg(QString::fromStdString(company->get<std::string>()),
                             QString::fromStdString(store->get<std::string>()), data.ServerURL())};
    } catch (const EConvertError&) {
    }
    return {false, QCoreApplication::translate("CheckCommand",
                                               "the answer holds no company and store names: %1")
                       .arg(quotedBody(response.content))};
}

} // namespace

int runCheck(QTextStream& out) {
    ThvnDataServices* data = DataService();
    // Comes before the first step, so that log lines from reading the settings reach standard
    // error too.
    echoLogToStandardError(*data);
    bool allPassed = true;
    // Prints a step and hands back whether it passed. allPassed can go from true to false but not
    // back, so a later success does not hide an earlier failure.
    const auto report = [&](const QString& step, const StepResult& result) {
        allPassed = allPassed && result.passed;
        const QString verdict = !result.verdict.isEmpty() ? result.verdict
                                : result.passed
                                    ? QCoreApplication::translate("CheckCommand", "OK")
                                    : QCoreApplication::translate("CheckCommand", "FAILED");
        // Qt::endl also flushes, so a line is visible before the next step starts waiting for a
        // server.
        out << step << ": " << verdict << " - " << result.detail << Qt::endl;
        return result.passed;
    };
    if (!report(QCoreApplication::translate("CheckCommand", "Settings file"), readSettings(*data)))
        return 1;
    const bool codesComplete =
        report(QCoreApplication::translate("CheckCommand", "Store codes"), storeCodes(*data));
    // Tried whatever the codes step said; the return value is not needed, as a failure already
    // counts through allPassed.
    report(QCoreApplication::translate("CheckCommand", "Point-of-sale database server"),
           pointOfSaleServer(*data));
    // Without complete codes the question could only be refused: nothing is sent.
    report(QCoreApplication::translate("CheckCommand", "Dashboard service"),
           codesComplete
               ? dashboardNames(*data)
               : StepResult{false, QCoreApplication::translate("CheckCommand",
                                                               "not asked: the store codes are not "
                                                               "complete")});
    return allPassed ? 0 : 1;
}
