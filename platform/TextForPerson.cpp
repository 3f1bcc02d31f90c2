#include "TextForPerson.h"

QString textForPerson(const QString& text, qsizetype maxChars) {
    if (text.size() <= maxChars)
        return text;
    qsizetype kept = qMax<qsizetype>(maxChars, 0);
    if (kept > 0 && text.at(kept - 1).isHighSurrogate() && text.at(kept).isLowSurrogate())
        --kept;
    return text.left(kept) + QStringLiteral(" \u2026 (%1 more characters)").arg(text.size() - kept);
}
