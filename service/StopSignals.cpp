/*
 * Turns process signals into Qt signals by way of a pipe. The handler runs at any moment, where
 * hardly any function may be called, so it writes the signal's number as one byte. The notifier
 * then wakes the event loop, which reads the bytes and emits the matching signal in ordinary code.
 * The pipe and the choice of signals are global, because a handler is given nothing but the
 * number; this is why one object at a time may exist.
 */
#include "StopSignals.h"

#include "Exception.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <array>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

int gPipe[2] = {-1, -1};

constexpr std::array StopSignalNumbers{SIGTERM, SIGINT};
// Signals whose default action ends the process without a word, and that a service manager
// or a person may send by mistake.
constexpr std::array EndingSignalNumbers{SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGIO, SIGPWR};

// write() may be called in a signal handler, and errno is put back because the interrupted code
// may be about to read it. When the pipe is full the byte is dropped.
void onSignal(int signalNumber) {
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(gPipe[1], &byte, 1);
    errno = savedErrno;
}

void setHandler(int signalNumber, void (*handler)(int)) {
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls that can be restarted go on instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(signalNumber, &action, nullptr);
}

template <typename Numbers> bool contains(const Numbers& numbers, int signalNumber) {
    return std::find(numbers.begin(), numbers.end(), signalNumber) != numbers.end();
}

// Kept for the destructor, which must reset the same signals that the constructor took.
bool gServiceSignals = false;

void setHandlers(void (*handler)(int)) {
    for (const int number : StopSignalNumbers)
        setHandler(number, handler);
    if (!gServiceSignals)
        return;
    setHandler(SIGHUP, handler);
    for (const int number : EndingSignalNumbers)
        setHandler(number, handler);
}

} // namespace

StopSignals::StopSignals(QObject* parent, bool serviceSignals) : QObject(parent) {
    // Without O_NONBLOCK a full pipe would block the handler, and the reading loop would wait
    // after the last byte. O_CLOEXEC keeps the pipe out of programs started from here.
    if (::pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        throw Exception(
            QCoreApplication::translate("StopSignals", "Unable to watch for stop signals."));
    FNotifier = new QSocketNotifier(gPipe[0], QSocketNotifier::Read, this);
    connect(FNotifier, &QSocketNotifier::activated, this, [this] {
        unsigned char byte = 0;
        while (::read(gPipe[0], &byte, 1) == 1) {
            const int number = byte;
            if (contains(StopSignalNumbers, number))
                emit stopRequested(number);
            else if (number == SIGHUP)
                emit reloadRequested(number);
            else
                emit endingSignal(number);
        }
    });
    // Set first, since setHandlers() reads it.
    gServiceSignals = serviceSignals;
    setHandlers(onSignal);
}

StopSignals::~StopSignals() {
    // The order matters: first no handler writes any more, then the notifier goes while its
    // descriptor is still open, and last the pipe is closed.
    setHandlers(SIG_DFL);
    delete FNotifier;
    ::close(gPipe[0]);
    ::close(gPipe[1]);
    gPipe[0] = gPipe[1] = -1;
}

QString StopSignals::signalName(int signalNumber) {
    // Gives the name without its prefix ("TERM" for SIGTERM), or null for a number it does not
    // know.
    const char* abbreviation = sigabbrev_np(signalNumber);
    return abbreviation ? QStringLiteral("SIG") + QString::fromLatin1(abbreviation)
                        : QCoreApplication::translate("StopSignals", "signal %1").arg(signalNumber);
}
