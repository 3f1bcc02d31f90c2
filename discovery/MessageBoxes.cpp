/*
 * Shows modal QMessageBox dialogs titled with the application's name; current() picks the object
 * that does so, the one given to install() or else a file-wide default.
 */
#include "MessageBoxes.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace {

MessageBoxes gDefaultBoxes;
MessageBoxes* gInstalled = nullptr;

QString title() {
    return QCoreApplication::applicationName();
}

} // namespace

void MessageBoxes::showMessage(QWidget* parent, const QString& sText) {
    QMessageBox box(QMessageBox::NoIcon, title(), sText, QMessageBox::Ok, parent);
    box.exec();
}

void MessageBoxes::showWarning(QWidget* parent, const QString& sText) {
    QMessageBox::warning(parent, title(), sText, QMessageBox::Ok);
}

void MessageBoxes::showError(QWidget* parent, const QString& sText) {
    QMessageBox::critical(parent, title(), sText, QMessageBox::Ok);
}

// Closing the box without an answer counts as No, since the result is true for the Yes button
// alone.
bool MessageBoxes::askYesNo(QWidget* parent, const QString& sText) {
    return QMessageBox::warning(parent, title(), sText, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

MessageBoxes& MessageBoxes::current() {
    return gInstalled ? *gInstalled : gDefaultBoxes;
}

// boxes must outlive its installation, as current() dereferences the bare pointer.
void MessageBoxes::install(MessageBoxes* boxes) {
    gInstalled = boxes;
}
