/*
 * Adds up wall time and entry counts per kind of work in atomics shared by all threads. Each
 * thread chains its open meters through FInnermost: opening one charges the outer meter up to that
 * moment, closing it restarts the outer clock. Meters must therefore end on their own thread, in
 * reverse order of creation.
 */
#include "WorkMeter.h"

#include <chrono>

namespace {

std::array<std::atomic<qint64>, WorkKindCount> FNanoseconds{};
std::array<std::atomic<qint64>, WorkKindCount> FEntries{};
thread_local WorkMeter* FInnermost = nullptr;

qint64 nowNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

WorkTotals WorkTotals::operator-(const WorkTotals& earlier) const {
    WorkTotals difference;
    for (size_t k = 0; k < WorkKindCount; ++k) {
        difference.Nanoseconds[k] = Nanoseconds[k] - earlier.Nanoseconds[k];
        difference.Entries[k] = Entries[k] - earlier.Entries[k];
    }
    return difference;
}

WorkMeter::WorkMeter(WorkKind kind) : FKind(kind), FOuter(FInnermost), FStarted(nowNanoseconds()) {
    if (FOuter)
        FOuter->charge(FStarted);
    FInnermost = this;
    FEntries[static_cast<size_t>(kind)].fetch_add(1, std::memory_order_relaxed);
}

WorkMeter::~WorkMeter() {
    const qint64 now = nowNanoseconds();
    charge(now);
    FInnermost = FOuter;
    // With an outer scope from 0 to 100 and an inner one from 30 to 50, the outer is charged 30 +
    // 50 and the inner 20.
    if (FOuter)
        FOuter->FStarted = now;
}

void WorkMeter::charge(qint64 now) {
    FNanoseconds[static_cast<size_t>(FKind)].fetch_add(now - FStarted, std::memory_order_relaxed);
    FStarted = now;
}

// While other threads work, the figures are read one by one and are not a single snapshot.
WorkTotals WorkMeter::totals() {
    WorkTotals totals;
    for (size_t k = 0; k < WorkKindCount; ++k) {
        totals.Nanoseconds[k] = FNanoseconds[k].load(std::memory_order_relaxed);
        totals.Entries[k] = FEntries[k].load(std::memory_order_relaxed);
    }
    return totals;
}
