#include "CommandLine.h"

#include "ProgramVersion.h"

#include <QCommandLineParser>

namespace {

const QString ProgramName = QStringLiteral("halvane-dashboard-uploader");

struct Parser {
    QCommandLineParser parser;
    QCommandLineOption service{
        QStringLiteral("service"),
        QStringLiteral("Run the upload service without a window, as a service manager starts it: "
                       "every log line goes to standard error; SIGTERM or SIGINT stop it.")};
    QCommandLineOption check{
        QStringLiteral("check"),
        QStringLiteral("Read the settings, reach the point-of-sale server and ask the dashboard "
                       "service for the store's names; print each step with OK or the reason. "
                       "Exit status 0 only when every step passes.")};
    QCommandLineOption once{
        QStringLiteral("once"),
        QStringLiteral("Run one upload cycle without a window and print a summary of the days "
                       "uploaded. Exit status 0 on success, 1 on failure.")};
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            QStringLiteral("Show this help and exit.")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("Show the version and exit.")};

    Parser() {
        parser.setApplicationDescription(
            QStringLiteral("Uploads the shop's figures from the point-of-sale database server to "
                           "the Halvane dashboard service. Without options it opens its window."));
        parser.addOptions({service, check, once, help, version});
    }
};

} // namespace

ProgramCommand parseCommandLine(const QStringList& arguments) {
    Parser p;
    ProgramCommand command;
    if (!p.parser.parse(arguments)) {
        command.mode = ProgramCommand::Mode::Invalid;
        command.error = p.parser.errorText();
        return command;
    }
    if (!p.parser.positionalArguments().isEmpty()) {
        command.mode = ProgramCommand::Mode::Invalid;
        command.error =
            QStringLiteral("Unexpected argument '%1'.").arg(p.parser.positionalArguments().first());
        return command;
    }
    if (p.parser.isSet(p.help)) {
        command.mode = ProgramCommand::Mode::Help;
        return command;
    }
    if (p.parser.isSet(p.version)) {
        command.mode = ProgramCommand::Mode::Version;
        return command;
    }
    const int modes =
        int(p.parser.isSet(p.service)) + int(p.parser.isSet(p.check)) + int(p.parser.isSet(p.once));
    if (modes > 1) {
        command.mode = ProgramCommand::Mode::Invalid;
        command.error = QStringLiteral("Give only one of --service, --check and --once.");
    } else if (p.parser.isSet(p.service)) {
        command.mode = ProgramCommand::Mode::Service;
    } else if (p.parser.isSet(p.check)) {
        command.mode = ProgramCommand::Mode::Check;
    } else if (p.parser.isSet(p.once)) {
        command.mode = ProgramCommand::Mode::Once;
    }
    return command;
}

QString commandLineHelp() {
    Parser p;
    // helpText() names the running program; the installed name is the one to type.
    QString text = p.parser.helpText();
    const qsizetype lineEnd = text.indexOf(u'\n');
    return QStringLiteral("Usage: %1 [--service | --check | --once]").arg(ProgramName) +
           text.mid(lineEnd);
}

QString versionText() {
    const TProgramVersion version = programFileVersion();
    return QStringLiteral("Halvane Dashboard Uploader %1.%2.%3.%4")
        .arg(version.Major)
        .arg(version.Minor)
        .arg(version.Release)
        .arg(version.Build);
}
