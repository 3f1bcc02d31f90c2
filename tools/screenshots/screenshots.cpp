// Saves a picture of each window of the program into a folder, so a person can check
// how they look on a real display (scripts/screenshots runs it under Xvfb).
#include "About.h"
#include "DataServiceMain.h"
#include "FindServer.h"
#include "Settings.h"
#include "UploaderApplication.h"
#include "mainHVNUpload.h"

#include <QDir>
#include <QTimer>
#include <cstdio>

namespace {

void save(QWidget& window, const QString& folder, const QString& name) {
    window.show();
    window.raise();
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    const QString path = folder + QLatin1Char('/') + name;
    if (!window.grab().save(path))
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
    else
        std::printf("%s\n", qPrintable(path));
    window.hide();
}

} // namespace

int main(int argc, char* argv[]) {
    UploaderApplication application(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(folder);

    ThvnDataServices* data = DataService();
    data->setCompanyCode(QStringLiteral("HALV01"));
    data->setStoreCode(QStringLiteral("MAIN"));
    data->setUploadPassword(QStringLiteral("sample-password"));
    data->setCompanyName(QStringLiteral("Halvane Demo Foods"));
    data->setStoreName(QStringLiteral("Main Street Kitchen"));
    data->setStartHour(4);
    data->setDelayStart(true);
    data->setDelaySeconds(10);
    data->SaveLocalSettings();

    {
        TformMain window;
        window.CancelAutoStart();
        for (const char* line : {"Server started", "Uploaded hourly sales data (16) for 12-13-2026",
                                 "Uploaded category sales data (12) for 12-13-2026",
                                 "Uploaded labor costs data (18) for 12-13-2026",
                                 "Uploaded hourly sales data (16) for 12-14-2026"})
            data->AddToLog(QString::fromLatin1(line), false);
        window.setStatus(QStringLiteral("Server is running"));
        save(window, folder, QStringLiteral("main-window.png"));
    }
    {
        TFormSettings dialog;
        dialog.LoadFromSettings();
        save(dialog, folder, QStringLiteral("settings.png"));
    }
    {
        TformAbout box;
        box.PrepareAboutBox(data->ServerProductName(), data->ServerVersion());
        save(box, folder, QStringLiteral("about.png"));
    }
    {
        // Two servers answer; the list page asks the user to choose. Nothing is sent.
        TformFindDatabaseServer dialog;
        dialog.UDPListenUDPRead("dbsFoundD:SHOP-OFFICE`22007~22008#4.42 Build 1",
                                QStringLiteral("10.213.0.11"));
        dialog.UDPListenUDPRead("dbsFoundD:SHOP-TILL2`22007~22008#4.42 Build 1",
                                QStringLiteral("10.213.0.12"));
        dialog.EvaluateResponses();
        save(dialog, folder, QStringLiteral("discovery-list.png"));
    }
    return 0;
}
