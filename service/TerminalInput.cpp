#include "TerminalInput.h"

#include "SecureWipe.h"

#include <unistd.h>

bool standardInputIsTerminal() {
    return ::isatty(STDIN_FILENO) == 1;
}

std::optional<QString> readStandardInputLine() {
    // One byte at a time: nothing past the line end is taken from a script's input.
    QByteArray bytes;
    char ch = 0;
    ssize_t got = 0;
    while ((got = ::read(STDIN_FILENO, &ch, 1)) == 1 && ch != '\n')
        bytes.append(ch);
    if (got <= 0 && bytes.isEmpty())
        return std::nullopt;
    if (bytes.endsWith('\r'))
        bytes.chop(1);
    QString line = QString::fromUtf8(bytes);
    wipeBytes(bytes);
    return line;
}

TerminalEchoOff::TerminalEchoOff() {
    if (::tcgetattr(STDIN_FILENO, &FSaved) != 0)
        return;
    termios quiet = FSaved;
    quiet.c_lflag &= ~tcflag_t(ECHO);
    FChanged = ::tcsetattr(STDIN_FILENO, TCSANOW, &quiet) == 0;
}

TerminalEchoOff::~TerminalEchoOff() {
    if (FChanged)
        ::tcsetattr(STDIN_FILENO, TCSANOW, &FSaved);
}
