#pragma once

#include <QString>
#include <optional>
#include <termios.h>

// Lines read from standard input for --configure: answers typed on a terminal, or the
// password a script gives on one line.

// True when standard input is a terminal.
bool standardInputIsTerminal();

// The next line of standard input without its line end (a carriage return before it
// included); nothing at the end of input. The bytes read are wiped once they are text.
std::optional<QString> readStandardInputLine();

// While it lives, the terminal on standard input does not show what is typed (for a
// password); nothing happens when standard input is not a terminal. Made before the
// question is shown, so that no answer typed after the question is echoed. SIGINT (Ctrl+C)
// and SIGTERM meanwhile give the terminal its echo back before they end the program.
class TerminalEchoOff {
public:
    TerminalEchoOff();
    ~TerminalEchoOff();
    TerminalEchoOff(const TerminalEchoOff&) = delete;
    TerminalEchoOff& operator=(const TerminalEchoOff&) = delete;

private:
    termios FSaved{};
    bool FChanged = false;
    bool FSignalsTaken = false;
};
