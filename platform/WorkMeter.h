#pragma once

#include <QtGlobal>
#include <array>
#include <atomic>

// The kinds of work the benchmarks break an upload cycle's time into.
enum class WorkKind { SQL, HTTPWait, JSON, StagingTables, Painting };
inline constexpr int WorkKindCount = 5;

// What the process has spent on each kind of work so far: wall time and how often it was
// entered (for SQL: statements sent to the server; for HTTP: requests).
struct WorkTotals {
    std::array<qint64, WorkKindCount> Nanoseconds{};
    std::array<qint64, WorkKindCount> Entries{};

    qint64 nanoseconds(WorkKind kind) const { return Nanoseconds[static_cast<size_t>(kind)]; }
    qint64 entries(WorkKind kind) const { return Entries[static_cast<size_t>(kind)]; }
    WorkTotals operator-(const WorkTotals& earlier) const;
};

// Charges the wall time of its scope to one kind of work. Scopes nest exclusively: while an
// inner scope runs (a paint inside an HTTP wait, say), the outer one's clock stands still,
// so the kinds never count the same moment twice. Cheap enough for every statement.
class WorkMeter {
public:
    explicit WorkMeter(WorkKind kind);
    ~WorkMeter();
    WorkMeter(const WorkMeter&) = delete;
    WorkMeter& operator=(const WorkMeter&) = delete;

    static WorkTotals totals();

private:
    void charge(qint64 now);

    WorkKind FKind;
    WorkMeter* FOuter;
    qint64 FStarted;
};
