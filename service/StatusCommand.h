#pragma once

#include <QString>

class QTextStream;

// --status: whether the user's uploads run, where (window or service, and its process), the
// state and status line, the last business day uploaded and when, the next cycle and the
// last problem. Exit status 0 running and healthy, 1 running with a problem, 3 not running,
// 4 an uploader runs (it holds the lock) but does not answer.
int runStatus(QTextStream& out);

// Where an uploader runs, as the link names it ("window", "service"), in a person's words.
QString uploaderPlaceText(const QString& where);
