#include "ProgramWithoutWindow.h"

#include "CheckCommand.h"
#include "Clock.h"
#include "ConfigureCommand.h"
#include "DataServiceMain.h"
#include "Exception.h"
#include "LinkCommands.h"
#include "OnceCommand.h"
#include "ServiceMode.h"
#include "SingleInstance.h"
#include "StandardErrorLog.h"
#include "StatusCommand.h"
#include "StopSignals.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>
#include <QTimer>

namespace {

constexpr int TakeOverTryMs = 2000;

// What a service that waits says of the uploader that runs: where, as it answered; else its
// process, when it holds the lock but does not answer.
QString waitingNote(const QJsonObject& running, const std::optional<qint64>& holder) {
    if (!running.isEmpty())
        return QCoreApplication::translate("ProgramWithoutWindow",
                                           "Uploads run in the %1 (process %2); this service "
                                           "waits and takes them over when it ends.")
            .arg(uploaderPlaceText(running.value("where").toString()))
            .arg(running.value("pid").toInt());
    if (holder)
        return QCoreApplication::translate("ProgramWithoutWindow",
                                           "Another uploader of this user (process %1) runs but "
                                           "does not answer; this service waits and takes the "
                                           "uploads over when it ends.")
            .arg(*holder);
    return QCoreApplication::translate("ProgramWithoutWindow",
                                       "Another uploader of this user runs; this service waits "
                                       "and takes the uploads over when it ends.");
}

// A service started while another uploader of the user runs (the window, as a rule) does
// not end: it says so, waits, and takes the uploads over once that one has ended. True once
// it holds the instance; false when a stop signal came first.
bool waitToTakeOver(SingleInstance& instance) {
    const QJsonObject running =
        QJsonDocument::fromJson(instance.askStatus().value_or(QByteArray())).object();
    writeLogLineToStandardError(Clock::now(), waitingNote(running, instance.lockHolder()));
    const StopSignals stopSignals;
    QTimer retry;
    QObject::connect(&retry, &QTimer::timeout, [&instance] {
        if (instance.claim(false))
            QCoreApplication::exit(1);
    });
    QObject::connect(&stopSignals, &StopSignals::stopRequested, [] { QCoreApplication::exit(0); });
    retry.start(TakeOverTryMs);
    if (QCoreApplication::exec() == 0)
        return false;
    writeLogLineToStandardError(Clock::now(),
                                QCoreApplication::translate("ProgramWithoutWindow",
                                                            "The other uploader has ended; this "
                                                            "service takes the uploads over."));
    return true;
}

} // namespace

int runProgramWithoutWindow(const ProgramCommand& command) {
    const ProgramCommand::Mode mode = command.mode;
    QTextStream out(stdout);
    QTextStream err(stderr);
    SingleInstance instance;
    // --check, --configure and --status run beside the user's running uploader.
    // A dry run sends nothing: it may run beside the user's uploader too.
    const bool beside = command.run.dryRun || mode == ProgramCommand::Mode::Check ||
                        mode == ProgramCommand::Mode::Configure ||
                        mode == ProgramCommand::Mode::Status;
    if (mode == ProgramCommand::Mode::Status)
        return command.json ? runStatusJson(out, err) : runStatus(out);
    if (mode == ProgramCommand::Mode::UploadNow)
        return runUploadNow(out, err);
    // Days to send again go to the user's running uploader, which sends them between its
    // cycles; only when none runs are they sent here.
    if (mode == ProgramCommand::Mode::Resend && !command.run.dryRun) {
        if (const std::optional<int> status =
                runResendOverLink(out, err, command.run.resendFrom, command.run.resendTo))
            return *status;
    }
    if (mode == ProgramCommand::Mode::Service) {
        if (!instance.claim(false) && !waitToTakeOver(instance))
            return 0;
    } else if (!beside && !instance.claim()) {
        err << QCoreApplication::translate("ProgramWithoutWindow",
                                           "Halvane Dashboard Uploader is already running for "
                                           "this user.")
            << Qt::endl;
        return 1;
    }
    try {
        DataService()->GetLocalDirectory();
    } catch (const Exception& error) {
        err << error.message() << Qt::endl;
        return 1;
    }
    // What the uploads did is kept after the program ends; the checks of a person at the
    // terminal are not uploads.
    if (!beside)
        keepLogInFile(*DataService());
    switch (mode) {
    case ProgramCommand::Mode::Service:
        return runServiceMode(instance);
    case ProgramCommand::Mode::Check:
        return runCheck(out);
    case ProgramCommand::Mode::Configure:
        return runConfigure(command.configure, out, err);
    default:
        return runOnce(out, command.run);
    }
}
