#pragma once

#include "DataSet.h"
#include "EngineControl.h"
#include "UploadEngine.h"

#include <QWidget>

class ActivityLogModel;
class AttachedEngine;
class ElidedLabel;
class TUploadProgressDisplay;
class UploaderTray;
class QAction;
class QDate;
class QDateTime;
class QCloseEvent;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QTableView;
class QTimer;

// The main window over the upload engine: Start/Stop, Settings, About and Exit, the status
// line with the cycle's progress, the countdown and the activity log of the last 500
// events. The polling and countdown timers are the engine's.
//
// The engine it shows is its own, or one that runs as a service in another process: then
// the window is a view of it (Start/Stop act on the service, closing the window leaves the
// service running) until showOwnEngine().
class TformMain : public QWidget {
    Q_OBJECT

public:
    explicit TformMain(QWidget* parent = nullptr);
    // A view of `service`, which the window takes over; its own engine stays unused.
    explicit TformMain(AttachedEngine* service, QWidget* parent = nullptr);
    ~TformMain() override;

    void setStatus(const QString& text);
    QString status() const;

    void AddActivityLogItem(const QDateTime& nTime, const QString& sMessage, bool boStopServer);
    void TimerAutoStartTimer();
    void TimerPollingTimer();
    void actExitExecute();
    void actStartStopExecute();
    void actAboutExecute();
    void actSettingsExecute();
    // "Upload days again…": the days chosen in its dialog go to the engine the window shows.
    void actUploadDaysAgainExecute();
    void StartServer();
    void StopServer();
    void CancelAutoStart();
    void ShowCompanyAndStore();

    bool isStarted() const;
    bool isProcessing() const;
    // The window's own engine, and the one it shows (its own or a service's).
    UploadEngine& engine() { return *FEngine; }
    EngineControl& shownEngine() { return *FShown; }
    // Shows and controls `service` from now on (the window takes it over).
    void showService(AttachedEngine* service);
    // Shows and controls the window's own engine again; the service's view is dropped.
    void showOwnEngine();
    bool showsService() const;
    UploaderTray* tray() const { return FTray; }

    QTimer* TimerPolling = nullptr;
    QTimer* TimerAutoStart = nullptr;
    QAction* actExit = nullptr;
    QAction* actStartStop = nullptr;
    QAction* actAbout = nullptr;
    QAction* actSettings = nullptr;
    QPushButton* btnExit = nullptr;
    QPushButton* btnStart = nullptr;
    QPushButton* btnAbout = nullptr;
    QPushButton* btnSettings = nullptr;
    // The tray's Upload now, reachable from the window too.
    QPushButton* btnUploadNow = nullptr;
    // The tray's Upload days again…, reachable from the window too.
    QPushButton* btnUploadDaysAgain = nullptr;
    QLabel* labAutoStartMessage = nullptr;
    // Before the store's codes are set: where to set them.
    QLabel* labFirstStartHint = nullptr;
    // The last upload and the next cycle, or the problem and when it is tried again.
    ElidedLabel* labUploads = nullptr;
    ElidedLabel* labStatus = nullptr;
    ElidedLabel* labCompanyName = nullptr;
    ElidedLabel* labStoreName = nullptr;
    // Says that the window shows a service, while it does.
    ElidedLabel* labServiceNote = nullptr;
    QWidget* LayoutStatus = nullptr;
    QTableView* gridActivityLog = nullptr;
    TDataSet tblActivityLog;

signals:
    // The window was closed for good (not hidden to the tray): the program ends.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate(AttachedEngine* service);
    bool FormCloseQuery();
    void buildWindow();
    QPushButton* makeButton(QAction* action);
    QHBoxLayout* FButtonRow = nullptr;
    void connectEngine();
    void showEngineState();
    // A row of the activity log, without the pause or the echo of AddActivityLogItem.
    void appendLogRow(const QDateTime& nTime, const QString& sMessage);
    // The title bar's close button hides the window to the tray ("Close To Tray").
    bool closesToTray() const;
    // The log's context menu: Copy and Open log folder.
    void showLogMenu(const QPoint& position);
    // The selected rows of the log (all when none is), a line each with its time.
    QString logRowsText() const;
    void copyLogRows();
    // Start/Stop and Settings as the engine's state allows.
    void updateActions();
    void updateTray();
    void showCycleProgress(const QDate& day, int dayIndex, int dayCount);
    // The first-start hint and the line of the last and next uploads, as they are now.
    void updateGuide();
    // After the first Save of the store's codes: whether the uploads should go on without the
    // window, asked once.
    void offerStartChoice();
    // The newest lines of the lasting log, as the window opens.
    void showLogHistory();
    // The newest row in view, unless the user has picked rows (to copy them).
    void followNewestRow();
    // Every log row as high as its message needs in the Message column: one line or two.
    void fitLogRowHeights();
    void fitLogRowHeight(int row);

    qint32 FExitCount = 0;
    // Exit was chosen (button or tray): the window closes even with "Close To Tray".
    bool FExitRequested = false;
    bool FToldClosedToTray = false;
    // A scroll to the newest log row waits for the view's next layout.
    bool FScrollPending = false;
    ActivityLogModel* FLogModel = nullptr;
    UploadEngine* FEngine = nullptr;
    EngineControl* FShown = nullptr;
    TUploadProgressDisplay* FProgressDisplay = nullptr;
    UploaderTray* FTray = nullptr;
    // The engine's state the tray last showed.
    UploadEngine::State FTrayEngineState = UploadEngine::State::Stopped;
};
