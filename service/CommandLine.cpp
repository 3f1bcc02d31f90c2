/*
 * Turns the program's arguments into one ProgramCommand and builds the help and version texts.
 * parseCommandLine() fills a Parser, which holds the options, and then tests in a fixed order:
 * syntax, help and version, conflicting modes, options given without their mode, and last the
 * values. The values of an upload run and of --configure have a reader each, which fills its part
 * of the command and returns an error text, empty when all is well. The first error ends the
 * parsing with mode Invalid. Carrying out the chosen mode is left to the caller.
 */
#include "CommandLine.h"

#include "Clock.h"
#include "DataValidation.h"
#include "ProgramVersion.h"
#include "RestUrl.h"
#include "UploadData.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

namespace {

const QString ProgramName = QStringLiteral("halvane-dashboard-uploader");

// Keeps each option as a member, so the code asks for it by member and a misspelt name does not
// compile. The texts are translated while the members are initialised, so translators must be
// installed before a Parser is created. A new option needs its member, its place in addOptions()
// and, when it belongs to one mode, an entry in configureOnly() or uploadRunOnly().
struct Parser {
    QCommandLineParser parser;
    QCommandLineOption service{
        QStringLiteral("service"),
        QCoreApplication::translate(
            "CommandLine",
            "Run the upload service without a window, as a service manager starts it: "
            "every log line goes to standard error; SIGTERM or SIGINT stop it within two "
            "seconds, SIGHUP has it read its settings again.")};
    QCommandLineOption check{
        QStringLiteral("check"),
        QCoreApplication::translate(
            "CommandLine",
            "Read the settings, reach the point-of-sale server and ask the dashboard "
            "service for the store's names; print each step with OK or the reason. "
            "Exit status 0 only when every step passes.")};
    QCommandLineOption once{
        QStringLiteral("once"),
        QCoreApplication::translate(
            "CommandLine",
            "Run one upload cycle without a window and print a summary of the days "
            "uploaded. Exit status 0 when the cycle succeeded (also with nothing to "
            "upload), 1 for any failure, a refusal or an unreadable answer included; "
            "2 for a wrong command line.")};
    QCommandLineOption configure{
        QStringLiteral("configure"),
        QCoreApplication::translate(
            "CommandLine",
            "Set the uploader up without a window: asks on the terminal for the "
            "store's codes and upload password, verifies them with the dashboard "
            "service, chooses the point-of-sale server and saves. With any of the "
            "options below (except --url, --ca-file and --no-verify) it asks nothing "
            "and keeps what is not given. Exit status 0 saved, 1 refused or failed.")};
    // The last argument names the option's value. An option that has one requires a value, and
    // parse() fails when it is missing; those without it, such as --service, are plain flags.
    QCommandLineOption companyCode{
        QStringLiteral("company-code"),
        QCoreApplication::translate("CommandLine", "--configure: the company code."),
        QCoreApplication::translate("CommandLine", "code")};
    QCommandLineOption storeCode{
        QStringLiteral("store-code"),
        QCoreApplication::translate("CommandLine", "--configure: the store code."),
        QCoreApplication::translate("CommandLine", "code")};
    // A flag and not the password itself, because arguments can often be seen by other users of
    // the computer in its process list.
    QCommandLineOption passwordStdin{
        QStringLiteral("password-stdin"),
        QCoreApplication::translate(
            "CommandLine",
            "--configure: read the upload password as one line from standard input.")};
    QCommandLineOption server{
        QStringLiteral("server"),
        QCoreApplication::translate(
            "CommandLine",
            "--configure: the point-of-sale server at this address (main port 22007), "
            "remembered once a connection to it opened."),
        QCoreApplication::translate("CommandLine", "address")};
    QCommandLineOption serverName{
        QStringLiteral("server-name"),
        QCoreApplication::translate(
            "CommandLine", "--configure: the point-of-sale server of this name among those that "
                           "answer the search."),
        QCoreApplication::translate("CommandLine", "name")};
    QCommandLineOption localServer{
        QStringLiteral("local-server"),
        QCoreApplication::translate("CommandLine",
                                    "--configure: the point-of-sale server on this computer.")};
    QCommandLineOption url{
        QStringLiteral("url"),
        QCoreApplication::translate("CommandLine", "--configure: the dashboard service's address "
                                                   "(https://...)."),
        QCoreApplication::translate("CommandLine", "url")};
    QCommandLineOption caFile{
        QStringLiteral("ca-file"),
        QCoreApplication::translate(
            "CommandLine", "--configure: a PEM file of certificate authorities trusted for the "
                           "dashboard service beside the system's."),
        QCoreApplication::translate("CommandLine", "file")};
    QCommandLineOption startHour{
        QStringLiteral("start-hour"),
        QCoreApplication::translate(
            "CommandLine", "--configure: the hour at which a business day starts (0 to 24, 0 = "
                           "midnight)."),
        QCoreApplication::translate("CommandLine", "hour")};
    QCommandLineOption metricsFile{
        QStringLiteral("metrics-file"),
        QCoreApplication::translate("CommandLine",
                                    "--configure: the file the running uploader writes its "
                                    "metrics to, for Prometheus (node_exporter's textfile "
                                    "collector); an empty path writes none."),
        QCoreApplication::translate("CommandLine", "path")};
    QCommandLineOption noVerify{
        QStringLiteral("no-verify"),
        QCoreApplication::translate("CommandLine",
                                    "--configure: save without asking the dashboard service.")};
    // The limit in this text comes from the same constant that readConfigureOptions() tests
    // against, so help and check stay in step when it changes.
    QCommandLineOption resendDays{
        QStringLiteral("resend-days"),
        QCoreApplication::translate("CommandLine",
                                    "--configure: how many business days before the dashboard's "
                                    "last one each upload cycle sends again, for changes made to "
                                    "them later (\"Resend Days\", 0 to %1; 0 sends only new "
                                    "days).")
            .arg(FirstUploadLookBackDays),
        QCoreApplication::translate("CommandLine", "days")};
    // A mode that carries a value: the option selects the mode, and its date is the first day to
    // send.
    QCommandLineOption resend{
        QStringLiteral("resend"),
        QCoreApplication::translate("CommandLine",
                                    "Send the business days from this one (yyyy-mm-dd) to "
                                    "--to (default today) again, as a first upload of each "
                                    "would, then end."),
        QCoreApplication::translate("CommandLine", "date")};
    QCommandLineOption to{QStringLiteral("to"),
                          QCoreApplication::translate(
                              "CommandLine", "--resend: the last day to send again (yyyy-mm-dd)."),
                          QCoreApplication::translate("CommandLine", "date")};
    QCommandLineOption dryRun{
        QStringLiteral("dry-run"),
        QCoreApplication::translate("CommandLine",
                                    "--once or --resend: read the point-of-sale data as the "
                                    "upload would, write each request it would send (method, "
                                    "resource, body; the password masked) and send none.")};
    QCommandLineOption out{
        QStringLiteral("out"),
        QCoreApplication::translate("CommandLine",
                                    "--dry-run: write each request into a file of its own in "
                                    "this folder instead of to standard output."),
        QCoreApplication::translate("CommandLine", "folder")};
    QCommandLineOption from{
        QStringLiteral("from"),
        QCoreApplication::translate("CommandLine",
                                    "--once --dry-run: start at this day (yyyy-mm-dd) without "
                                    "asking the dashboard service for its last one."),
        QCoreApplication::translate("CommandLine", "date")};
    // Short and long name belong to one option, so a single isSet() finds either. parse() neither
    // prints the help nor exits; the wish goes back to the caller as a mode.
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            QCoreApplication::translate("CommandLine", "Show this help and exit.")};
    QCommandLineOption version{
        {QStringLiteral("v"), QStringLiteral("version")},
        QCoreApplication::translate("CommandLine", "Show the version and exit.")};
    QCommandLineOption status{
        QStringLiteral("status"),
        QCoreApplication::translate(
            "CommandLine", "Say whether the uploads run and where (window or service, process id), "
                           "the status line, the last upload, the next cycle and the last problem. "
                           "Exit status 0 running, 1 running with a problem, 3 not running, 4 one "
                           "runs but does not answer.")};
    QCommandLineOption json{
        QStringLiteral("json"),
        QCoreApplication::translate("CommandLine",
                                    "--status: the status as one JSON object with stable keys "
                                    "(state, where, pid, version, status, lastSuccess, "
                                    "lastBusinessDay, nextCycle, daysBehind, problem).")};
    // Not counted among the modes in parseCommandLine(), which has a test of its own for combining
    // it with one of them.
    QCommandLineOption uploadNow{
        QStringLiteral("upload-now"),
        QCoreApplication::translate("CommandLine",
                                    "Have the running uploader start an upload cycle now. Exit "
                                    "status 0 started, 1 refused (a cycle runs, or the uploads "
                                    "are stopped), 3 none runs.")};
    QCommandLineOption sessionStart{
        QStringLiteral("session-start"),
        QCoreApplication::translate(
            "CommandLine",
            "Open the window as the desktop session's start does (the entry of \"Start "
            "upload server when the desktop session starts\"): the upload service "
            "starts by itself after the countdown of \"Delay Seconds\".")};

    // Options have to be registered before parse() runs: one left out of this list would be
    // reported as unknown when a person gives it.
    Parser() {
        parser.setApplicationDescription(QCoreApplication::translate(
            "CommandLine", "Uploads the shop's figures from the point-of-sale database server to "
                           "the Halvane dashboard service. Without options it opens its window."));
        parser.addOptions({service,   check,         once,      configure,   companyCode,
                           storeCode, passwordStdin, server,    serverName,  localServer,
                           url,       caFile,        startHour, metricsFile, resendDays,
                           noVerify,  status,        json,      uploadNow,   resend,
                           to,        dryRun,        out,       from,        sessionStart,
                           help,      version});
    }

    // The options refused without --configure. The pointers lead into this Parser and are valid as
    // long as it lives.
    QList<const QCommandLineOption*> configureOnly() const {
        return {&companyCode, &storeCode, &passwordStdin, &server,      &serverName, &localServer,
                &url,         &caFile,    &startHour,     &metricsFile, &resendDays, &noVerify};
    }

    // The options of --once and --resend.
    QList<const QCommandLineOption*> uploadRunOnly() const { return {&to, &dryRun, &out, &from}; }
};

// The options of --configure; an error text when one does not read.
QString readConfigureOptions(const Parser& p, ConfigureOptions& options) {
    // Pairs an option with the field it fills, so both codes pass the same test. An option not
    // given leaves its field without a value, which keeps "not given" apart from any text typed.
    const std::pair<const QCommandLineOption*, std::optional<QString>*> codes[] = {
        {&p.companyCode, &options.companyCode}, {&p.storeCode, &options.storeCode}};
    for (const auto& [option, target] : codes) {
        if (!p.parser.isSet(*option))
            continue;
        *target = CodeFromText(p.parser.value(*option));
        // A text that CodeFromText() turns into nothing is refused here, under the name of the
        // option it came with.
        if (target->value().isEmpty())
            return QCoreApplication::translate("CommandLine",
                                               "--%1 takes 1 to %2 letters and digits.")
                .arg(option->names().first())
                .arg(kMaxCodeLength);
    }
    // Notes the wish; nothing is read from standard input while the command line is parsed.
    options.passwordFromStandardInput = p.parser.isSet(p.passwordStdin);
    // isSet() counts as 0 or 1, so the sum is the number of server options given: --server with
    // --local-server makes 2. Without this test the chain below would take the first one and drop
    // the other silently.
    const int servers = int(p.parser.isSet(p.server)) + int(p.parser.isSet(p.serverName)) +
                        int(p.parser.isSet(p.localServer));
    if (servers > 1)
        return QCoreApplication::translate(
            "CommandLine", "Give only one of --server, --server-name and --local-server.");
    if (p.parser.isSet(p.server)) {
        options.server = ConfigureOptions::Server::Address;
        options.serverText = p.parser.value(p.server).trimmed();
        // Tested after trimming, so an address of blanks is refused like an empty one.
        if (options.serverText.isEmpty())
            return QCoreApplication::translate("CommandLine",
                                               "--server takes the server's address.");
        // The program never remembers such an address: it names this computer.
        if (options.serverText.startsWith(QLatin1String("127")))
            return QCoreApplication::translate(
                       "CommandLine", "%1 is this computer: give --local-server for the server on "
                                      "this computer.")
                .arg(options.serverText);
    } else if (p.parser.isSet(p.serverName)) {
        options.server = ConfigureOptions::Server::Name;
        options.serverText = p.parser.value(p.serverName).trimmed();
        if (options.serverText.isEmpty())
            return QCoreApplication::translate("CommandLine",
                                               "--server-name takes the server's name.");
    } else if (p.parser.isSet(p.localServer)) {
        // Needs no text: this computer is the whole answer, so serverText stays as it was.
        options.server = ConfigureOptions::Server::Local;
    }
    if (p.parser.isSet(p.url)) {
        // Stored before it is tested. After an error the options are half filled, and mode Invalid
        // tells the caller not to use them.
        options.url = p.parser.value(p.url).trimmed();
        const QString problem = dashboardAddressProblem(*options.url);
        if (!problem.isEmpty())
            return QCoreApplication::translate("CommandLine", "--url: %1.").arg(problem);
    }
    if (p.parser.isSet(p.caFile)) {
        // Tests that the path is a readable file, not that it holds certificates.
        const QFileInfo file(p.parser.value(p.caFile));
        if (!file.isFile() || !file.isReadable())
            return QCoreApplication::translate("CommandLine",
                                               "--ca-file: %1 is not a file that can be read.")
                .arg(p.parser.value(p.caFile));
        // The service reads it from its own working folder.
        options.caFile = file.absoluteFilePath();
    }
    if (p.parser.isSet(p.startHour)) {
        bool ok = false;
        // For text that is not a whole number, such as "7h", toInt() returns 0 and sets ok to
        // false. Without ok such a text would pass as midnight. Both 0 and 24 are accepted.
        const int hour = p.parser.value(p.startHour).trimmed().toInt(&ok);
        if (!ok || hour < 0 || hour > 24)
            return QCoreApplication::translate("CommandLine",
                                               "--start-hour takes an hour from 0 to 24.");
        options.startHour = hour;
    }
    if (p.parser.isSet(p.metricsFile)) {
        // An empty path is a valid value with a meaning of its own, no metrics, so it is kept
        // empty and not made absolute. Trimming makes a path of blanks count as empty too.
        const QString path = p.parser.value(p.metricsFile).trimmed();
        // The service writes it from its own working folder.
        options.metricsFile = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
    }
    if (p.parser.isSet(p.resendDays)) {
        bool ok = false;
        // Here too ok tells a typed 0, which sends only new days, from a text that did not read.
        // The upper limit itself is still allowed.
        const int days = p.parser.value(p.resendDays).trimmed().toInt(&ok);
        if (!ok || days < 0 || days > FirstUploadLookBackDays)
            return QCoreApplication::translate("CommandLine",
                                               "--resend-days takes a number of days from 0 to "
                                               "%1.")
                .arg(FirstUploadLookBackDays);
        options.resendDays = days;
    }
    // The option is negative and the field positive: without --no-verify, verify is true.
    options.verify = !p.parser.isSet(p.noVerify);
    return QString();
}

// A day as yyyy-mm-dd; invalid when `text` is not one.
QDate dayOf(const QString& text) {
    // The text has to fit the pattern and name a day that exists: "2024-02-28" reads, while
    // "28.02.2024" and "2024-02-30" give an invalid date. Callers must test isValid() before using
    // the result.
    return QDate::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd"));
}

// The options of --once and --resend; an error text when one does not read or the days lie
// outside what can be sent.
QString readUploadRunOptions(const Parser& p, bool resend, UploadRunOptions& options) {
    // The clock is read once, so a start around midnight measures all its days against the same
    // today. If the look-back were 30 days, 2024-05-31 would give 2024-05-01 as the oldest day.
    const QDate today = Clock::today();
    const QDate oldest = today.addDays(-FirstUploadLookBackDays);
    // Quotes the text as typed, because an invalid date has nothing to print. Both texts go in
    // through one arg() call, so a "%1" typed by a person is not taken for a place marker.
    const auto wrongDay = [](const QString& option, const QString& text) {
        return QCoreApplication::translate("CommandLine",
                                           "--%1 takes a day as yyyy-mm-dd, not \"%2\".")
            .arg(option, text);
    };
    // Returns an empty text for a day inside the range. Both ends count as inside: the oldest day
    // and today can be sent. The day must be valid, so callers test that first.
    const auto outside = [&](const QString& option, const QDate& day) -> QString {
        if (day < oldest)
            return QCoreApplication::translate("CommandLine",
                                               "--%1: %2 lies before %3, the oldest day that can "
                                               "be sent (%4 days back).")
                .arg(option, day.toString(Qt::ISODate), oldest.toString(Qt::ISODate))
                .arg(FirstUploadLookBackDays);
        if (day > today)
            return QCoreApplication::translate("CommandLine", "--%1: %2 lies after today, %3.")
                .arg(option, day.toString(Qt::ISODate), today.toString(Qt::ISODate));
        return {};
    };
    if (resend) {
        options.resendFrom = dayOf(p.parser.value(p.resend));
        if (!options.resendFrom.isValid())
            return wrongDay(QStringLiteral("resend"), p.parser.value(p.resend));
        // The range ends today unless --to says otherwise: --resend 2024-05-28 given on 2024-05-31
        // covers four days, the first and the last included.
        options.resendTo = today;
        if (p.parser.isSet(p.to)) {
            options.resendTo = dayOf(p.parser.value(p.to));
            if (!options.resendTo.isValid())
                return wrongDay(QStringLiteral("to"), p.parser.value(p.to));
        }
        // Each end is held against the limits before the two are compared, so the message names
        // the option that is wrong. An end left at its default of today passes.
        for (const auto& [option, day] : {std::pair{QStringLiteral("resend"), options.resendFrom},
                                          std::pair{QStringLiteral("to"), options.resendTo}}) {
            if (const QString problem = outside(option, day); !problem.isEmpty())
                return problem;
        }
        // Equal days are allowed and send that one day.
        if (options.resendFrom > options.resendTo)
            return QCoreApplication::translate("CommandLine", "--resend: %1 lies after --to %2.")
                .arg(options.resendFrom.toString(Qt::ISODate),
                     options.resendTo.toString(Qt::ISODate));
    } else if (p.parser.isSet(p.to)) {
        // parseCommandLine() has already refused --to without --once or --resend, so this is the
        // case of --to beside --once.
        return QCoreApplication::translate("CommandLine", "--to goes with --resend.");
    }
    // Has to be set before the loop below, which reads it to refuse --out and --from outside a dry
    // run.
    options.dryRun = p.parser.isSet(p.dryRun);
    for (const QCommandLineOption* option : {&p.out, &p.from}) {
        if (p.parser.isSet(*option) && !options.dryRun)
            return QCoreApplication::translate("CommandLine", "--%1 goes with --dry-run.")
                .arg(option->names().first());
    }
    if (p.parser.isSet(p.from)) {
        // Needed although the loop above looked at --from: with --resend and --dry-run together it
        // gets through there, and the run would have two first days.
        if (resend)
            return QCoreApplication::translate("CommandLine",
                                               "--from goes with --once; --resend names its "
                                               "own first day.");
        options.from = dayOf(p.parser.value(p.from));
        if (!options.from.isValid())
            return wrongDay(QStringLiteral("from"), p.parser.value(p.from));
        // The same limits as for --resend apply, although a dry run sends nothing.
        if (const QString problem = outside(QStringLiteral("from"), options.from);
            !problem.isEmpty())
            return problem;
    }
    if (p.parser.isSet(p.out)) {
        // Kept as typed, unlike the paths of --configure, which are made absolute. The folder must
        // exist already, as nothing here creates it.
        options.outFolder = p.parser.value(p.out);
        const QFileInfo folder(options.outFolder);
        if (!folder.isDir() || !folder.isWritable())
            return QCoreApplication::translate("CommandLine",
                                               "--out: %1 is not a folder that can be written.")
                .arg(options.outFolder);
    }
    return QString();
}

} // namespace

// The order of the tests decides which message a person gets when several things are wrong. An
// unknown option or a stray argument comes before everything else. After that help wins over
// version, and both win over conflicts: --help --check --once shows the help, while --check --once
// alone is refused.
ProgramCommand parseCommandLine(const QStringList& arguments) {
    Parser p;
    ProgramCommand command;
    // Changes the shared command and returns a copy, so a failing test can end with one return
    // statement. Fields filled earlier stay filled; with mode Invalid it is the error text that
    // counts.
    const auto invalid = [&command](const QString& error) {
        command.mode = ProgramCommand::Mode::Invalid;
        command.error = error;
        return command;
    };
    // parse() reports an unknown option or a missing value through its result, where process()
    // would print the message and end the program by itself.
    if (!p.parser.parse(arguments))
        return invalid(p.parser.errorText());
    // No mode takes free arguments, so "check" typed without its dashes is refused and does not
    // open the window.
    if (!p.parser.positionalArguments().isEmpty())
        return invalid(QCoreApplication::translate("CommandLine", "Unexpected argument '%1'.")
                           .arg(p.parser.positionalArguments().first()));
    if (p.parser.isSet(p.help)) {
        command.mode = ProgramCommand::Mode::Help;
        return command;
    }
    if (p.parser.isSet(p.version)) {
        command.mode = ProgramCommand::Mode::Version;
        return command;
    }
    // The number of modes given: --check --once makes 2. --upload-now and --session-start are left
    // out of the sum and get tests of their own below, so a new mode has to be added here to be
    // part of the conflict test.
    const int modes = int(p.parser.isSet(p.service)) + int(p.parser.isSet(p.check)) +
                      int(p.parser.isSet(p.once)) + int(p.parser.isSet(p.configure)) +
                      int(p.parser.isSet(p.status)) + int(p.parser.isSet(p.resend));
    // Picks the wording that names --resend when it is among the modes given; --check --once gets
    // the shorter list below.
    if (modes > 1 && p.parser.isSet(p.resend))
        return invalid(QCoreApplication::translate(
            "CommandLine",
            "Give only one of --service, --check, --once, --resend, --configure and --status."));
    if (modes > 1)
        return invalid(QCoreApplication::translate(
            "CommandLine",
            "Give only one of --service, --check, --once, --configure and --status."));
    // One mode is already too many here, because --upload-now itself is not in the sum: with
    // --status beside it modes is 1.
    if (p.parser.isSet(p.uploadNow) && modes > 0)
        return invalid(
            QCoreApplication::translate("CommandLine", "--upload-now goes without another mode."));
    if (p.parser.isSet(p.json) && !p.parser.isSet(p.status))
        return invalid(QCoreApplication::translate("CommandLine", "--json goes with --status."));
    command.json = p.parser.isSet(p.json);
    if (modes > 0 && p.parser.isSet(p.sessionStart))
        return invalid(QCoreApplication::translate("CommandLine",
                                                   "--session-start goes with the window alone."));
    command.sessionStart = p.parser.isSet(p.sessionStart);
    // Refuses an option that would otherwise have no effect: --store-code without --configure
    // would just open the window and leave the code unsaved. When several are given, the message
    // names the first in the order of configureOnly().
    if (!p.parser.isSet(p.configure)) {
        for (const QCommandLineOption* option : p.configureOnly()) {
            if (p.parser.isSet(*option))
                return invalid(
                    QCoreApplication::translate("CommandLine", "--%1 goes with --configure.")
                        .arg(option->names().first()));
        }
    }
    // The same rule for the options of an upload run: --dry-run without --once or --resend must
    // not pass as a plain start.
    if (!p.parser.isSet(p.once) && !p.parser.isSet(p.resend)) {
        for (const QCommandLineOption* option : p.uploadRunOnly()) {
            if (p.parser.isSet(*option))
                return invalid(
                    QCoreApplication::translate("CommandLine", "--%1 goes with --once or --resend.")
                        .arg(option->names().first()));
        }
    }
    // Exactly one of the two is set here, as two modes were refused above, so isSet() of --resend
    // tells the reader which run it is. The values are read before the mode is set, so an error
    // leaves no valid mode behind.
    if (p.parser.isSet(p.once) || p.parser.isSet(p.resend)) {
        const QString error = readUploadRunOptions(p, p.parser.isSet(p.resend), command.run);
        if (!error.isEmpty())
            return invalid(error);
    }
    // At most one of these options is set by now, so the order of the branches does not matter.
    // When none is, mode keeps the value it was created with, which stands for a start without a
    // mode option.
    if (p.parser.isSet(p.status)) {
        command.mode = ProgramCommand::Mode::Status;
    } else if (p.parser.isSet(p.uploadNow)) {
        command.mode = ProgramCommand::Mode::UploadNow;
    } else if (p.parser.isSet(p.service)) {
        command.mode = ProgramCommand::Mode::Service;
    } else if (p.parser.isSet(p.check)) {
        command.mode = ProgramCommand::Mode::Check;
    } else if (p.parser.isSet(p.once)) {
        command.mode = ProgramCommand::Mode::Once;
    } else if (p.parser.isSet(p.resend)) {
        command.mode = ProgramCommand::Mode::Resend;
    } else if (p.parser.isSet(p.configure)) {
        // The values of --configure are read in its own branch, and the mode is set after they
        // have all passed.
        const QString error = readConfigureOptions(p, command.configure);
        if (!error.isEmpty())
            return invalid(error);
        command.mode = ProgramCommand::Mode::Configure;
    }
    return command;
}

// A fresh Parser will do: the help text is made from the registered options, not from parsed
// arguments.
QString commandLineHelp() {
    Parser p;
    // helpText() names the running program; the installed name is the one to type.
    QString text = p.parser.helpText();
    // The first line of the text is Qt's own usage line, which the one built below replaces. mid()
    // starts at the line break itself, so the description still begins on a line of its own.
    const qsizetype lineEnd = text.indexOf(u'\n');
    return QCoreApplication::translate(
               "CommandLine",
               "Usage: %1 [--service | --check | --once [--dry-run] | --resend FROM "
               "[--to TO] [--dry-run] | --status [--json] | --upload-now | --configure "
               "[options]]")
               .arg(ProgramName) +
           text.mid(lineEnd);
}

QString versionText() {
    return QStringLiteral("Halvane Dashboard Uploader ") + programVersionText();
}
