#pragma once

#include <QString>
#include <QStringList>

// What the program was asked to do on its command line.
struct ProgramCommand {
    enum class Mode {
        Window,  // no option: the main window
        Service, // --service: the polling loop without a window, log on standard error
        Check,   // --check: settings, point-of-sale server and dashboard service, step by step
        Once,    // --once: one upload cycle without a window
        Help,    // --help
        Version, // --version
        Invalid, // anything else; error says what
    };
    Mode mode = Mode::Window;
    QString error;
};

// Reads the arguments (the program's name first).
ProgramCommand parseCommandLine(const QStringList& arguments);

// The text of --help and of --version.
QString commandLineHelp();
QString versionText();
