#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// The program's base exception type: every error it raises carries a message text
// that can be shown to the user as it stands.
class Exception : public std::exception {
public:
    explicit Exception(const QString& sMessage);

    const QString& message() const noexcept { return FMessage; }
    const char* what() const noexcept override { return FUtf8.constData(); }

private:
    QString FMessage;
    QByteArray FUtf8;
};

// A text that does not read as the number, date or time it should be.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// A value of one kind read or written as another (a string where a number belongs).
class EInvalidCast : public Exception {
public:
    using Exception::Exception;
};

// A dataset used in a way its state does not allow (closed, not in edit mode).
class EDatabaseError : public Exception {
public:
    using Exception::Exception;
};

// An operating-system call that failed, with its error code and system message.
class EOSError : public Exception {
public:
    using Exception::Exception;
};
