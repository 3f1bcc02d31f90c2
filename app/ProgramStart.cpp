#include "ProgramStart.h"

#include "Autostart.h"
#include "DataServiceMain.h"
#include "EngineStatus.h"
#include "Exception.h"
#include "MessageBoxes.h"
#include "SingleInstance.h"
#include "StandardErrorLog.h"
#include "mainHVNUpload.h"

#include <QApplication>
#include <QFile>
#include <QScreen>

namespace {

// An entry written by an earlier version started the window alone; it is brought up to date
// so that the session's start starts the uploads too.
void refreshAutostartEntry() {
    if (!DataService()->AutoStart())
        return;
    QFile entry(autostartEntryPath());
    const QByteArray wanted = autostartEntryText(QCoreApplication::applicationFilePath()).toUtf8();
    if (entry.open(QIODevice::ReadOnly) && entry.readAll() != wanted)
        writeAutostartEntry(QCoreApplication::applicationFilePath());
}

} // namespace

int runWindowProgram(bool sessionStart) {
    SingleInstance instance;
    if (!instance.claim())
        return 0;
    try {
        DataService()->GetLocalDirectory();
    } catch (const Exception& error) {
        MessageBoxes::showError(error.message());
        return 1;
    }
    keepLogInFile(*DataService());
    TformMain formMain;
    instance.setStatusProvider(
        [&formMain] { return engineStatusReport(formMain.engine(), QStringLiteral("window")); });
    QObject::connect(&instance, &SingleInstance::activationRequested, &formMain, [&formMain] {
        formMain.showNormal();
        formMain.raise();
        formMain.activateWindow();
    });
    if (const QScreen* screen = formMain.screen())
        formMain.move(screen->availableGeometry().center() - formMain.rect().center());
    formMain.show();
    if (sessionStart)
        formMain.engine().StartCountdown();
    refreshAutostartEntry();
    return QApplication::exec();
}
