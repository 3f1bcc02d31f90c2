#pragma once

#include <optional>

class QDate;
class QTextStream;

// --status --json: the running uploader's state as one JSON object (see docs/engine-link.md
// for its keys), read over the link. Exit status as --status: 0 running and healthy, 1
// running with a problem (or a running uploader that does not answer, or that this program
// cannot read), 3 not running.
int runStatusJson(QTextStream& out, QTextStream& err);

// --upload-now: the running uploader starts a cycle now, as the tray's "Upload now". Exit
// status 0 started, 1 refused (a cycle runs, the uploads are stopped, or the running
// uploader does not answer), 3 none runs.
int runUploadNow(QTextStream& out, QTextStream& err);

// --resend while an uploader runs for the user: hands it the days, waits for them to be sent
// (after the cycle that runs, if one does) and says how it went. Exit status 0 sent, 1 refused
// or failed, 4 the uploader does not answer; nullopt when none runs (the days are sent here).
std::optional<int> runResendOverLink(QTextStream& out, QTextStream& err, const QDate& from,
                                     const QDate& to);
