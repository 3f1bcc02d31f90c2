#pragma once

#include <QByteArray>
#include <QList>

class LogSink;
class UploadEngine;

// The structured journal: when standard error is the journal's stream (JOURNAL_STREAM names
// its device and inode), each log line goes to the journal as an entry of its own through
// sd_journal_sendv, with its priority, a MESSAGE_ID for each kind of event (LogEvent) and
// the event's fields (BUSINESS_DAY, PROBLEM_KIND, ...), so that `journalctl
// MESSAGE_ID=...` finds them. The IDs are listed in the manual page and never change.
namespace JournalLog {

// Whether standard error is the journal's stream.
bool standardErrorIsJournal();

// Every line `log` takes from now on goes to the journal.
void sendLog(LogSink& log);

// Each business day `engine` uploads, and the end of each of its cycles, go to the journal as
// entries of their own: the day (BUSINESS_DAY); a cycle that succeeded (with the last
// business day uploaded and the days behind) or failed (with the problem and its kind).
void sendUploads(UploadEngine& engine);

// The MESSAGE_ID of each kind of event, as 32 hexadecimal digits.
QByteArray messageId(int logEventKind);

} // namespace JournalLog
