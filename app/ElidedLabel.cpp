/*
 * Fits a text into a limited number of lines by breaking it into lines itself and handing QLabel
 * the finished result. The full text is kept apart, because the label's own text may be cut; each
 * change of text, line limit or size computes the shown text anew from it.
 */
#include "ElidedLabel.h"

#include <QTextLayout>

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent) {
    // Ignored makes the layout disregard the text's width, so a long text cannot widen the window.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
}

void ElidedLabel::setFullText(const QString& text) {
    FFullText = text;
    showFittingText();
}

void ElidedLabel::setMaximumLines(int lines) {
    // At least 1, since showFittingText would never meet a limit of 0 and would cut nothing.
    FMaximumLines = std::max(1, lines);
    showFittingText();
}

QSize ElidedLabel::minimumSizeHint() const {
    return {0, fontMetrics().lineSpacing() * FMaximumLines};
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    showFittingText();
}

void ElidedLabel::showFittingText() {
    const int width = std::max(1, contentsRect().width());
    QStringList lines;
    bool cut = false;
    QTextLayout layout(FFullText, font());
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
