#pragma once

class QTextStream;

// One upload cycle without a window: connects to the point-of-sale server, uploads what is
// pending with every log line on standard error, and writes a summary of the days uploaded
// to `out`. SIGTERM or SIGINT end the cycle at its next pause. Returns the exit status: 0
// when the cycle succeeded, else 1.
int runOnce(QTextStream& out);
