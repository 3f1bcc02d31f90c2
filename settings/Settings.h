#pragma once

#include "RestClient.h"

#include <QDialog>

class ElidedLabel;
class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// The settings dialog: the store's codes and upload password, verified against the
// dashboard service, the business-day start hour and the start-up choices.
class TFormSettings : public QDialog {
    Q_OBJECT

public:
    explicit TFormSettings(QWidget* owner = nullptr);

    void LoadFromSettings();
    bool savePressed() const { return FSavePressed; }

    void actSaveExecute();
    void actCancelExecute();
    void actGetNamesExecute();
    void spinStoreCountDownClick();
    void spinStoreCountUpClick();
    void SpinEditDelayDownClick();
    void SpinEditDelayUpClick();
    void SpinEditResendDaysDownClick();
    void SpinEditResendDaysUpClick();
    void ckStartWithWindowsChange();
    void ckDelayStartChange();
    void UpdateButtons();

    QLineEdit* edCompanyCode = nullptr;
    ElidedLabel* labCompanyName = nullptr;
    QLineEdit* edStoreCode = nullptr;
    ElidedLabel* labStoreName = nullptr;
    QLineEdit* edUploadPassword = nullptr;
    // Shown beside an empty password field when the stored password could not be read.
    QLabel* labPasswordNote = nullptr;
    QPushButton* btnGetNames = nullptr;
    QLineEdit* edStartHour = nullptr;
    QToolButton* spinStoreCountUp = nullptr;
    QToolButton* spinStoreCountDown = nullptr;
    // "Resend Days": the business days before the dashboard's last one that each cycle sends
    // again (0 to ThvnDataServices::MaxResendDays).
    QLineEdit* edResendDays = nullptr;
    QToolButton* SpinEditResendDaysUp = nullptr;
    QToolButton* SpinEditResendDaysDown = nullptr;
    QCheckBox* ckStartWithWindows = nullptr;
    QCheckBox* ckDelayStart = nullptr;
    QLineEdit* edDelaySeconds = nullptr;
    QToolButton* SpinEditDelayUp = nullptr;
    QToolButton* SpinEditDelayDown = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnCancel = nullptr;
    QAction* actSave = nullptr;
    QAction* actCancel = nullptr;
    QAction* actGetNames = nullptr;

    RestClient RESTClient;
    RestRequest RESTRequest;
    RestResponse RESTResponse;

    void done(int result) override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void buildWindow();
    // The dialog's fixed size: its own, or larger where the font needs it.
    void fitToTexts();
    void ShowCompanyAndStore();
    void UpdateDelayControls();
    void AttachValidators();
    void VerifyCompany();
    bool ShowNamesFromAnswer();
    bool FormCloseQuery();
    bool SaveToSettings();

    bool FSavePressed = false;
};

// Runs the dialog modally; true when it was closed with Save.
bool ShowSettingsDialog(QWidget* owner = nullptr);
