#include "ElidedLabel.h"

#include <QTextLayout>

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent) {
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
}

void ElidedLabel::setFullText(const QString& text) {
    FFullText = text;
    showFittingText();
}

void ElidedLabel::setMaximumLines(int lines) {
    FMaximumLines = std::max(1, lines);
    showFittingText();
}

QSize ElidedLabel::minimumSizeHint() const {
    return {0, fontMetrics().height() + fontMetrics().lineSpacing() * (FMaximumLines - 1)};
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    showFittingText();
}

void ElidedLabel::showEvent(QShowEvent* event) {
    QLabel::showEvent(event);
    showFittingText();
}

namespace {

// The text with the spaces inside brackets made non-breaking, so that no line breaks there;
// it keeps the length of the text, so positions in it are positions in the text.
QString withBracketsKeptTogether(const QString& text) {
    QString kept = text;
    int depth = 0;
    for (QChar& c : kept) {
        if (c == u'(')
            ++depth;
        else if (c == u')')
            depth = std::max(0, depth - 1);
        else if (depth > 0 && c == u' ')
            c = QChar(QChar::Nbsp);
    }
    return kept;
}

} // namespace

void ElidedLabel::showFittingText() {
    // Hidden, the label has no width of its own yet: it holds the whole text.
    if (!isVisible()) {
        setText(FFullText);
        setToolTip(QString());
        return;
    }
    const int width = std::max(1, contentsRect().width());
    QStringList lines;
    bool cut = false;
    QTextLayout layout(withBracketsKeptTogether(FFullText), font());
    QTextOption wrapping;
    wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(wrapping);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (lines.size() + 1 == FMaximumLines) {
            // The last line that may be shown takes the rest of the text, cut to fit.
            const QString rest = FFullText.mid(line.textStart());
            const QString shown = fontMetrics().elidedText(rest, Qt::ElideRight, width);
            cut = shown != rest;
            lines << shown;
            break;
        }
        lines << FFullText.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    setText(lines.join(u'\n'));
    setToolTip(cut ? FFullText : QString());
}
