#pragma once

class QTextStream;
struct UploadRunOptions;

// One upload cycle without a window: connects to the point-of-sale server, uploads what is
// pending (or sends the days of --resend again) with every log line on standard error, and
// writes a summary of the days uploaded to `out`; a dry run writes each request it would
// send to `out` or its folder instead. SIGTERM or SIGINT end the cycle at its next pause.
// Returns the exit status: 0 when the cycle succeeded, else 1.
int runOnce(QTextStream& out, const UploadRunOptions& options);
