#pragma once

#include <QString>

class QWidget;

// The one way the program shows modal message boxes. The default shows QMessageBox;
// tests install their own to read the texts and give the answers.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;

    // A plain box with an OK button.
    virtual void showMessage(QWidget* parent, const QString& sText);
    // A warning box with an OK button.
    virtual void showWarning(QWidget* parent, const QString& sText);
    // An error box with an OK button.
    virtual void showError(QWidget* parent, const QString& sText);
    // A warning box with Yes and No; true for Yes.
    virtual bool askYesNo(QWidget* parent, const QString& sText);

    // The installed boxes (the default ones when none is installed).
    static MessageBoxes& current();
    // Installs boxes (not owned); nullptr brings the default back.
    static void install(MessageBoxes* boxes);
};
