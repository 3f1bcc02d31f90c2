#pragma once

#include <QLabel>

// A label that never asks for more width than it gets: its text wraps at word boundaries
// into at most maximumLines() lines, a text that does not fit them is cut with an ellipsis,
// and a cut text is shown whole as the label's tooltip. A group in brackets, such as
// "(3 of 60 days)", is kept on one line. Until it is shown the label holds its whole text.
class ElidedLabel : public QLabel {
    Q_OBJECT

public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    void setFullText(const QString& text);
    const QString& fullText() const { return FFullText; }
    void setMaximumLines(int lines);
    int maximumLines() const { return FMaximumLines; }

    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void showFittingText();

    QString FFullText;
    int FMaximumLines = 1;
};
