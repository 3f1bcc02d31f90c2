/*
 * Runs WindowGuide::uploadsLine over a table of engine states, times and problem texts and
 * compares the resulting sentence word for word. The cases share one fixed current time, passed in
 * as an argument, so the outcome does not depend on the day the test runs.
 */
#include "WindowGuide.h"

#include <gtest/gtest.h>

namespace {

using State = EngineControl::State;

struct UploadsCase {
    const char* name;
    State state;
    QDateTime lastUpload;
    QDate lastDay;
    QDateTime next;
    QString problem;
    QString expected;
};

// A time on this date is expected alone ("4:03 AM"); one on another date is expected with its date
// in front ("12-17-2026 10:15 PM").
const QDateTime Now(QDate(2026, 12, 18), QTime(9, 30));
// Times are joined by no-break spaces ("\u00A0" below).

TEST(WindowGuide, uploadsLineTellsWhatHappenedAndWhatComesNext) {
    const QDateTime lastUpload(QDate(2026, 12, 18), QTime(4, 3));
    const QDateTime yesterday(QDate(2026, 12, 17), QTime(22, 15));
    const QDateTime next(QDate(2026, 12, 18), QTime(4, 33));
    const QDateTime tomorrow(QDate(2026, 12, 19), QTime(0, 5));
    const QDate day(2026, 12, 17);
    // The retry case expects this text without its leading "Cause: ", while the connect case's
    // text, which has no such prefix, must come through unchanged.
    const QString cause = QStringLiteral("Cause: The dashboard service at 127.0.0.1:1 refused "
                                         "the connection.");
    // {} gives a null date or time, whose part of the sentence is left out.
    const UploadsCase cases[] = {
        {"nothing known", State::Stopped, {}, {}, {}, {}, QString()},
        {"first cycle armed", State::Running, {}, {}, next, {}, "Next upload 4:33\u00A0AM."},
        {"after an upload",
         State::Running,
         lastUpload,
         day,
         next,
         {},
         "Last upload 4:03\u00A0AM, up to business day 12-17-2026. Next upload 4:33\u00A0AM."},
        {"dates outside today",
         State::Running,
         yesterday,
         day,
         tomorrow,
         {},
         "Last upload 12-17-2026\u00A010:15\u00A0PM, up to business day 12-17-2026. Next upload "
         "12-19-2026\u00A012:05\u00A0AM."},
        {"no day uploaded", State::Stopped, lastUpload, {}, {}, {}, "Last upload 4:03\u00A0AM."},
        {"processing: no next",
         State::Processing,
         lastUpload,
         day,
         next,
         {},
         "Last upload 4:03\u00A0AM, up to business day 12-17-2026."},
        {"retry: the cause first", State::RetryPending, lastUpload, day, next, cause,
         "The dashboard service at 127.0.0.1:1 refused the connection. Last upload 4:03\u00A0AM, "
         "up "
         "to business day 12-17-2026. Next try 4:33\u00A0AM."},
        {"connect retry without a cycle",
         State::ConnectRetryPending,
         {},
         {},
         {},
         "Cannot connect to the database server: timed out",
         "Cannot connect to the database server: timed out"},
        {"a problem that is over is not told", State::Running, lastUpload, day, next, cause,
         "Last upload 4:03\u00A0AM, up to business day 12-17-2026. Next upload 4:33\u00A0AM."},
    };
    for (const UploadsCase& c : cases) {
        // EXPECT_EQ lets the loop go on after a mismatch, so the streamed name is what tells the
        // rows apart.
        EXPECT_EQ(
            WindowGuide::uploadsLine(c.state, c.lastUpload, c.lastDay, c.next, c.problem, Now),
            c.expected)
            << c.name;
    }
}

} // namespace
