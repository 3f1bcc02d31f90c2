#include "ProgramStart.h"

#include "DataServiceMain.h"
#include "Exception.h"
#include "MessageBoxes.h"
#include "SingleInstance.h"
#include "StandardErrorLog.h"
#include "mainHVNUpload.h"

#include <QApplication>
#include <QScreen>

int runWindowProgram() {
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
    QObject::connect(&instance, &SingleInstance::activationRequested, &formMain, [&formMain] {
        formMain.showNormal();
        formMain.raise();
        formMain.activateWindow();
    });
    if (const QScreen* screen = formMain.screen())
        formMain.move(screen->availableGeometry().center() - formMain.rect().center());
    formMain.show();
    return QApplication::exec();
}
