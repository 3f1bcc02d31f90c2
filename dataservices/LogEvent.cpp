/*
 * Links a thread's live scopes into a stack, so they must end in reverse order of their creation.
 */
#include "LogEvent.h"

namespace {

thread_local const LogEventScope* innermost = nullptr;

} // namespace

LogEventScope::LogEventScope(LogEvent event) : FEvent(std::move(event)), FOuter(innermost) {
    innermost = this;
}

LogEventScope::~LogEventScope() {
    innermost = FOuter;
}

const LogEvent* LogEventScope::current() {
    return innermost ? &innermost->FEvent : nullptr;
}
