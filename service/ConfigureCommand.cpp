/*
 * Takes the uploader's settings from given options or from questions on the terminal, checks them,
 * and writes them to the settings file and the remembered-server file. runConfigure loads the
 * stored settings into the shared data object, and Configure then runs either withOptions or
 * onTerminal on top of them. Both paths lay the new values over the loaded ones, have verify ask
 * the dashboard service about the codes and password, and try a session to a newly chosen database
 * server. Both end in saveAndSay, the one place that calls save, so a failed check or an abandoned
 * dialogue before it leaves the stored settings as they were.
 */
#include "ConfigureCommand.h"

#include "ConfigureNextSteps.h"
#include "ConnectToDataServer.h"
#include "DBISAMSession.h"
#include "DashboardAnswers.h"
#include "DataServiceMain.h"
#include "DataValidation.h"
#include "DiscoveryProtocol.h"
#include "Exception.h"
#include "IniFile.h"
#include "RememberedServerFile.h"
#include "RestClient.h"
#include "RestUrl.h"
#include "ServerSelection.h"
#include "StandardErrorLog.h"
#include "StoreNamesQuestion.h"
#include "TerminalInput.h"
#include "TextForPerson.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

namespace {

// The same code goes into each search configuration and into the trial session, so that both act
// for the same application.
const QString AppCode = QStringLiteral("HVN");

// Exit statuses.
constexpr int Saved = 0;
// Also the status for a refused check, an unreachable server or an abandoned dialogue, not only
// for a failed write.
constexpr int NotSaved = 1;
// Returned when more or other options would help: questions without a terminal, or a code or
// password that neither the settings nor the options supply.
constexpr int WrongCommandLine = 2;

// The end of the input or a "no": nothing is saved.
struct Abandoned {};

// What the dashboard service said of the store's codes and password.
struct Verification {
    // Refused means the service answered without confirming the codes; Unanswered means they could
    // not be judged. The difference matters to the callers: only Unanswered leads to the offer to
    // save without asking.
    enum class Verdict { Verified, Refused, Unanswered };
    Verdict verdict = Verdict::Unanswered;
    // Filled for Refused and Unanswered, as text to show the user; empty when Verified.
    QString reason;
    // Holds names only when the verdict is Verified, so read it after checking the verdict.
    CompanyNames names;
};

// The question of the settings dialog's Verify Company Information.
Verification verify(const ThvnDataServices& data) {
    // An unusable address is reported before any request is made, and counts as Unanswered because
    // nothing was learned about the codes.
    const QString problem = dashboardAddressProblem(data.ServerURL());
    if (!problem.isEmpty())
        return {Verification::Verdict::Unanswered, problem, {}};
    RestResponse response;
    try {
        response = AskStoreNames(data);
    } catch (const Exception& error) {
        // No response at all, so the codes and the password may still be right.
        return {Verification::Verdict::Unanswered, error.message(), {}};
    }
    // Status 200 alone is not enough: the body must also parse as company names. A 200 whose body
    // does not parse falls through to Refused and its text is shown, as with a 404, while a 503
    // becomes Unanswered.
    if (response.statusCode == 200) {
        if (const std::optional<CompanyNames> names = ReadCompanyNames(response.content))
            return {Verification::Verdict::Verified, {}, *names};
    }
    // A failure of the service itself says nothing of the codes and the password.
    if (response.statusCode >= 500)
        return {Verification::Verdict::Unanswered,
                QCoreApplication::translate("ConfigureCommand",
                                            "The dashboard service had a problem of its own "
                                            "(HTTP status %1); it did not check the codes and "
                                            "password.")
                    .arg(response.statusCode),
                {}};
    return {Verification::Verdict::Refused,
            QCoreApplication::translate("ConfigureCommand",
                                        "There was a problem getting the company informatoin "
                                        "from the server.\n(%1)")
                .arg(textForPerson(response.content, MaxTextForPerson)),
            {}};
}

// Empty when a session to the server opens as the service will open it; else why not.
QString connectionProblem(const TChosenServer& server) {
    // A local session that serves this trial only; it is closed again before success is reported,
    // and the uploader's own connection is not touched here.
    TDBISAMSession session;
    session.setSessionName(QStringLiteral("ConfigureSession"));
    SetUpRemoteSession(session, AppCode, false, server.address, server.mainPort);
    try {
        // Opening the session is the actual test: a failure arrives as an Exception, and its
        // message becomes the result.
        session.setActive(true);
    } catch (const Exception& error) {
        return error.message();
    }
    session.setActive(false);
    return {};
}

// A typed address carries no server name, so the address stands in for it; save later compares
// that name with what the file holds. The port is the fixed one for typed servers, since no search
// answer supplied another.
TChosenServer typedServer(const QString& sAddress) {
    return {TChosenServer::Kind::Typed, sAddress, sAddress, DiscoveryProtocol::kTypedMainPort};
}

// Has the same shape as a typed server, with the loopback address as both name and address. Only
// the kind tells them apart, and describe words its text by it.
TChosenServer localServer() {
    const QString address = QStringLiteral("127.0.0.1");
    return {TChosenServer::Kind::Local, address, address, DiscoveryProtocol::kTypedMainPort};
}

// Turns one search answer into a server to connect to. The index counts from 0 and must lie within
// the selection's server list.
TChosenServer foundServer(const TServerSelection& selection, int nIndex) {
    TChosenServer server;
    server.kind = TChosenServer::Kind::Found;
    QString version;
    int adminPort = 0;
    // Fills name, port and address straight into the result; the version and the admin port have
    // to be received but are dropped.
    selection.ParseServerEntry(nIndex, server.name, version, server.mainPort, adminPort,
                               server.address);
    return server;
}

QString describe(const TChosenServer& server) {
    // Each text takes its strings first and the port in a second arg call, which fills the lowest
    // placeholder left: %3 for a found server, %2 for the others.
    switch (server.kind) {
    case TChosenServer::Kind::Found:
        return QCoreApplication::translate("ConfigureCommand", "%1 at %2:%3")
            .arg(server.name, server.address)
            .arg(server.mainPort);
    case TChosenServer::Kind::Typed:
        return QCoreApplication::translate("ConfigureCommand", "the address %1 (port %2)")
            .arg(server.address)
            .arg(server.mainPort);
    case TChosenServer::Kind::Local:
        return QCoreApplication::translate("ConfigureCommand",
                                           "the server on this computer (%1:%2)")
            .arg(server.address)
            .arg(server.mainPort);
    }
    // Reached only for a kind outside the three cases above.
    return {};
}

// The one search of the program without a window; its answers are in the selection.
void search(TServerSelection& selection) {
    // The selection must be configured before it searches, and the answers must be evaluated
    // before the callers read its server list.
    selection.configure(AppCode, false, false);
    selection.SearchOnce();
    // Judging the answers writes the trace file, as every search of the program does.
    selection.EvaluateResponses();
}

// What the remembered-server file makes the next connection take.
QString rememberedServerText() {
    TServerSelection selection;
    selection.configure(AppCode, false, false);
    const RememberedServerFile file(selection.rememberedServerFilePath());
    // The order of these tests is the precedence: the local server wins over a stored address, and
    // an address over a stored name. With LocalServer at 1 and a ServerIP present, the text names
    // this computer.
    if (file.integer(QStringLiteral("LocalServer"), 0) == 1)
        return QCoreApplication::translate("ConfigureCommand", "the server on this computer");
    if (const QString address = file.text(QStringLiteral("ServerIP")); !address.isEmpty())
        return QCoreApplication::translate("ConfigureCommand", "the address %1").arg(address);
    if (const QString name = file.text(QStringLiteral("ServerName")); !name.isEmpty())
        return QCoreApplication::translate("ConfigureCommand", "%1, found by a search").arg(name);
    return QCoreApplication::translate("ConfigureCommand", "the one server that answers a search");
}

// Writes what was set: the settings file as the dialog's Save writes it, the dashboard's
// address and authority when given, and the chosen server. Raises Exception when a file
// cannot be written.
void save(ThvnDataServices& data, const ConfigureOptions& options,
          const std::optional<TChosenServer>& server) {
    // The general settings go first, and the option-only entries are then put into the same file.
    // These steps are not one transaction: if a later one raises, what was written before it
    // stays.
    data.SaveLocalSettings();
    // Each entry is written only if its option was given, so an absent option leaves the entry
    // alone here. An option given as empty text is still written, which is how metrics are
    // switched off.
    if (options.url || options.caFile || options.metricsFile || options.resendDays) {
        TIniFile ini(data.settingsFilePath());
        if (options.url)
            ini.WriteString(QStringLiteral("web"), QStringLiteral("URL"), *options.url);
        if (options.caFile)
            ini.WriteString(QStringLiteral("web"), QStringLiteral("CA File"), *options.caFile);
        if (options.metricsFile)
            ini.WriteString(QStringLiteral("id"), QStringLiteral("Metrics File"),
                            *options.metricsFile);
        if (options.resendDays)
            ini.WriteInteger(QStringLiteral("id"), QStringLiteral("Resend Days"),
                             *options.resendDays);
        ini.UpdateFile();
    }
    // No server means the user kept the remembered one, so that file is not touched.
    if (!server)
        return;
    TServerSelection selection;
    selection.configure(AppCode, false, false);
    selection.RememberChoice(*server);
    // The remembered-server file only warns when it cannot be written.
    const RememberedServerFile written(selection.rememberedServerFilePath());
    // Reading the file back turns a silent write failure into an Exception. It works for all three
    // kinds because typed and local servers use their address as name: for the local one,
    // LastServerName must read 127.0.0.1.
    if (written.text(QStringLiteral("LastServerName")) != server->name)
        throw Exception(QCoreApplication::translate("ConfigureCommand", "Unable to write to %1")
                            .arg(selection.rememberedServerFilePath()));
}

// One run of the configuration, for a single call of withOptions or onTerminal. The answers gather
// in FData, FOptions and FServer until saveAndSay writes them.
class Configure {
    Q_DECLARE_TR_FUNCTIONS(ConfigureCommand)

public:
    Configure(ThvnDataServices& data, const ConfigureOptions& options, QTextStream& out,
              QTextStream& err)
        : FData(data), FOptions(options), FOut(out), FErr(err) {}

    // Returns an exit status and asks nothing; each value comes from the options, standard input
    // or the loaded settings.
    int withOptions();
    int onTerminal();

private:
    // The common end of both ways in; call it only when the checks are done.
    int saveAndSay();

    // Terminal questions; each raises Abandoned at the end of the input.
    QString ask(const QString& sQuestion);
    QString askSecret(const QString& sQuestion);
    bool askYesNo(const QString& sQuestion, bool boDefault);
    void askCodesAndPassword();
    void askStartHour();
    void askServer();

    // Owned elsewhere and changed while answers come in, before anything is saved; verify reads
    // the candidate values from it.
    ThvnDataServices& FData;
    // A copy, because the dialogue may turn verify off when the user agrees to save without asking
    // the service.
    ConfigureOptions FOptions;
    QTextStream& FOut;
    QTextStream& FErr;
    // Set only when a server was chosen in this run; empty keeps the remembered one.
    std::optional<TChosenServer> FServer;
    // The codes as they were loaded, taken before any change, so that saveAndSay can tell whether
    // the stored names still belong to them.
    QString FLoadedCompany;
    QString FLoadedStore;
    // True only until the password is first asked for; a second round demands that it be typed
    // again.
    bool FPasswordKeepable = true;
};

int Configure::withOptions() {
    FLoadedCompany = FData.CompanyCode();
    FLoadedStore = FData.StoreCode();
    if (FOptions.companyCode)
        FData.setCompanyCode(*FOptions.companyCode);
    if (FOptions.storeCode)
        FData.setStoreCode(*FOptions.storeCode);
    if (FOptions.passwordFromStandardInput) {
        // The password is one line of input, taken as it stands without trimming. The end of the
        // input and an empty line both count as no password.
        const std::optional<QString> password = readStandardInputLine();
        if (!password || password->isEmpty()) {
            FErr << tr("No upload password on standard input. Nothing was saved.") << Qt::endl;
            return NotSaved;
        }
        FData.setUploadPassword(*password);
    }
    if (FOptions.startHour)
        FData.setStartHour(*FOptions.startHour);
    // The address and the authority go into the data object now, so that verify already uses them;
    // save writes them to the file later. The metrics file and resend days skip the data object
    // and go from the options to the file.
    if (FOptions.url)
        FData.setServerURL(*FOptions.url);
    if (FOptions.caFile)
        FData.setCAFile(*FOptions.caFile);

    // Checked after the options were laid over the loaded settings, so a value saved earlier need
    // not be given again. If the company code and password are absent from both, the message lists
    // these two and suggests --company-code --password-stdin.
    QStringList missing;
    QStringList options;
    // Adds to both lists together, so the names of the missing values and their options stay in
    // the same order.
    const auto need = [&](const QString& sValue, const QString& sWhat, const char* sOption) {
        if (sValue.isEmpty()) {
            missing << sWhat;
            options << QString::fromLatin1(sOption);
        }
    };
    need(FData.CompanyCode(), tr("company code"), "--company-code");
    need(FData.StoreCode(), tr("store code"), "--store-code");
    need(FData.UploadPassword(), tr("upload password"), "--password-stdin");
    if (!missing.isEmpty()) {
        FErr << tr("The settings hold no %1: give %2.")
                    .arg(missing.join(QStringLiteral(", ")), options.join(QStringLiteral(" ")))
             << Qt::endl;
        return WrongCommandLine;
    }

    if (FOptions.verify) {
        const Verification verification = verify(FData);
        // Without --no-verify, anything but Verified stops the run. An Unanswered verdict adds the
        // hint about --no-verify; a Refused one does not.
        if (verification.verdict != Verification::Verdict::Verified) {
            FErr << verification.reason << Qt::endl;
            if (verification.verdict == Verification::Verdict::Unanswered)
                FErr << tr("The dashboard service could not be asked; --no-verify saves "
                           "without asking.")
                     << Qt::endl;
            FErr << tr("Nothing was saved.") << Qt::endl;
            return NotSaved;
        }
        FData.setCompanyName(verification.names.company);
        FData.setStoreName(verification.names.store);
        FOut << tr("Dashboard service: %1, %2")
                    .arg(verification.names.company, verification.names.store)
             << Qt::endl;
    }

    switch (FOptions.server) {
    case ConfigureOptions::Server::Unchanged:
        break;
    case ConfigureOptions::Server::Address:
        FServer = typedServer(FOptions.serverText);
        break;
    case ConfigureOptions::Server::Local:
        FServer = localServer();
        break;
    case ConfigureOptions::Server::Name: {
        TServerSelection selection;
        try {
            search(selection);
        } catch (const Exception& error) {
            FErr << error.message() << Qt::endl << tr("Nothing was saved.") << Qt::endl;
            return NotSaved;
        }
        QStringList answered;
        // Ends at the first exact, case-sensitive match, so of two servers with the same name the
        // earlier answer is taken. The list of names is complete only when none matched, which is
        // when the message needs it.
        for (int i = 0; i < selection.serverList().count() && !FServer; ++i) {
            const TChosenServer found = foundServer(selection, i);
            answered << found.name;
            if (found.name == FOptions.serverText)
                FServer = found;
        }
        if (!FServer) {
            FErr << (answered.isEmpty()
                         ? tr("No database server named %1 answered the search.")
                               .arg(FOptions.serverText)
                         : tr("No database server named %1 answered the search (these did: %2).")
                               .arg(FOptions.serverText, answered.join(QStringLiteral(", "))))
                 << Qt::endl
                 << tr("Nothing was saved.") << Qt::endl;
            return NotSaved;
        }
        break;
    }
    }
    // Only a newly chosen server is tried. With Server::Unchanged the remembered one is neither
    // contacted nor written again.
    if (FServer) {
        const QString problem = connectionProblem(*FServer);
        if (!problem.isEmpty()) {
            FErr << tr("The point-of-sale database server %1 cannot be reached: %2")
                        .arg(describe(*FServer), problem)
                 << Qt::endl
                 << tr("Nothing was saved.") << Qt::endl;
            return NotSaved;
        }
        FOut << tr("Point-of-sale database server: %1").arg(describe(*FServer)) << Qt::endl;
    }
    return saveAndSay();
}

// Clears the stored names when the codes changed without being verified, then saves and reports.
// With verification on, the callers have already set fresh names; with unchanged codes the old
// names still fit.
int Configure::saveAndSay() {
    // Names the dashboard gave for other codes would be wrong for these.
    if (!FOptions.verify &&
        (FData.CompanyCode() != FLoadedCompany || FData.StoreCode() != FLoadedStore)) {
        FData.setCompanyName(QString());
        FData.setStoreName(QString());
    }
    try {
        save(FData, FOptions, FServer);
    } catch (const Exception& error) {
        // Says "nothing more" because save works in steps: the settings file may already be
        // written when the server file fails.
        FErr << error.message() << Qt::endl << tr("Nothing more was saved.") << Qt::endl;
        return NotSaved;
    }
    FOut << tr("Saved: %1").arg(FData.settingsFilePath()) << Qt::endl;
    // A running uploader keeps its session until it fails.
    for (const QString& line : configureNextSteps(runningUploaderWhere(), FServer.has_value()))
        FOut << line << Qt::endl;
    return Saved;
}

// Flushes the question before reading, as it ends without a line break. The answer comes back
// trimmed, so a line of spaces counts as plain Enter.
QString Configure::ask(const QString& sQuestion) {
    FOut << sQuestion << Qt::flush;
    std::optional<QString> answer = readStandardInputLine();
    if (!answer)
        throw Abandoned{};
    return answer->trimmed();
}

// Unlike ask, returns the line untrimmed, since spaces can be part of a password.
QString Configure::askSecret(const QString& sQuestion) {
    std::optional<QString> answer;
    {
        // Lives only in this inner block, so echo is restored before the line break is printed and
        // before Abandoned can be thrown.
        const TerminalEchoOff quiet;
        FOut << sQuestion << Qt::flush;
        answer = readStandardInputLine();
    }
    // The line end typed was not shown either.
    FOut << Qt::endl;
    if (!answer)
        throw Abandoned{};
    return *answer;
}

// Enter alone takes the default, shown as the capital letter in the brackets; any answer not
// understood repeats the question.
bool Configure::askYesNo(const QString& sQuestion, bool boDefault) {
    for (;;) {
        const QString answer =
            ask(sQuestion + (boDefault ? tr(" [Y/n] ") : tr(" [y/N] "))).toLower();
        if (answer.isEmpty())
            return boDefault;
        // The English answers are understood in every language.
        if (answer == u'y' || answer == QLatin1String("yes") ||
            answer == tr("y", "the short answer yes") || answer == tr("yes"))
            return true;
        if (answer == u'n' || answer == QLatin1String("no") ||
            answer == tr("n", "the short answer no") || answer == tr("no"))
            return false;
    }
}

void Configure::askCodesAndPassword() {
    // Enter keeps the current code if there is one. Otherwise the text goes through CodeFromText,
    // whose result is what gets stored; an empty result means it was no code, and the question
    // comes again.
    const auto askCode = [this](const QString& sWhat, const QString& sCurrent) {
        for (;;) {
            const QString answer = ask(sCurrent.isEmpty() ? tr("%1: ").arg(sWhat)
                                                          : tr("%1 [%2]: ").arg(sWhat, sCurrent));
            if (answer.isEmpty() && !sCurrent.isEmpty())
                return sCurrent;
            const QString code = CodeFromText(answer);
            if (!code.isEmpty())
                return code;
            FOut << tr("  A code has 1 to %1 letters and digits.").arg(kMaxCodeLength) << Qt::endl;
        }
    };
    FData.setCompanyCode(askCode(tr("Company code"), FData.CompanyCode()));
    FData.setStoreCode(askCode(tr("Store code"), FData.StoreCode()));
    // Only a password that was saved may be kept, never one just refused.
    const bool hasPassword = FPasswordKeepable && !FData.UploadPassword().isEmpty();
    // Cleared on the first call, so after a refused or unanswered check Enter alone no longer
    // passes and the password has to be typed.
    FPasswordKeepable = false;
    for (;;) {
        const QString password =
            askSecret(hasPassword ? tr("Upload password (not shown; Enter keeps the saved one): ")
                                  : tr("Upload password (not shown): "));
        if (!password.isEmpty()) {
            FData.setUploadPassword(password);
            return;
        }
        // An empty answer ends the loop only if a saved password may stay; otherwise the question
        // repeats.
        if (hasPassword)
            return;
    }
}

void Configure::askStartHour() {
    for (;;) {
        const QString answer =
            ask(tr("Hour at which a business day starts, 0 to 24 (0 = midnight) [%1]: ")
                    .arg(FData.StartHour()));
        if (answer.isEmpty())
            return;
        bool ok = false;
        const int hour = answer.toInt(&ok);
        // Both ends are allowed, so 0 and 24 pass. Text such as 8:00 fails the conversion and is
        // asked again rather than cut to 8.
        if (ok && hour >= 0 && hour <= 24) {
            FData.setStartHour(hour);
            return;
        }
        FOut << tr("  An hour from 0 to 24.") << Qt::endl;
    }
}

void Configure::askServer() {
    // Read once before the loop, because nothing in it saves a choice and the text stays right
    // through repeated searches.
    const QString remembered = rememberedServerText();
    for (;;) {
        FOut << tr("Searching for point-of-sale database servers...") << Qt::endl;
        TServerSelection selection;
        try {
            search(selection);
        } catch (const Exception& error) {
            // A failed search is only reported; the menu still follows, so an address or this
            // computer can be chosen without any search answer.
            FOut << "  " << error.message() << Qt::endl;
        }
        const int count = selection.serverList().count();
        if (count == 0)
            FOut << tr("  No database server answered.") << Qt::endl;
        for (int i = 0; i < count; ++i)
            FOut << "  " << i + 1 << "  " << describe(foundServer(selection, i)) << Qt::endl;
        FOut << tr("  a  type an address") << Qt::endl
             << tr("  l  the server on this computer") << Qt::endl
             << tr("  s  search again") << Qt::endl
             << tr("  Enter  keep %1").arg(remembered) << Qt::endl;
        // Still empty after the inner loop only when s was chosen, which sends the outer loop into
        // a new search.
        std::optional<TChosenServer> chosen;
        for (;;) {
            const QString answer = ask(tr("Point-of-sale database server: ")).toLower();
            bool isNumber = false;
            const int number = answer.toInt(&isNumber);
            // Leaves FServer empty, so the remembered server is kept without a connection test.
            if (answer.isEmpty())
                return;
            // The list is shown from 1 but indexed from 0: with three servers, 3 picks index 2,
            // while 0 and 4 match no choice and are asked again.
            if (isNumber && number >= 1 && number <= count) {
                chosen = foundServer(selection, number - 1);
            } else if (answer == u'a') {
                const QString address = ask(tr("Address of the server: "));
                // The program never remembers such an address: it names this computer.
                if (address.startsWith(QLatin1String("127")))
                    FOut << tr("  That is this computer: choose l.") << Qt::endl;
                else if (!address.isEmpty())
                    chosen = typedServer(address);
                // A refused or empty address returns to the menu question without searching again.
                if (!chosen)
                    continue;
            } else if (answer == u'l') {
                chosen = localServer();
            } else if (answer != u's') {
                continue;
            }
            break;
        }
        if (!chosen)
            continue;
        FOut << tr("Connecting to %1...").arg(describe(*chosen)) << Qt::endl;
        // Only a server that opens a session is accepted. On failure FServer stays unset and the
        // outer loop searches and asks afresh.
        const QString problem = connectionProblem(*chosen);
        if (problem.isEmpty()) {
            FServer = chosen;
            FOut << tr("  Connected.") << Qt::endl;
            return;
        }
        FOut << tr("  It cannot be reached: %1").arg(problem) << Qt::endl;
    }
}

int Configure::onTerminal() {
    // Must come before the first question, which already overwrites the codes in the data object.
    FLoadedCompany = FData.CompanyCode();
    FLoadedStore = FData.StoreCode();
    if (FOptions.url)
        FData.setServerURL(*FOptions.url);
    if (FOptions.caFile)
        FData.setCAFile(*FOptions.caFile);
    FOut << tr("Setting up the Halvane Dashboard Uploader (settings file %1).")
                .arg(FData.settingsFilePath())
         << Qt::endl
         << tr("Enter keeps the value in brackets; Ctrl+D ends without saving.") << Qt::endl;
    // All questions lie inside this try, so the end of input at the last one discards the earlier
    // answers too.
    try {
        for (bool done = false; !done;) {
            askCodesAndPassword();
            // With --no-verify the codes are asked once and this leaves the loop. The breaks in
            // the switch below leave only the switch, so there it is done that ends the loop.
            if (!FOptions.verify)
                break;
            FOut << tr("Asking the dashboard service at %1...").arg(FData.ServerURL()) << Qt::endl;
            const Verification verification = verify(FData);
            switch (verification.verdict) {
            case Verification::Verdict::Verified:
                FData.setCompanyName(verification.names.company);
                FData.setStoreName(verification.names.store);
                FOut << "  " << verification.names.company << ", " << verification.names.store
                     << Qt::endl;
                done = true;
                break;
            case Verification::Verdict::Refused:
                FOut << verification.reason << Qt::endl;
                // Yes, the default, goes round again with the codes just typed offered in
                // brackets; no abandons the whole run.
                if (!askYesNo(tr("Enter the codes and password again?"), true))
                    throw Abandoned{};
                break;
            case Verification::Verdict::Unanswered:
                FOut
                    << tr("  The dashboard service could not be asked: %1").arg(verification.reason)
                    << Qt::endl;
                if (askYesNo(tr("Save without asking it?"), false)) {
                    // Makes the rest behave as if --no-verify had been given, so saveAndSay drops
                    // the stored names if the codes changed.
                    FOptions.verify = false;
                    done = true;
                } else if (!askYesNo(tr("Enter the codes and password again?"), true)) {
                    throw Abandoned{};
                }
                break;
            }
        }
        askStartHour();
        askServer();
    } catch (const Abandoned&) {
        FOut << Qt::endl << tr("Nothing was saved.") << Qt::endl;
        return NotSaved;
    }
    return saveAndSay();
}

} // namespace

// Returns the exit status of --configure. The terminal is checked before the settings are loaded,
// so a run that could not ask its questions ends at once.
int runConfigure(const ConfigureOptions& options, QTextStream& out, QTextStream& err) {
    ThvnDataServices* data = DataService();
    echoLogToStandardError(*data);
    if (options.interactive() && !standardInputIsTerminal()) {
        err << QCoreApplication::translate("ConfigureCommand",
                                           "--configure asks its questions on a terminal. "
                                           "Without one, give --company-code, --store-code and "
                                           "--password-stdin (and the other settings as "
                                           "options).")
            << Qt::endl;
        return WrongCommandLine;
    }
    data->LoadLocalSettings();
    // A settings file made read-only is kept as it is, not replaced.
    const QFileInfo settingsFile(data->settingsFilePath());
    // Only an existing file without the owner's write permission stops the run; a missing one
    // passes, as on a first setup. Checking here spares the user answering questions whose result
    // could not be kept.
    if (settingsFile.exists() && !(settingsFile.permissions() & QFileDevice::WriteOwner)) {
        err << QCoreApplication::translate("ConfigureCommand",
                                           "The settings file %1 is read-only; nothing was "
                                           "saved. Make it writable (chmod u+w) to change the "
                                           "settings.")
                   .arg(settingsFile.filePath())
            << Qt::endl;
        return NotSaved;
    }
    Configure configure(*data, options, out, err);
    return options.interactive() ? configure.onTerminal() : configure.withOptions();
}
