/*
 * Builds the settings dialog in code, fills it from the data service and writes it back when the
 * person saves. ShowSettingsDialog() runs the whole path: build, LoadFromSettings(), then exec()
 * until done() lets the dialog close. Saving happens inside closing: the Save action sets
 * FSavePressed, done() asks FormCloseQuery(), and a save that fails keeps the dialog open.
 * VerifyCompany() asks the server in between for the company and store names that belong to the
 * typed codes. Save and verification are available while both codes and the password are filled
 * in.
 */
#include "Settings.h"

#include "Autostart.h"
#include "DashboardAnswers.h"
#include "DataServiceMain.h"
#include "DataValidation.h"
#include "ElidedLabel.h"
#include "Exception.h"
#include "MessageBoxes.h"
#include "RestUrl.h"
#include "TextForPerson.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <optional>

namespace {

// How much of a refusing answer the verification's error box shows.
constexpr qsizetype MaxAnswerShown = 1000;

// The field's leading whole number; 0 when it has none.
int leadingNumber(const QString& text) {
    // Reads as far as the number goes: "12abc" gives 12. A number too large for an int gives 0.
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^\\s*([+-]?\\d+)")).match(text);
    if (!match.hasMatch())
        return 0;
    bool ok = false;
    const int value = match.captured(1).toInt(&ok);
    return ok ? value : 0;
}

// Stricter than leadingNumber(): apart from blanks around it the whole text must be a number, so
// "12abc" gives nothing. The caller chooses what stands in for it when saving.
std::optional<int> wholeNumber(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// Brings any text back into range. Between 0 and 24, an empty field stepped up gives 1, and "99"
// stepped up gives 24.
void stepField(QLineEdit* field, int step, int low, int high) {
    field->setText(QString::number(std::clamp(leadingNumber(field->text()) + step, low, high)));
}

// Takes no focus, so that a click leaves the cursor in the number field and Tab passes the button
// by. It has no parent until a layout takes it.
QToolButton* spinButton(Qt::ArrowType arrow) {
    auto* button = new QToolButton;
    button->setArrowType(arrow);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(18, 12);
    return button;
}

QWidget* spinPair(QToolButton* up, QToolButton* down) {
    auto* pair = new QWidget;
    auto* column = new QVBoxLayout(pair);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(up);
    column->addWidget(down);
    return pair;
}

// A field's label, with its mnemonic, naming the field for the keyboard and screen readers.
QLabel* fieldLabel(const QString& text, QWidget* field) {
    auto* label = new QLabel(text);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setBuddy(field);
    // Screen readers get the plain words: "&Company Code:" becomes "Company Code".
    field->setAccessibleName(QString(text).remove(u'&').remove(u':'));
    return label;
}

// The arrow keys step a number field as its arrow buttons do.
class ArrowKeysStep : public QObject {
public:
    // The field is the parent and deletes the filter with itself, which is why buildWindow() keeps
    // no pointer to it.
    ArrowKeysStep(QLineEdit* field, QToolButton* up, QToolButton* down)
        : QObject(field), FUp(up), FDown(down) {
        field->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Goes through click() so that keys and buttons share one step and one range. A disabled
        // button ignores the click.
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            (key == Qt::Key_Up ? FUp : FDown)->click();
            // The key is used up here and does not reach the field.
            return true;
        }
        return false;
    }

private:
    QToolButton* FUp;
    QToolButton* FDown;
};

} // namespace

// The fields are still empty after this; LoadFromSettings() must follow before the dialog is
// shown.
TFormSettings::TFormSettings(QWidget* owner) : QDialog(owner) {
    buildWindow();
}

void TFormSettings::buildWindow() {
    setWindowTitle(tr("Settings"));
    // Asks for a title bar without a close button, which leaves Save, Cancel and the Escape key as
    // the ways out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(534, 285);

    actSave = new QAction(tr("&Save"), this);
    actSave->setShortcut(QKeySequence(Qt::Key_F3));
    actCancel = new QAction(tr("Cancel"), this);
    actGetNames = new QAction(tr("Get Company and Store Names"), this);
    // A shortcut works once its action belongs to a widget. F3 needs this line; the other two
    // actions have no shortcut and are reached through their buttons.
    addAction(actSave);
    connect(actSave, &QAction::triggered, this, &TFormSettings::actSaveExecute);
    connect(actCancel, &QAction::triggered, this, &TFormSettings::actCancelExecute);
    connect(actGetNames, &QAction::triggered, this, &TFormSettings::actGetNamesExecute);

    auto* root = new QHBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    // Widgets here are made without a parent; adding them to a layout of the dialog gives them
    // one, which then deletes them.
    auto* panel = new QWidget;
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(12, 16, 12, 12);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);

    edCompanyCode = new QLineEdit;
    edCompanyCode->setMaxLength(10);
    edCompanyCode->setPlaceholderText(tr("Required"));
    edCompanyCode->setFixedWidth(120);
    // A long name takes two lines of the room beside its code, then is cut with its whole
    // text as the tooltip.
    labCompanyName = new ElidedLabel;
    labCompanyName->setMaximumLines(2);
    grid->addWidget(fieldLabel(tr("&Company Code:"), edCompanyCode), 0, 0);
    grid->addWidget(edCompanyCode, 0, 1);
    grid->addWidget(labCompanyName, 0, 2, 1, 3);

    edStoreCode = new QLineEdit;
    edStoreCode->setMaxLength(10);
    edStoreCode->setPlaceholderText(tr("Required"));
    edStoreCode->setFixedWidth(120);
    labStoreName = new ElidedLabel;
    labStoreName->setMaximumLines(2);
    grid->addWidget(fieldLabel(tr("S&tore Code:"), edStoreCode), 1, 0);
    grid->addWidget(edStoreCode, 1, 1);
    grid->addWidget(labStoreName, 1, 2, 1, 3);

    edUploadPassword = new QLineEdit;
    edUploadPassword->setEchoMode(QLineEdit::Password);
    edUploadPassword->setPlaceholderText(tr("Required"));
    edUploadPassword->setFixedWidth(120);
    grid->addWidget(fieldLabel(tr("Upload &Password:"), edUploadPassword), 2, 0);
    grid->addWidget(edUploadPassword, 2, 1);
    // Stays hidden until LoadFromSettings() finds a stored password that cannot be read.
    labPasswordNote = new QLabel;
    labPasswordNote->setWordWrap(true);
    labPasswordNote->setStyleSheet(QStringLiteral("color: darkred;"));
    labPasswordNote->hide();
    grid->addWidget(labPasswordNote, 2, 2, 1, 3);

    btnGetNames = new QPushButton(tr("&Verify Company Information"));
    // Enter saves, also while this button has the focus (Space presses it).
    btnGetNames->setAutoDefault(false);
    btnGetNames->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Buttons trigger the action instead of calling the slot, so a disabled action also stops the
    // button's click.
    connect(btnGetNames, &QPushButton::clicked, actGetNames, &QAction::trigger);
    grid->addWidget(btnGetNames, 3, 1, 1, 3, Qt::AlignLeft);

    edStartHour = new QLineEdit;
    edStartHour->setFixedWidth(50);
    // These two step the start hour, in spite of their names.
    spinStoreCountUp = spinButton(Qt::UpArrow);
    spinStoreCountDown = spinButton(Qt::DownArrow);
    auto* startHourRow = new QHBoxLayout;
    startHourRow->setSpacing(2);
    startHourRow->addWidget(edStartHour);
    startHourRow->addWidget(spinPair(spinStoreCountUp, spinStoreCountDown));
    startHourRow->addSpacing(10);
    startHourRow->addWidget(new QLabel(tr("Note: 0 = midnight")));
    startHourRow->addStretch();
    grid->addWidget(fieldLabel(tr("Start &Hour for Day:"), edStartHour), 4, 0);
    new ArrowKeysStep(edStartHour, spinStoreCountUp, spinStoreCountDown);
    grid->addLayout(startHourRow, 4, 1, 1, 4);

    // Digits only; Save checks the range.
    edResendDays = new QLineEdit;
    edResendDays->setFixedWidth(50);
    edResendDays->setValidator(new QIntValidator(0, 999, edResendDays));
    edResendDays->setToolTip(
        tr("Each upload cycle first sends these business days before the dashboard's last one "
           "again, so that late changes at the point of sale reach the dashboard (0 to %1).")
            .arg(ThvnDataServices::MaxResendDays));
    SpinEditResendDaysUp = spinButton(Qt::UpArrow);
    SpinEditResendDaysDown = spinButton(Qt::DownArrow);
    auto* resendRow = new QHBoxLayout;
    resendRow->setSpacing(2);
    resendRow->addWidget(edResendDays);
    resendRow->addWidget(spinPair(SpinEditResendDaysUp, SpinEditResendDaysDown));
    resendRow->addSpacing(10);
    resendRow->addWidget(new QLabel(tr("Note: 0 = none")));
    resendRow->addStretch();
    grid->addWidget(fieldLabel(tr("&Resend Days:"), edResendDays), 5, 0);
    new ArrowKeysStep(edResendDays, SpinEditResendDaysUp, SpinEditResendDaysDown);
    grid->addLayout(resendRow, 5, 1, 1, 4);

    ckStartWithWindows = new QCheckBox(tr("Start upload server when the desktop session starts"));
    // The check box rows use the label column too: their texts are long.
    auto* startRow = new QHBoxLayout;
    startRow->addSpacing(30);
    startRow->addWidget(ckStartWithWindows);
    startRow->addStretch();
    grid->addLayout(startRow, 6, 0, 1, 5);

    ckDelayStart = new QCheckBox(tr("&Automatically start server after"));
    ckDelayStart->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    edDelaySeconds = new QLineEdit;
    edDelaySeconds->setFixedWidth(50);
    SpinEditDelayUp = spinButton(Qt::UpArrow);
    SpinEditDelayDown = spinButton(Qt::DownArrow);
    // This field has the check box beside it instead of a label of its own, so its name for screen
    // readers is set by hand.
    edDelaySeconds->setAccessibleName(tr("Seconds before the server starts"));
    new ArrowKeysStep(edDelaySeconds, SpinEditDelayUp, SpinEditDelayDown);
    auto* delayRow = new QHBoxLayout;
    delayRow->setSpacing(2);
    delayRow->addSpacing(30);
    delayRow->addWidget(ckDelayStart);
    delayRow->addSpacing(6);
    delayRow->addWidget(edDelaySeconds);
    delayRow->addWidget(spinPair(SpinEditDelayUp, SpinEditDelayDown));
    delayRow->addSpacing(6);
    delayRow->addWidget(new QLabel(tr("seconds")));
    delayRow->addStretch();
    grid->addLayout(delayRow, 7, 0, 1, 5);
    // Spare room goes to the last column, which the names reach into, and to the empty row below
    // the last one, so the rows stay together at the top.
    grid->setColumnStretch(4, 1);
    grid->setRowStretch(8, 1);
    root->addWidget(panel, 1);

    auto* line = new QFrame;
    line->setFixedWidth(1);
    line->setStyleSheet(QStringLiteral("background: grey;"));
    root->addWidget(line);
    auto* toolBar = new QWidget;
    toolBar->setFixedWidth(95);
    auto* tools = new QVBoxLayout(toolBar);
    tools->setContentsMargins(8, 16, 8, 12);
    btnSave = new QPushButton(tr("&Save"));
    btnCancel = new QPushButton(tr("Cancel"));
    // Otherwise Enter would press Cancel while it has the focus, instead of Save.
    btnCancel->setAutoDefault(false);
    connect(btnSave, &QPushButton::clicked, actSave, &QAction::trigger);
    connect(btnCancel, &QPushButton::clicked, actCancel, &QAction::trigger);
    tools->addWidget(btnSave);
    tools->addWidget(btnCancel);
    tools->addStretch();
    root->addWidget(toolBar);
    // Only a button inside the dialog can be its default; Enter then presses Save.
    btnSave->setDefault(true);

    connect(spinStoreCountUp, &QToolButton::clicked, this, &TFormSettings::spinStoreCountUpClick);
    connect(spinStoreCountDown, &QToolButton::clicked, this,
            &TFormSettings::spinStoreCountDownClick);
    connect(SpinEditDelayUp, &QToolButton::clicked, this, &TFormSettings::SpinEditDelayUpClick);
    connect(SpinEditDelayDown, &QToolButton::clicked, this, &TFormSettings::SpinEditDelayDownClick);
    connect(SpinEditResendDaysUp, &QToolButton::clicked, this,
            &TFormSettings::SpinEditResendDaysUpClick);
    connect(SpinEditResendDaysDown, &QToolButton::clicked, this,
            &TFormSettings::SpinEditResendDaysDownClick);
    // toggled also comes when the code changes the box, not just on a click; see
    // LoadFromSettings().
    connect(ckStartWithWindows, &QCheckBox::toggled, this,
            &TFormSettings::ckStartWithWindowsChange);
    connect(ckDelayStart, &QCheckBox::toggled, this, &TFormSettings::ckDelayStartChange);
    // textChanged, not textEdited: text set by the program must update the buttons as well.
    for (QLineEdit* required : {edCompanyCode, edStoreCode, edUploadPassword})
        connect(required, &QLineEdit::textChanged, this, &TFormSettings::UpdateButtons);
    // textEdited comes from typing alone, so the note goes once the person starts on a new
    // password, not when the field is filled by the program.
    connect(edUploadPassword, &QLineEdit::textEdited, labPasswordNote, &QLabel::hide);

    // Each call places the second widget right after the first, so the calls must stay in this
    // order to form one chain.
    setTabOrder(edCompanyCode, edStoreCode);
    setTabOrder(edStoreCode, edUploadPassword);
    setTabOrder(edUploadPassword, btnGetNames);
    setTabOrder(btnGetNames, edStartHour);
    setTabOrder(edStartHour, edResendDays);
    setTabOrder(edResendDays, ckStartWithWindows);
    setTabOrder(ckStartWithWindows, ckDelayStart);
    setTabOrder(ckDelayStart, edDelaySeconds);
    setTabOrder(edDelaySeconds, btnSave);
    setTabOrder(btnSave, btnCancel);
    edCompanyCode->setFocus();
    // Comes last, as the size needed is known once all the texts are in place.
    fitToTexts();
}

// The layout is activated first so that sizeHint() reflects the present font. Width and height are
// compared separately: a hint of 600 by 250 gives 600 by 285.
void TFormSettings::fitToTexts() {
    // 534 by 285, or what the texts need in a larger font: no label is cut.
    if (layout())
        layout()->activate();
    setFixedSize(QSize(534, 285).expandedTo(sizeHint()));
}

void TFormSettings::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Once every child has taken the new font.
    if (event->type() == QEvent::FontChange)
        QTimer::singleShot(0, this, &TFormSettings::fitToTexts);
}

// Fills the fields from freshly read settings. Meant to run once for a dialog, because
// AttachValidators() adds its connections again at each call.
void TFormSettings::LoadFromSettings() {
    ThvnDataServices* data = DataService();
    data->LoadLocalSettings();
    edCompanyCode->setText(data->CompanyCode());
    edStoreCode->setText(data->StoreCode());
    edStartHour->setText(QString::number(data->StartHour()));
    edUploadPassword->setText(data->UploadPassword());
    // A stored password that cannot be read leaves the field empty, with a note why.
    labPasswordNote->setText(ThvnDataServices::UnreadablePasswordMessage());
    labPasswordNote->setVisible(data->UploadPasswordUnreadable());
    // When the stored setting is on, this switches the unchecked box and so runs
    // ckStartWithWindowsChange(), which writes the autostart entry with the path of the program
    // running now.
    ckStartWithWindows->setChecked(data->AutoStart());
    edDelaySeconds->setText(QString::number(data->DelaySeconds()));
    ckDelayStart->setChecked(data->DelayStart());
    edResendDays->setText(QString::number(data->ResendDays()));
    ShowCompanyAndStore();
    // Called directly, because a box that was unchecked and stays so sends no toggled signal, and
    // the seconds field would remain enabled.
    UpdateDelayControls();
    // VerifyCompany() sends its request to this address, and checks it first.
    RESTClient.setBaseUrl(data->ServerURL());
    RESTClient.setCAFile(data->CAFile());
    AttachValidators();
    // Needed for the same reason as above: setting empty text in an empty field sends no
    // textChanged, and the buttons would stay enabled.
    UpdateButtons();
}

// The names come from the data service, not from the answer itself, so loading and verifying share
// this.
void TFormSettings::ShowCompanyAndStore() {
    labCompanyName->setFullText(DataService()->CompanyName());
    labStoreName->setFullText(DataService()->StoreName());
}

void TFormSettings::UpdateDelayControls() {
    const bool enabled = ckDelayStart->isChecked();
    edDelaySeconds->setEnabled(enabled);
    SpinEditDelayUp->setEnabled(enabled);
    SpinEditDelayDown->setEnabled(enabled);
}

void TFormSettings::AttachValidators() {
    // Both while typing and when the text is committed, codes keep only their letters
    // and digits, in upper case.
    for (QLineEdit* field : {edCompanyCode, edStoreCode}) {
        // Captures the field by value, since the loop variable is gone by the time the signal
        // comes.
        const auto normalise = [field] {
            QString text = field->text();
            TinValidation::ValidateCode(field, text);
            // Sets the text only when it differs, as setText() would otherwise move the cursor to
            // the end at each key. setText() sends no textEdited, so this does not call itself.
            if (text != field->text()) {
                // The cleaned text can be shorter than the cursor's place: "ab-" with the cursor
                // at 3 becomes "AB" with the cursor at 2.
                const int cursor = std::min(field->cursorPosition(), static_cast<int>(text.size()));
                field->setText(text);
                field->setCursorPosition(cursor);
            }
        };
        connect(field, &QLineEdit::textEdited, this, normalise);
        connect(field, &QLineEdit::editingFinished, this, normalise);
    }
}

// Actions and buttons are switched together: F3 goes to the action, a click to the button, and
// neither follows the other by itself.
void TFormSettings::UpdateButtons() {
    const bool complete = !edCompanyCode->text().isEmpty() && !edStoreCode->text().isEmpty() &&
                          !edUploadPassword->text().isEmpty();
    btnGetNames->setEnabled(complete);
    actGetNames->setEnabled(complete);
    btnSave->setEnabled(complete);
    actSave->setEnabled(complete);
}

// The start hour steps from 0 to 24, both included, and stops at either end instead of going
// round.
void TFormSettings::spinStoreCountDownClick() {
    stepField(edStartHour, -1, 0, 24);
}

void TFormSettings::spinStoreCountUpClick() {
    stepField(edStartHour, +1, 0, 24);
}

// The delay steps between 0 and 60 seconds.
void TFormSettings::SpinEditDelayDownClick() {
    stepField(edDelaySeconds, -1, 0, 60);
}

void TFormSettings::SpinEditDelayUpClick() {
    stepField(edDelaySeconds, +1, 0, 60);
}

// Uses the same upper limit as the check in SaveToSettings(), so the arrows cannot reach a value
// that saving refuses.
void TFormSettings::SpinEditResendDaysDownClick() {
    stepField(edResendDays, -1, 0, ThvnDataServices::MaxResendDays);
}

void TFormSettings::SpinEditResendDaysUpClick() {
    stepField(edResendDays, +1, 0, ThvnDataServices::MaxResendDays);
}

void TFormSettings::ckStartWithWindowsChange() {
    // Takes effect at once, also when the dialog is cancelled afterwards; a folder that
    // cannot be written leaves things as they were, without a message.
    if (ckStartWithWindows->isChecked())
        writeAutostartEntry(QCoreApplication::applicationFilePath());
    else
        removeAutostartEntry();
}

void TFormSettings::ckDelayStartChange() {
    UpdateDelayControls();
}

void TFormSettings::actGetNamesExecute() {
    VerifyCompany();
}

// Asks the server for the names of the typed company and store. The typed values go to the data
// service first, since the query takes them from there; a refused answer does not put the former
// ones back here. Nothing is saved at this point.
void TFormSettings::VerifyCompany() {
    ThvnDataServices* data = DataService();
    data->setCompanyCode(edCompanyCode->text());
    data->setStoreCode(edStoreCode->text());
    data->setUploadPassword(edUploadPassword->text());

    // The password travels in the query: never to an address without TLS.
    const QString addressProblem = dashboardAddressProblem(RESTClient.baseUrl());
    // Stops before the request is put together, with the reason shown to the person.
    if (!addressProblem.isEmpty()) {
        MessageBoxes::showError(addressProblem, this);
        return;
    }

    // The request outlives this call, so what it is to do is set again for each verification.
    RESTRequest.clearBody();
    RESTRequest.setMethod(RestMethod::Get);
    RESTRequest.setResource(QStringLiteral("api/upload/getNames"));
    RESTRequest.addParameter(QStringLiteral("company"), data->CompanyCode());
    RESTRequest.addParameter(QStringLiteral("store"), data->StoreCode());
    RESTRequest.addParameter(QStringLiteral("password"), data->UploadPassword());
    // Kept beyond this method's own variables because ShowNamesFromAnswer() reads the content from
    // it.
    RESTResponse = RESTClient.execute(RESTRequest);

    // The names are looked for only in an answer with status 200. If they are missing there, the
    // error box below shows that answer as well.
    if (RESTResponse.statusCode == 200 && ShowNamesFromAnswer())
        return;
    MessageBoxes::showError(
        tr("There was a problem getting the company informatoin from the server.\r(%1)")
            .arg(textForPerson(RESTResponse.content, MaxAnswerShown)),
        this);
}

bool TFormSettings::ShowNamesFromAnswer() {
    // An answer without both names is treated like a refused verification.
    const std::optional<CompanyNames> names = ReadCompanyNames(RESTResponse.content);
    // Returns before anything is set, so the names shown until now stay.
    if (!names)
        return false;
    ThvnDataServices* data = DataService();
    // Stored before ShowCompanyAndStore(), which reads them back from the data service.
    data->setCompanyName(names->company);
    data->setStoreName(names->store);
    ShowCompanyAndStore();
    return true;
}

// The flag must be set before done(), which saves only when it finds it set.
void TFormSettings::actSaveExecute() {
    FSavePressed = true;
    done(QDialog::Accepted);
}

void TFormSettings::actCancelExecute() {
    FSavePressed = false;
    done(QDialog::Rejected);
}

// The dialog's ways out meet here, Escape included, as QDialog leads it to done() too. After a
// failed save FSavePressed is still set; without clearing it, leaving by Escape would try to save
// again.
void TFormSettings::done(int result) {
    if (result != QDialog::Accepted)
        FSavePressed = false;
    if (FormCloseQuery())
        QDialog::done(result);
}

// True lets the dialog close. With Save pressed that depends on the save, which can refuse in two
// ways: by an exception, whose message is shown here, or by returning false.
bool TFormSettings::FormCloseQuery() {
    if (!FSavePressed)
        return true;
    try {
        return SaveToSettings();
    } catch (const Exception& error) {
        MessageBoxes::showError(error.message(), this);
        return false;
    }
}

bool TFormSettings::SaveToSettings() {
    // Save by F3 leaves the focus in the field being edited. Moving it ends that edit, so the
    // editingFinished handlers run before the fields are read.
    btnSave->setFocus();
    // An empty field means none; a number out of range is not saved, the dialog stays open.
    const int resendDays = wholeNumber(edResendDays->text()).value_or(0);
    // Checked before the data service is given anything, so a refused number leaves its values as
    // they were.
    if (resendDays < 0 || resendDays > ThvnDataServices::MaxResendDays) {
        edResendDays->setFocus();
        edResendDays->selectAll();
        // Caught in FormCloseQuery(), which shows the text and keeps the dialog open with the
        // number selected for retyping.
        throw Exception(tr("Resend Days takes a number of days from 0 to %1.")
                            .arg(ThvnDataServices::MaxResendDays));
    }
    // Cleans the codes once more, whatever way their text came into the fields, so that what is
    // shown and what is saved are the same.
    for (QLineEdit* field : {edCompanyCode, edStoreCode}) {
        QString text = field->text();
        TinValidation::ValidateCode(field, text);
        field->setText(text);
    }
    ThvnDataServices* data = DataService();
    data->setCompanyCode(edCompanyCode->text());
    data->setStoreCode(edStoreCode->text());
    data->setUploadPassword(edUploadPassword->text());
    data->setAutoStart(ckStartWithWindows->isChecked());
    data->setDelayStart(ckDelayStart->isChecked());
    // Text that is not a whole number falls back to a default: an empty hour, or "7am", is saved
    // as 8, and an unreadable delay as 10 seconds.
    data->setStartHour(wholeNumber(edStartHour->text()).value_or(8));
    data->setDelaySeconds(wholeNumber(edDelaySeconds->text()).value_or(10));
    data->setResendDays(resendDays);
    // The result decides in FormCloseQuery() whether the dialog closes.
    return data->SaveLocalSettings();
}

// Tells the caller whether settings were saved. exec() returns once done() has let the dialog
// close, and FSavePressed is still set then only when the save went through.
bool ShowSettingsDialog(QWidget* owner) {
    TFormSettings dialog(owner);
    dialog.LoadFromSettings();
    dialog.exec();
    return dialog.savePressed();
}
