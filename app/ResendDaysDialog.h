#pragma once

#include "ResendRange.h"

#include <QDate>
#include <QDialog>
#include <optional>
#include <utility>

class QDateEdit;
class QLabel;
class QPushButton;

// "Upload days again…": the first and the last day to send to the dashboard again, from the
// last seven days at first, each end kept within what can be sent and on its side of the
// other. The rules are ResendRange's; the dialog only shows them.
class ResendDaysDialog : public QDialog {
    Q_OBJECT

public:
    using Days = std::pair<QDate, QDate>;

    // `today` is the last day that can be chosen.
    explicit ResendDaysDialog(const QDate& today, QWidget* parent = nullptr);

    // The days chosen; what is wrong with them disables Upload.
    Days days() const;

    // Runs the dialog modally; the days chosen, or nothing when it was cancelled.
    static std::optional<Days> ask(QWidget* parent = nullptr);

    QDateEdit* edFrom = nullptr;
    QDateEdit* edTo = nullptr;
    QLabel* labProblem = nullptr;
    QPushButton* btnUpload = nullptr;

private:
    void followDays();

    ResendRange FRange;
};
