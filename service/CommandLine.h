#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

// What --configure was told on its command line; what it was not told it asks on the
// terminal or, without questions, keeps as the settings hold it.
struct ConfigureOptions {
    // How the point-of-sale database server is chosen.
    enum class Server {
        Unchanged, // as remembered (or asked, on the terminal)
        Address,   // --server: a typed address
        Name,      // --server-name: the server of that name among those answering the search
        Local,     // --local-server: the server on this computer
    };
    std::optional<QString> companyCode;
    std::optional<QString> storeCode;
    bool passwordFromStandardInput = false;
    Server server = Server::Unchanged;
    QString serverText; // the address or the name
    std::optional<QString> url;
    std::optional<QString> caFile;
    std::optional<int> startHour;
    // Where the running uploader writes its metrics; empty to write none.
    std::optional<QString> metricsFile;
    // --resend-days: "Resend Days", the business days each cycle sends again.
    std::optional<int> resendDays;
    bool verify = true;

    // True when nothing but --url, --ca-file or --no-verify was given: the questions are
    // asked on the terminal.
    bool interactive() const {
        return !companyCode && !storeCode && !passwordFromStandardInput &&
               server == Server::Unchanged && !startHour && !metricsFile && !resendDays;
    }
};

// What --once and --resend were told.
struct UploadRunOptions {
    // --resend FROM [--to TO]: these days are sent again.
    QDate resendFrom;
    QDate resendTo;
    // --dry-run: the uploads are written down, not sent.
    bool dryRun = false;
    // --out: the folder a dry run writes each request into, one file each; empty for
    // standard output.
    QString outFolder;
    // --from, with --once --dry-run: the first day, without asking the service.
    QDate from;
};

// What the program was asked to do on its command line.
struct ProgramCommand {
    enum class Mode {
        Window,    // no option: the main window
        Service,   // --service: the polling loop without a window, log on standard error
        Check,     // --check: settings, point-of-sale server and dashboard service, step by step
        Once,      // --once: one upload cycle without a window
        Resend,    // --resend: days sent again without a window
        Configure, // --configure: the settings, asked on the terminal or given as options
        Status,    // --status: whether and where the user's uploads run, and how they do
        UploadNow, // --upload-now: the running uploader starts a cycle now
        Help,      // --help
        Version,   // --version
        Invalid,   // anything else; error says what
    };
    Mode mode = Mode::Window;
    // The window was opened by the desktop session's start: the service starts by itself.
    bool sessionStart = false;
    // --status --json: the status as one JSON object.
    bool json = false;
    QString error;
    ConfigureOptions configure;
    UploadRunOptions run;
};

// Reads the arguments (the program's name first).
ProgramCommand parseCommandLine(const QStringList& arguments);

// The text of --help and of --version.
QString commandLineHelp();
QString versionText();
