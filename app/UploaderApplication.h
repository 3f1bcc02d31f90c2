#pragma once

#include <QApplication>

// The application object with the program's default error handling: an exception that
// escapes an event handler is shown in a message box and the program goes on.
class UploaderApplication : public QApplication {
public:
    UploaderApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};
