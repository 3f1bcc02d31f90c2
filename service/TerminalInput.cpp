#include "TerminalInput.h"

#include "SecureWipe.h"

#include <csignal>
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

namespace {

// What a signal that ends the program while the echo is off puts back first.
termios gSavedTerminal{};
struct sigaction gFormerInterrupt {};
struct sigaction gFormerTerminate {};

// Ctrl+C or SIGTERM at the password's question: the terminal echoes again, then the signal
// ends the program as it would have.
void restoreEchoAndEnd(int signalNumber) {
    ::tcsetattr(STDIN_FILENO, TCSANOW, &gSavedTerminal);
    [[maybe_unused]] const ssize_t written = ::write(STDOUT_FILENO, "\n", 1);
    ::signal(signalNumber, SIG_DFL);
    ::raise(signalNumber);
}

} // namespace

TerminalEchoOff::TerminalEchoOff() {
    if (::tcgetattr(STDIN_FILENO, &FSaved) != 0)
        return;
    gSavedTerminal = FSaved;
    struct sigaction restore {};
    restore.sa_handler = restoreEchoAndEnd;
    sigemptyset(&restore.sa_mask);
    ::sigaction(SIGINT, &restore, &gFormerInterrupt);
    ::sigaction(SIGTERM, &restore, &gFormerTerminate);
    FSignalsTaken = true;
    termios quiet = FSaved;
    quiet.c_lflag &= ~tcflag_t(ECHO);
    FChanged = ::tcsetattr(STDIN_FILENO, TCSANOW, &quiet) == 0;
}

TerminalEchoOff::~TerminalEchoOff() {
    if (FChanged)
        ::tcsetattr(STDIN_FILENO, TCSANOW, &FSaved);
    if (FSignalsTaken) {
        ::sigaction(SIGINT, &gFormerInterrupt, nullptr);
        ::sigaction(SIGTERM, &gFormerTerminate, nullptr);
    }
}
