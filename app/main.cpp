#include "UploaderApplication.h"
#include "mainHVNUpload.h"

#include <QScreen>

int main(int argc, char* argv[]) {
    UploaderApplication application(argc, argv);
    TformMain formMain;
    if (const QScreen* screen = formMain.screen())
        formMain.move(screen->availableGeometry().center() - formMain.rect().center());
    formMain.show();
    return application.exec();
}
