/*
 * Makes outside text fit to read: readableText reduces an HTML page to its words, then
 * textForPerson cuts the result, so the limit counts visible characters and not markup.
 */
#include "TextForPerson.h"

#include <QCoreApplication>
#include <QRegularExpression>

QString readableText(const QString& text) {
    // Most texts hold no markup at all: nothing to look for.
    if (!text.contains(QLatin1Char('<')))
        return text;
    static const QRegularExpression pageStart(QStringLiteral("<!doctype\\s+html|<html[\\s>]"),
                                              QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch start = pageStart.match(text);
    if (!start.hasMatch())
        return text;
    // Scripts, styles and the head go together with their contents, before the bare tags are
    // removed; otherwise their contents would remain as text.
    static const QRegularExpression hidden(
        QStringLiteral("<(script|style|head)\\b.*?</\\1\\s*>|<!--.*?-->|<!doctype[^>]*>"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    QString page = text.mid(start.capturedStart());
    page.remove(hidden);
    page.replace(tag, QStringLiteral(" "));
    // "&amp;" comes last, so "&amp;lt;" ends as "&lt;" and is not decoded twice.
    static const std::pair<const char*, const char*> entities[] = {
        {"&nbsp;", " "},  {"&lt;", "<"},  {"&gt;", ">"},
        {"&quot;", "\""}, {"&#39;", "'"}, {"&amp;", "&"}};
    for (const auto& [entity, character] : entities)
        page.replace(QLatin1String(entity), QLatin1String(character), Qt::CaseInsensitive);
    return text.left(start.capturedStart()) + page.simplified();
}

QString textForPerson(const QString& source, qsizetype maxChars) {
    const QString text = readableText(source);
    if (text.size() <= maxChars)
        return text;
    qsizetype kept = qMax<qsizetype>(maxChars, 0);
    // With maxChars 10 and a pair at indexes 9 and 10, 9 are kept and the whole pair counts among
    // the rest.
    if (kept > 0 && text.at(kept - 1).isHighSurrogate() && text.at(kept).isLowSurrogate())
        --kept;
    return text.left(kept) + u' ' +
           QCoreApplication::translate("TextForPerson", "… (%1 more characters)")
               .arg(text.size() - kept);
}
