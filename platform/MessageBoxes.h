#pragma once

#include <QString>
#include <functional>

class QWidget;

// Every modal message box of the program goes through here, so that tests can answer
// them without a person at the screen.
namespace MessageBoxes {

enum class Icon { Information, Warning, Error, Question };
enum class Answer { Ok, Yes, No };

struct Request {
    Icon icon = Icon::Information;
    QString title;
    QString text;
    bool yesNo = false; // Yes and No buttons instead of a single OK
    // The technical detail (an address, an HTTP status, an answer), behind the box's Details
    // button; none when empty.
    QString details;
};

using Handler = std::function<Answer(const Request&)>;

// Replaces the real message boxes; an empty handler puts them back.
void setHandler(Handler handler);

void showError(const QString& text, QWidget* parent = nullptr);
void showError(const QString& text, const QString& details, QWidget* parent = nullptr);
void showWarning(const QString& text, QWidget* parent = nullptr);
void showMessage(const QString& text, QWidget* parent = nullptr);
bool askYesNo(const QString& text, QWidget* parent = nullptr);
// A warning with Yes and No buttons; true for Yes.
bool askWarningYesNo(const QString& text, QWidget* parent = nullptr);
// An error box that does not wait: the caller goes on while it is open. At most one such
// box is open at a time; a new text replaces the text of the open one. The text is shown as
// plain text, never read as markup.
void showErrorWithoutWaiting(const QString& text, QWidget* parent = nullptr);
void showErrorWithoutWaiting(const QString& text, const QString& details,
                             QWidget* parent = nullptr);

} // namespace MessageBoxes
