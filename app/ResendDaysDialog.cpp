/*
 * Asks for a first and a last day and returns them as a pair, or nothing when the dialog is
 * cancelled. The constructor fills both date fields from FRange and connects them to followDays(),
 * which narrows each field by the other's day and enables Upload only while FRange finds no
 * problem. ask() is the modal way in: it runs the dialog and reads the days from the same fields.
 */
#include "ResendDaysDialog.h"

#include "Clock.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ResendDaysDialog::ResendDaysDialog(const QDate& today, QWidget* parent)
    : QDialog(parent), FRange(today) {
    setWindowTitle(tr("Upload days again"));
    auto* root = new QVBoxLayout(this);
    auto* intro = new QLabel(tr("The figures of these days are sent to the dashboard again, as "
                                "their first upload sent them. The activity log tells how it "
                                "goes."));
    intro->setWordWrap(true);
    root->addWidget(intro);
    // Wide enough for the title bar to name the dialog and the program in any language.
    setMinimumWidth(fontMetrics().horizontalAdvance(windowTitle() + QStringLiteral(" — ") +
                                                    QGuiApplication::applicationDisplayName()) +
                    200);

    // Both fields start with the same outer limits, oldest day to today; followDays() then
    // tightens the lower limit of one and the upper limit of the other.
    const auto dayField = [this](const QDate& day) {
        auto* field = new QDateEdit;
        field->setCalendarPopup(true);
        field->setDateRange(FRange.oldest(), FRange.today());
        field->setDate(day);
        return field;
    };
    edFrom = dayField(FRange.defaultFrom());
    edTo = dayField(FRange.defaultTo());
    auto* fields = new QFormLayout;
    fields->addRow(tr("&From:"), edFrom);
    fields->addRow(tr("&To:"), edTo);
    edFrom->setAccessibleName(tr("First day"));
    edTo->setAccessibleName(tr("Last day"));
    root->addLayout(fields);

    labProblem = new QLabel;
    labProblem->setWordWrap(true);
    labProblem->setStyleSheet(QStringLiteral("color: darkred;"));
    root->addWidget(labProblem);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel);
    btnUpload = buttons->addButton(tr("&Upload"), QDialogButtonBox::AcceptRole);
    btnUpload->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    root->addWidget(buttons);

    // Connected only once both fields hold their default days and the label and button exist,
    // because followDays() uses all four. The direct call below applies the rules to the defaults,
    // whose setting came too early to be signalled here.
    connect(edFrom, &QDateEdit::dateChanged, this, &ResendDaysDialog::followDays);
    connect(edTo, &QDateEdit::dateChanged, this, &ResendDaysDialog::followDays);
    followDays();
}

void ResendDaysDialog::followDays() {
    // Each end keeps on its side of the other.
    edTo->setMinimumDate(FRange.earliestTo(edFrom->date()));
    // The last day is read only now because the new minimum above may have moved it. Such a move
    // emits dateChanged and runs this method again, nested, before the outer call goes on.
    edFrom->setMaximumDate(FRange.latestFrom(edTo->date()));
    const QString problem = FRange.problem(edFrom->date(), edTo->date());
    labProblem->setText(problem);
    labProblem->setVisible(!problem.isEmpty());
    btnUpload->setEnabled(problem.isEmpty());
}

ResendDaysDialog::Days ResendDaysDialog::days() const {
    return {edFrom->date(), edTo->date()};
}

std::optional<ResendDaysDialog::Days> ResendDaysDialog::ask(QWidget* parent) {
    // Today is read once, as the dialog is built, so the limits stay put while it is open.
    ResendDaysDialog dialog(Clock::today(), parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.days();
}
