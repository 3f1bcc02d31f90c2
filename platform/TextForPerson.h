#pragma once

#include <QString>

// Text that came from outside the program (an answer body, a datagram) before a person
// reads it in a box, the activity log or on standard error: an HTML page in it reduced to
// its text (readableText), then at most maxChars characters of it, followed by
// " … (N more characters)" when it was longer. A character pair that encodes one symbol is
// never split.
QString textForPerson(const QString& text, qsizetype maxChars);

// The text with every HTML page in it (an error page of a web server or proxy, from
// "<!DOCTYPE html" or "<html" on) reduced to what a browser would show of it: no scripts,
// styles or tags, the common entities decoded and its white space collapsed. Other text,
// including a lone tag such as "<b>", is left as it is.
QString readableText(const QString& text);

// The length every log line and message box is cut to.
inline constexpr qsizetype MaxTextForPerson = 2000;
