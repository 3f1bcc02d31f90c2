/*
 * Shows messages and questions, either in boxes that wait for the user or in one shared box that
 * does not. The waiting functions fill a Request and pass it to show(), which shortens the texts
 * and then gives it to the handler, if one is set, or to a QMessageBox. showErrorWithoutWaiting()
 * does the shortening and the handler check itself, because show() would block until the box is
 * closed. With a handler set, no box opens on either path.
 */
#include "MessageBoxes.h"

#include "TextForPerson.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

namespace MessageBoxes {
namespace {

// A static inside the function is built on first use, so the handler can be set at any point of
// startup. Returning a reference lets setHandler() assign through it.
Handler& handler() {
    static Handler current;
    return current;
}

// A box without an owner opens over the window the user works in, else over the program's
// main window, rather than in the middle of the screen.
QWidget* ownerFor(QWidget* parent) {
    if (parent)
        return parent;
    // The modal window comes first, because it is the one taking input while it is open.
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // Dialogs, popups and tooltips are top-level widgets too; the window type leaves them out.
        if (window->isVisible() && window->windowType() == Qt::Window)
            return window;
    }
    return nullptr;
}

// Texts often carry what a server or another program answered: they are cut to a readable
// length and never read as markup.
Answer show(Request request, QWidget* parent) {
    // Shortened before the handler is asked, so that a handler gets the same texts a box would
    // show.
    request.text = textForPerson(request.text, MaxTextForPerson);
    request.details = textForPerson(request.details, MaxTextForPerson);
    if (handler())
        return handler()(request);
    QMessageBox box(ownerFor(parent));
    // showMessage() passes an empty title and so gets the program's display name.
    box.setWindowTitle(request.title.isEmpty() ? QApplication::applicationDisplayName()
                                               : request.title);
    box.setTextFormat(Qt::PlainText);
    box.setText(request.text);
    box.setDetailedText(request.details);
    switch (request.icon) {
    case Icon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case Icon::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case Icon::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    case Icon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    }
    if (request.yesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        // Pressing Enter answers Yes, in the warning questions too.
        box.setDefaultButton(QMessageBox::Yes);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    const int result = box.exec();
    if (!request.yesNo)
        return Answer::Ok;
    // Any result but Yes counts as No, including closing the box without choosing.
    return result == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

} // namespace

void setHandler(Handler replacement) {
    handler() = std::move(replacement);
}

void showError(const QString& text, QWidget* parent) {
    showError(text, QString(), parent);
}

void showError(const QString& text, const QString& details, QWidget* parent) {
    show({Icon::Error, QCoreApplication::translate("MessageBoxes", "Error"), text, false, details},
         parent);
}

void showWarning(const QString& text, QWidget* parent) {
    show({Icon::Warning, QCoreApplication::translate("MessageBoxes", "Warning"), text, false, {}},
         parent);
}

void showMessage(const QString& text, QWidget* parent) {
    show({Icon::Information, QString(), text, false, {}}, parent);
}

bool askYesNo(const QString& text, QWidget* parent) {
    // Only Answer::Yes gives true, so a handler that returns Ok to a question has declined it.
    return show({Icon::Question,
                 QCoreApplication::translate("MessageBoxes", "Confirm"),
                 text,
                 true,
                 {}},
                parent) == Answer::Yes;
}

bool askWarningYesNo(const QString& text, QWidget* parent) {
    return show({Icon::Warning,
                 QCoreApplication::translate("MessageBoxes", "Warning"),
                 text,
                 true,
                 {}},
                parent) == Answer::Yes;
}

void showErrorWithoutWaiting(const QString& text, QWidget* parent) {
    showErrorWithoutWaiting(text, QString(), parent);
}

void showErrorWithoutWaiting(const QString& text, const QString& details, QWidget* parent) {
    // The box deletes itself on closing, which sets this pointer to null; the next error then
    // builds a new box.
    static QPointer<QMessageBox> open;
    const QString shown = textForPerson(text, MaxTextForPerson);
    const QString shownDetails = textForPerson(details, MaxTextForPerson);
    if (handler()) {
        // The handler's answer is dropped, as nobody waits for one here.
        handler()({Icon::Error, QCoreApplication::translate("MessageBoxes", "Error"), shown, false,
                   shownDetails});
        return;
    }
    if (!open) {
        // Only the call that creates the box sets its parent. While it is open, a later error
        // replaces its texts and leaves the first caller's parent in place.
        open = new QMessageBox(parent);
        open->setAttribute(Qt::WA_DeleteOnClose);
        open->setWindowModality(Qt::NonModal);
        open->setWindowTitle(QCoreApplication::translate("MessageBoxes", "Error"));
        open->setIcon(QMessageBox::Critical);
        open->setStandardButtons(QMessageBox::Ok);
        open->setTextFormat(Qt::PlainText);
    }
    open->setText(shown);
    // An empty detail takes the Details button away again.
    open->setDetailedText(shownDetails);
    // Unlike exec(), show() returns at once, so the box must outlive this call; that is why it is
    // created with new.
    open->show();
}

} // namespace MessageBoxes
