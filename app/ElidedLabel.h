#pragma once

#include <QLabel>

// A one-line label that never asks for more width than it gets: a text that does not fit
// is cut with an ellipsis and shown whole as the label's tooltip.
class ElidedLabel : public QLabel {
    Q_OBJECT

public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    void setFullText(const QString& text);
    const QString& fullText() const { return FFullText; }

    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showFittingText();

    QString FFullText;
};
