#pragma once

#include <QString>

// Text that came from outside the program (an answer body, a datagram) before a person
// reads it in a box, the activity log or on standard error: at most maxChars characters of
// it, followed by " … (N more characters)" when it was longer. A character pair that
// encodes one symbol is never split.
QString textForPerson(const QString& text, qsizetype maxChars);

// The length every log line and message box is cut to.
inline constexpr qsizetype MaxTextForPerson = 2000;
