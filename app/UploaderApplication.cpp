/*
 * Gives Qt and the desktop the program's names and icon, and wraps event delivery so that an
 * exception from a handler ends in an error box.
 */
#include "UploaderApplication.h"

#include "Exception.h"
#include "MessageBoxes.h"
#include "ProductArt.h"

UploaderApplication::UploaderApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("HVNDashboard"));
    setApplicationDisplayName(QStringLiteral("Halvane Dashboard Uploader"));
    setDesktopFileName(QStringLiteral("halvane-dashboard-uploader"));
    setWindowIcon(productIcon());
}

bool UploaderApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const Exception& error) {
        // Why in a person's words; the technical message behind Details when it says more.
        MessageBoxes::showError(error.cause(),
                                error.cause() == error.message() ? QString() : error.message());
    } catch (const std::exception& error) {
        MessageBoxes::showError(QString::fromUtf8(error.what()));
    }
    // Reached only after a caught exception: the handler did not finish, so the event is reported
    // as not handled.
    return false;
}
