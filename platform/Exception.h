#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// The program's base exception type: every error it raises carries a message text
// that can be shown to the user as it stands, naming what was attempted and what went wrong
// in technical terms; where the raiser knows more, also the cause in a person's words
// (CauseText).
class Exception : public std::exception {
public:
    explicit Exception(const QString& sMessage, const QString& sCause = QString());

    const QString& message() const noexcept { return FMessage; }
    const char* what() const noexcept override { return FUtf8.constData(); }
    // Why it failed in a person's words, for the line after a headline; the message when
    // the raiser gave no such sentence.
    const QString& cause() const noexcept { return FCause.isEmpty() ? FMessage : FCause; }

private:
    QString FMessage;
    QString FCause;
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
