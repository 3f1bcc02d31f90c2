#include "mainHVNUpload.h"

#include "About.h"
#include "ActivityLogModel.h"
#include "AttachedEngine.h"
#include "CachedItemDelegate.h"
#include "DataServiceMain.h"
#include "ElidedLabel.h"
#include "FindServer.h"
#include "MessageBoxes.h"
#include "ProductArt.h"
#include "ProgramLanguage.h"
#include "RepaintThrottle.h"
#include "ResendDaysDialog.h"
#include "Settings.h"
#include "StandardErrorLog.h"
#include "StartChoice.h"
#include "UploadData.h"
#include "UploadEngine.h"
#include "UploadProgressDisplay.h"
#include "UploaderTray.h"
#include "WindowGuide.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTableView>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int MaxLogRows = 500;

QFrame* greyLine(bool vertical) {
    auto* line = new QFrame;
    line->setStyleSheet(QStringLiteral("background: grey;"));
    if (vertical)
        line->setFixedWidth(1);
    else
        line->setFixedHeight(1);
    return line;
}

// The buttons' action texts and their texts with a mnemonic each, none used twice in the
// window; both in the language loaded.
QList<std::pair<QString, QString>> buttonTexts() {
    return {
        {QCoreApplication::translate("TformMain", "Start"),
         QCoreApplication::translate("TformMain", "&Start")},
        {QCoreApplication::translate("TformMain", "Stop"),
         QCoreApplication::translate("TformMain", "St&op")},
        {QCoreApplication::translate("TformMain", "Settings"),
         QCoreApplication::translate("TformMain", "Se&ttings")},
        {QCoreApplication::translate("TformMain", "About"),
         QCoreApplication::translate("TformMain", "&About")},
        {QCoreApplication::translate("TformMain", "Upload now"),
         QCoreApplication::translate("TformMain", "&Upload now")},
    };
}

QString buttonText(const QString& actionText) {
    for (const auto& [action, button] : buttonTexts()) {
        if (action == actionText)
            return button;
    }
    return actionText;
}

// How many lines a log message takes in a column this wide: one, or two when it does not
// fit (a longer one is cut at the end of the second line).
int logMessageLines(const QFontMetrics& metrics, const QString& message, int columnWidth) {
    // The cell's margins on either side of the text.
    constexpr int CellMargins = 8;
    return metrics.horizontalAdvance(message) <= columnWidth - CellMargins ? 1 : 2;
}

} // namespace

TformMain::TformMain(QWidget* parent) : TformMain(nullptr, parent) {}

TformMain::TformMain(AttachedEngine* service, QWidget* parent) : QWidget(parent) {
    // A window can ask the user which database server to use.
    useDiscoveryDialog();
    FEngine = new UploadEngine(this);
    // Without the store codes there is nothing to search for: Start says what to set first.
    FEngine->setStartNeedsStoreCodes(true);
    // A cycle lets events through at every step; the window repaints at a human rate.
    new RepaintThrottle(this);
    buildWindow();
    FTray = new UploaderTray(this, actStartStop, actExit);
    connect(FTray->actUploadNow, &QAction::triggered, this, [this] { FShown->UploadNow(); });
    btnUploadNow = makeButton(FTray->actUploadNow);
    FButtonRow->insertWidget(FButtonRow->indexOf(btnStart), btnUploadNow);
    connect(FTray->actUploadDaysAgain, &QAction::triggered, this,
            &TformMain::actUploadDaysAgainExecute);
    btnUploadDaysAgain = makeButton(FTray->actUploadDaysAgain);
    btnUploadDaysAgain->setFixedWidth(std::max(
        btnUploadDaysAgain->minimumWidth(),
        btnUploadDaysAgain->fontMetrics().horizontalAdvance(btnUploadDaysAgain->text()) + 24));
    FButtonRow->insertWidget(FButtonRow->indexOf(btnUploadNow), btnUploadDaysAgain);
    FormCreate(service);
}

TformMain::~TformMain() {
    DataService()->setOnAddLogItem({});
}

void TformMain::showService(AttachedEngine* service) {
    if (FShown && FShown != FEngine)
        FShown->deleteLater();
    if (FShown)
        disconnect(FShown, nullptr, this, nullptr);
    FShown = service;
    service->setParent(this);
    connectEngine();
    // Its log lines come over the link; they are the service's, kept by the service.
    connect(service, &EngineControl::logLine, this, &TformMain::appendLogRow);
    labServiceNote->setFullText(tr("Uploads run as a service; this window only shows them"));
    labServiceNote->show();
    showEngineState();
    service->startReading();
}

void TformMain::showOwnEngine() {
    if (FShown == FEngine)
        return;
    if (FShown) {
        disconnect(FShown, nullptr, this, nullptr);
        FShown->deleteLater();
    }
    FShown = FEngine;
    connectEngine();
    labServiceNote->hide();
    showEngineState();
}

bool TformMain::showsService() const {
    return FShown != FEngine;
}

void TformMain::showEngineState() {
    setStatus(FShown->status());
    updateActions();
    updateTray();
    updateGuide();
}

QPushButton* TformMain::makeButton(QAction* action) {
    auto* button = new QPushButton;
    // 90 pixels, or what the longest of the buttons' texts needs in this font.
    int width = 90;
    for (const auto& texts : buttonTexts())
        width = std::max(width, button->fontMetrics().horizontalAdvance(texts.second) + 24);
    button->setFixedWidth(width);
    // Enter on a focused button presses it, as Space does.
    button->setAutoDefault(true);
    const auto showAction = [button, action] {
        button->setText(buttonText(action->text()));
        button->setAccessibleName(QString(action->text()).remove(u'&'));
        button->setEnabled(action->isEnabled());
    };
    showAction();
    connect(button, &QPushButton::clicked, action, &QAction::trigger);
    connect(action, &QAction::changed, button, showAction);
    addAction(action);
    return button;
}

void TformMain::buildWindow() {
    setWindowTitle(tr("Halvane Dashboard Uploader"));
    resize(633, 423);
    setAutoFillBackground(true);
    // The window's light grey and the status panel's white are fixed, so the whole window
    // stays light in a dark theme too: its log, buttons and texts take a light palette (the
    // theme's selection colours kept), never dark text on dark or light on light.
    const QPalette theme = palette();
    QPalette light(QColor(0xEF, 0xEF, 0xEF), QColor(0xE0, 0xE0, 0xE0));
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText})
        light.setColor(role, Qt::black);
    light.setColor(QPalette::Base, Qt::white);
    light.setColor(QPalette::AlternateBase, QColor(0xF5, 0xF5, 0xF5));
    light.setColor(QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xDC));
    light.setColor(QPalette::PlaceholderText, QColor(0x80, 0x80, 0x80));
    light.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    light.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
    light.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
    for (const QPalette::ColorRole role :
         {QPalette::Highlight, QPalette::HighlightedText, QPalette::Link, QPalette::LinkVisited}) {
        for (const QPalette::ColorGroup group :
             {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            light.setColor(group, role, theme.color(group, role));
    }
    setPalette(light);

    actExit = new QAction(tr("E&xit"), this);
    actStartStop = new QAction(tr("Start"), this);
    actAbout = new QAction(tr("About"), this);
    actSettings = new QAction(tr("Settings"), this);
    connect(actExit, &QAction::triggered, this, &TformMain::actExitExecute);
    connect(actStartStop, &QAction::triggered, this, &TformMain::actStartStopExecute);
    connect(actAbout, &QAction::triggered, this, &TformMain::actAboutExecute);
    connect(actSettings, &QAction::triggered, this, &TformMain::actSettingsExecute);

    TimerPolling = FEngine->TimerPolling;
    TimerAutoStart = FEngine->TimerAutoStart;

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    auto* body = new QHBoxLayout;
    body->setSpacing(0);
    root->addLayout(body, 1);

    // LayoutLogo: the product picture with a grey line on its right edge.
    auto* logoStrip = new QHBoxLayout;
    logoStrip->setContentsMargins(5, 5, 5, 5);
    auto* picture = new QLabel;
    picture->setFixedSize(149, 371);
    picture->setPixmap(productPicture(QSize(149, 371), picture->devicePixelRatioF()));
    picture->setAlignment(Qt::AlignTop);
    logoStrip->addWidget(picture, 0, Qt::AlignTop);
    auto* logoWidget = new QWidget;
    logoWidget->setFixedWidth(159);
    logoWidget->setLayout(logoStrip);
    body->addWidget(logoWidget);
    body->addWidget(greyLine(true));

    auto* right = new QVBoxLayout;
    right->setSpacing(0);
    body->addLayout(right, 1);

    // LayoutStatus: a white panel for the status line; during a cycle the upload worker
    // puts its progress display at the front of the panel's row.
    auto* statusPanel = new QWidget;
    statusPanel->setFixedHeight(73);
    auto* statusOuter = new QVBoxLayout(statusPanel);
    statusOuter->setContentsMargins(10, 10, 10, 10);
    LayoutStatus = new QFrame;
    LayoutStatus->setObjectName(QStringLiteral("LayoutStatus"));
    LayoutStatus->setStyleSheet(
        QStringLiteral("#LayoutStatus { background: white; border: 1px solid grey; }"));
    auto* statusRow = new QHBoxLayout(LayoutStatus);
    statusRow->setContentsMargins(8, 4, 8, 4);
    // A long status is cut to the panel's width; the window never widens for it.
    labStatus = new ElidedLabel;
    QFont bold = labStatus->font();
    bold.setBold(true);
    labStatus->setFont(bold);
    labStatus->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A reason why the service cannot connect or upload may need two lines.
    labStatus->setMaximumLines(2);
    labStatus->setAccessibleName(tr("Status"));
    // Dark text on the panel's fixed white, whatever the theme.
    QPalette onWhite = labStatus->palette();
    onWhite.setColor(QPalette::WindowText, Qt::black);
    labStatus->setPalette(onWhite);
    statusRow->addWidget(labStatus, 1);
    statusOuter->addWidget(LayoutStatus);
    FProgressDisplay = new TUploadProgressDisplay(LayoutStatus, this);
    right->addWidget(statusPanel);
    right->addWidget(greyLine(false));

    // layoutGrid: heading, the activity log grid and the company and store names.
    auto* gridArea = new QVBoxLayout;
    gridArea->setContentsMargins(10, 6, 10, 6);
    gridArea->setSpacing(0);
    // Under the status line: the first-start hint, or the last and next uploads.
    labFirstStartHint = new QLabel;
    labFirstStartHint->setWordWrap(true);
    labFirstStartHint->setAccessibleName(tr("First steps"));
    labFirstStartHint->setObjectName(QStringLiteral("labFirstStartHint"));
    gridArea->addWidget(labFirstStartHint);
    labUploads = new ElidedLabel;
    labUploads->setMaximumLines(2);
    labUploads->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    labUploads->setAccessibleName(tr("Uploads"));
    gridArea->addWidget(labUploads);
    gridArea->addSpacing(6);
    auto* headingRow = new QHBoxLayout;
    auto* heading = new QLabel(tr("Activity Log"));
    heading->setFont(bold);
    headingRow->addWidget(heading);
    labServiceNote = new ElidedLabel;
    labServiceNote->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    headingRow->addWidget(labServiceNote, 1);
    gridArea->addLayout(headingRow);
    gridArea->addSpacing(14);

    tblActivityLog.setFieldDefs(
        {{QStringLiteral("Time"), ftDateTime, 0}, {QStringLiteral("Message"), ftString, 250}});
    FLogModel = new ActivityLogModel(tblActivityLog, this);
    gridActivityLog = new QTableView;
    gridActivityLog->setModel(FLogModel);
    // The view repaints every row whenever a line is added: the rows keep their painting.
    gridActivityLog->setItemDelegate(new CachedItemDelegate(gridActivityLog));
    gridActivityLog->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Rows are selected to be copied, one or many.
    gridActivityLog->setSelectionMode(QAbstractItemView::ExtendedSelection);
    gridActivityLog->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(gridActivityLog, &QWidget::customContextMenuRequested, this, &TformMain::showLogMenu);
    auto* copyRows = new QAction(tr("&Copy"), gridActivityLog);
    copyRows->setShortcut(QKeySequence::Copy);
    copyRows->setShortcutContext(Qt::WidgetShortcut);
    connect(copyRows, &QAction::triggered, this, &TformMain::copyLogRows);
    gridActivityLog->addAction(copyRows);
    // The view's own Ctrl+C would copy one cell.
    gridActivityLog->installEventFilter(this);
    gridActivityLog->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridActivityLog->setWordWrap(true);
    // A style sheet takes the application's palette: the window's light one is given again,
    // the header's titles included.
    gridActivityLog->setPalette(palette());
    gridActivityLog->setStyleSheet(
        QStringLiteral("QTableView { gridline-color: silver; }"
                       "QHeaderView::section { background-color: #efefef; color: black; "
                       "border: none; border-right: 1px solid silver; "
                       "border-bottom: 1px solid silver; padding-left: 2px; }"));
    gridActivityLog->verticalHeader()->hide();
    gridActivityLog->verticalHeader()->setDefaultSectionSize(22);
    gridActivityLog->horizontalHeader()->setFixedHeight(20);
    gridActivityLog->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // 120 pixels, or what the time text needs in this font.
    gridActivityLog->setColumnWidth(
        0,
        std::max(120, gridActivityLog->fontMetrics().horizontalAdvance(ActivityLogModel::formatTime(
                          fromQDateTime(QDateTime(QDate(2026, 12, 30), QTime(12, 59))))) +
                          12));
    gridActivityLog->setColumnWidth(1, 270);
    // The Message column fills the rest of the grid at every size; a cell that cuts its
    // message shows it whole as a tooltip.
    gridActivityLog->horizontalHeader()->setStretchLastSection(true);
    gridActivityLog->setAccessibleName(tr("Activity Log"));
    // A message that does not fit its row takes a second line, so that the day at its end
    // shows.
    // The header stretches the Message column while it handles its own resize, without
    // reporting it: the rows are fitted once it has done so.
    gridActivityLog->horizontalHeader()->viewport()->installEventFilter(this);
    gridArea->addWidget(gridActivityLog, 1);
    gridArea->addSpacing(8);

    // Long names share the row, each cut to its half, with a gap between them; the window
    // never widens for them.
    auto* names = new QHBoxLayout;
    names->setSpacing(16);
    labCompanyName = new ElidedLabel;
    labStoreName = new ElidedLabel;
    labStoreName->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    names->addWidget(labCompanyName, 1);
    names->addWidget(labStoreName, 1);
    gridArea->addLayout(names);
    gridArea->addSpacing(8);
    right->addLayout(gridArea, 1);

    // LayoutButtons: a strip along the bottom with a grey line along its top.
    root->addWidget(greyLine(false));
    auto* buttonStrip = new QWidget;
    buttonStrip->setFixedHeight(42);
    auto* buttons = new QHBoxLayout(buttonStrip);
    FButtonRow = buttons;
    buttons->setContentsMargins(8, 6, 8, 6);
    btnSettings = makeButton(actSettings);
    btnAbout = makeButton(actAbout);
    btnStart = makeButton(actStartStop);
    btnExit = makeButton(actExit);
    labAutoStartMessage = new QLabel;
    labAutoStartMessage->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    buttons->addWidget(btnSettings);
    buttons->addWidget(btnAbout);
    buttons->addStretch(1);
    buttons->addWidget(labAutoStartMessage);
    buttons->addWidget(btnStart);
    buttons->addWidget(btnExit);
    root->addWidget(buttonStrip);
}

// Every connection has this window as its receiver, so that showing another engine undoes
// them all.
void TformMain::connectEngine() {
    EngineControl* engine = FShown;
    connect(engine, &EngineControl::statusChanged, this, &TformMain::setStatus);
    connect(engine, &EngineControl::stateChanged, this, &TformMain::updateActions);
    connect(engine, &EngineControl::countdownChanged, this, [this](int secondsLeft) {
        labAutoStartMessage->setVisible(true);
        labAutoStartMessage->setText(tr("Server will start in %1 seconds").arg(secondsLeft));
    });
    connect(engine, &EngineControl::countdownEnded, this, [this] { labAutoStartMessage->hide(); });
    connect(engine, &EngineControl::busyStarted, this, [this] { FProgressDisplay->setBusy(true); });
    connect(engine, &EngineControl::busyFinished, this,
            [this] { FProgressDisplay->setBusy(false); });
    connect(engine, &EngineControl::uploadProgress, this,
            [this](int value, int maximum) { FProgressDisplay->setProgress(value, maximum); });
    // The engine reports errors only once its polling timer is armed again, and the box
    // does not wait: an error never holds the polling loop.
    const auto showError = [this](const QString& sText, const QString& sDetails) {
        MessageBoxes::showErrorWithoutWaiting(sText, sDetails, this);
    };
    connect(engine, &EngineControl::cycleError, this, showError);
    connect(engine, &EngineControl::errorForUser, this, showError);
    connect(engine, &EngineControl::cycleProgress, this, &TformMain::showCycleProgress);
    connect(engine, &EngineControl::stateChanged, this, &TformMain::updateTray);
    connect(engine, &EngineControl::stateChanged, this, &TformMain::updateGuide);
    connect(engine, &EngineControl::statusChanged, this, &TformMain::updateGuide);
    connect(engine, &EngineControl::cycleFinished, this, [this](bool succeeded) {
        // A stop requested during the cycle also ends it unsuccessfully; that is no problem.
        if (!succeeded && FShown->state() == EngineControl::State::RetryPending)
            FTray->notify(FShown->status());
    });
}

void TformMain::showLogMenu(const QPoint& position) {
    QMenu menu(this);
    menu.setToolTipsVisible(true);
    menu.addActions(gridActivityLog->actions());
    menu.addAction(FTray->actOpenLogFolder);
    menu.exec(gridActivityLog->viewport()->mapToGlobal(position));
}

QString TformMain::logRowsText() const {
    QModelIndexList rows = gridActivityLog->selectionModel()->selectedRows();
    if (rows.isEmpty())
        for (int row = 0; row < FLogModel->rowCount(); ++row)
            rows << FLogModel->index(row, 0);
    std::sort(rows.begin(), rows.end());
    QString text;
    for (const QModelIndex& row : std::as_const(rows))
        text += row.data().toString() + u'\t' + row.siblingAtColumn(1).data().toString() + u'\n';
    return text;
}

void TformMain::copyLogRows() {
    QGuiApplication::clipboard()->setText(logRowsText());
}

bool TformMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == gridActivityLog && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        copyLogRows();
        return true;
    }
    if (event->type() == QEvent::Resize &&
        watched == gridActivityLog->horizontalHeader()->viewport())
        QTimer::singleShot(0, this, &TformMain::fitLogRowHeights);
    return QWidget::eventFilter(watched, event);
}

void TformMain::fitLogRowHeight(int row) {
    const int lineHeight = gridActivityLog->verticalHeader()->defaultSectionSize();
    const QString message = FLogModel->index(row, 1).data().toString();
    const int lines =
        logMessageLines(gridActivityLog->fontMetrics(), message, gridActivityLog->columnWidth(1));
    gridActivityLog->setRowHeight(
        row, lines == 1 ? lineHeight : lineHeight + gridActivityLog->fontMetrics().lineSpacing());
}

void TformMain::fitLogRowHeights() {
    for (int row = 0; row < FLogModel->rowCount(); ++row)
        fitLogRowHeight(row);
    // Rows that grew push the newest out of view.
    followNewestRow();
}

void TformMain::followNewestRow() {
    if (FLogModel->rowCount() == 0 || gridActivityLog->selectionModel()->selectedRows().size() > 1)
        return;
    const QModelIndex newest = FLogModel->index(FLogModel->rowCount() - 1, 0);
    gridActivityLog->setCurrentIndex(newest);
    gridActivityLog->scrollTo(newest);
    // The view sets its scroll range for new or taller rows later: the newest row is
    // brought fully into view once it has.
    if (!FScrollPending) {
        FScrollPending = true;
        QTimer::singleShot(0, this, [this] {
            FScrollPending = false;
            if (FLogModel->rowCount() > 0 &&
                gridActivityLog->selectionModel()->selectedRows().size() <= 1)
                gridActivityLog->scrollTo(FLogModel->index(FLogModel->rowCount() - 1, 0));
        });
    }
}

void TformMain::showLogHistory() {
    for (const WindowGuide::LogRow& row : WindowGuide::lastLogRows(logFilePath(), MaxLogRows))
        appendLogRow(row.time, row.message);
}

void TformMain::updateGuide() {
    const QString hint = showsService() ? QString() : WindowGuide::firstStartHint(*DataService());
    labFirstStartHint->setText(hint);
    labFirstStartHint->setVisible(!hint.isEmpty());
    const QString uploads = WindowGuide::uploadsLine(
        FShown->state(), FShown->lastUploadTime(), FShown->lastUploadedDay(),
        FShown->nextCycleTime(), FShown->lastProblem(), QDateTime::currentDateTime());
    labUploads->setFullText(uploads);
    labUploads->setVisible(hint.isEmpty() && !uploads.isEmpty());
}

void TformMain::showCycleProgress(const QDate& day, int dayIndex, int dayCount) {
    setStatus(tr("Processing %1 (%2 of %3 days)")
                  .arg(ProgramLanguage::dateText(day))
                  .arg(dayIndex)
                  .arg(dayCount));
}

void TformMain::updateTray() {
    const UploadEngine::State state = FShown->state();
    FTray->actUploadNow->setEnabled(state == UploadEngine::State::Running ||
                                    state == UploadEngine::State::RetryPending);
    // Days are sent again by a cycle of their own, which needs the store's codes.
    FTray->actUploadDaysAgain->setEnabled(FTray->actUploadNow->isEnabled() &&
                                          uploadBlocker(*DataService()).isEmpty());
    FTray->setUploads(FShown->lastUploadTime(), FShown->nextCycleTime(), FShown->lastProblem());
    // A connection that cannot be made is told once, not at every further try.
    if (state == UploadEngine::State::ConnectRetryPending &&
        FTrayEngineState != UploadEngine::State::ConnectRetryPending)
        FTray->notify(status());
    FTrayEngineState = state;
    switch (state) {
    case UploadEngine::State::Stopped:
    case UploadEngine::State::CountingDown:
        FTray->setState(UploaderTray::State::Stopped, status());
        break;
    case UploadEngine::State::Running:
        FTray->setState(UploaderTray::State::Running, status());
        break;
    case UploadEngine::State::Processing:
        FTray->setState(UploaderTray::State::Uploading, status());
        break;
    case UploadEngine::State::RetryPending:
    case UploadEngine::State::ConnectRetryPending:
        FTray->setState(UploaderTray::State::Problem, status());
        break;
    }
}

void TformMain::updateActions() {
    const UploadEngine::State state = FShown->state();
    const bool stopped =
        state == UploadEngine::State::Stopped || state == UploadEngine::State::CountingDown;
    // Upload now shows while the service runs; a stopped window's strip keeps its room for
    // the countdown.
    btnUploadNow->setVisible(!stopped);
    btnUploadDaysAgain->setVisible(!stopped);
    actStartStop->setText(stopped ? tr("Start") : tr("Stop"));
    actStartStop->setEnabled(state != UploadEngine::State::Processing);
    actSettings->setEnabled(stopped);
}

bool TformMain::isStarted() const {
    return FShown->isStarted();
}

bool TformMain::isProcessing() const {
    return FShown->isProcessing();
}

void TformMain::FormCreate(AttachedEngine* service) {
    setStatus(tr("Server is stopped"));
    labAutoStartMessage->hide();
    labServiceNote->hide();
    ThvnDataServices* data = DataService();
    data->setOnAddLogItem(
        [this](const QDateTime& nTime, const QString& sMessage, bool boStopServer) {
            AddActivityLogItem(nTime, sMessage, boStopServer);
        });
    tblActivityLog.open();
    if (!service) {
        // A service's view gets the service's own lines over the link.
        showLogHistory();
    }
    if (service) {
        // The service has its own countdown and timers; this window only shows them.
        data->LoadLocalSettings();
        showService(service);
    } else {
        FShown = FEngine;
        connectEngine();
        FEngine->LoadSettings();
    }
    ShowCompanyAndStore();
    updateActions();
    updateGuide();
}

void TformMain::setStatus(const QString& text) {
    labStatus->setFullText(text);
    FTray->setState(FTray->state(), text);
}

QString TformMain::status() const {
    return labStatus->fullText();
}

void TformMain::ShowCompanyAndStore() {
    labCompanyName->setFullText(DataService()->CompanyName());
    labStoreName->setFullText(DataService()->StoreName());
}

void TformMain::TimerAutoStartTimer() {
    FEngine->TimerAutoStartTimer();
}

void TformMain::CancelAutoStart() {
    FShown->CancelAutoStart();
    labAutoStartMessage->hide();
}

void TformMain::StartServer() {
    FShown->StartServer();
}

void TformMain::StopServer() {
    FShown->StopServer();
}

void TformMain::TimerPollingTimer() {
    FEngine->TimerPollingTimer();
}

void TformMain::AddActivityLogItem(const QDateTime& nTime, const QString& sMessage,
                                   bool boStopServer) {
    writeLogLineToStandardError(nTime, sMessage);
    if (tblActivityLog.active())
        QThread::msleep(3);
    appendLogRow(nTime, sMessage);
    // A line with the stop flag reaches the user through the engine's errorForUser.
    Q_UNUSED(boStopServer);
}

void TformMain::appendLogRow(const QDateTime& nTime, const QString& sMessage) {
    if (tblActivityLog.active()) {
        FLogModel->beginAppend();
        tblActivityLog.append();
        tblActivityLog.fieldByName(QStringLiteral("Time")).setAsDateTime(fromQDateTime(nTime));
        tblActivityLog.fieldByName(QStringLiteral("Message")).setAsString(sMessage);
        tblActivityLog.post();
        FLogModel->endAppend();
        if (tblActivityLog.recordCount() > MaxLogRows) {
            FLogModel->beginTrimFirst();
            tblActivityLog.first();
            tblActivityLog.remove();
            tblActivityLog.last();
            FLogModel->endTrimFirst();
        }
        fitLogRowHeight(FLogModel->rowCount() - 1);
        followNewestRow();
    }
}

bool TformMain::FormCloseQuery() {
    // The service goes on by itself: closing its view closes the view only.
    if (showsService()) {
        tblActivityLog.close();
        return true;
    }
    if (FEngine->isProcessing() && FExitCount < 2) {
        setStatus(tr("Processing messages... The server cannot close right now"));
        ++FExitCount;
        return false;
    }
    if (FEngine->isProcessing()) {
        // The cycle is suspended in a nested event loop: it stops at its next step and
        // the tick that runs it touches nothing once it returns.
        FEngine->AbandonCycle();
    }
    StopServer();
    tblActivityLog.close();
    return true;
}

void TformMain::closeEvent(QCloseEvent* event) {
    const bool exitRequested = std::exchange(FExitRequested, false);
    if (!exitRequested && closesToTray()) {
        hide();
        if (!FToldClosedToTray) {
            FToldClosedToTray = true;
            FTray->notify(showsService()
                              ? tr("The window is closed; the uploads go on as a service. "
                                   "The tray icon opens the window again.")
                              : tr("The uploader goes on in the tray. Its menu opens "
                                   "the window again; Exit ends the uploads."));
        }
        event->ignore();
        return;
    }
    if (FormCloseQuery()) {
        event->accept();
        emit closed();
    } else {
        event->ignore();
    }
}

bool TformMain::closesToTray() const {
    return DataService()->CloseToTray() && FTray->trayIcon() && FTray->trayIcon()->isVisible();
}

void TformMain::actExitExecute() {
    CancelAutoStart();
    FExitRequested = true;
    close();
    FExitRequested = false;
}

void TformMain::actStartStopExecute() {
    CancelAutoStart();
    if (FShown->isStarted())
        StopServer();
    else
        StartServer();
}

void TformMain::actAboutExecute() {
    CancelAutoStart();
    ThvnDataServices* data = DataService();
    ShowAboutBox(data->ServerProductName(), data->ServerVersion(), this);
}

void TformMain::actSettingsExecute() {
    CancelAutoStart();
    const bool saved = ShowSettingsDialog(this);
    ShowCompanyAndStore();
    updateGuide();
    if (saved && !showsService())
        offerStartChoice();
}

void TformMain::actUploadDaysAgainExecute() {
    CancelAutoStart();
    const std::optional<ResendDaysDialog::Days> days = ResendDaysDialog::ask(this);
    // The engine logs the days as its cycle sends them, and how that went.
    if (days && !FShown->ResendDays(days->first, days->second))
        MessageBoxes::showWarning(tr("The uploader cannot send days again now: its uploads are "
                                     "stopped, it is connecting to the database server, or days "
                                     "wait to be sent again already."),
                                  this);
}

void TformMain::offerStartChoice() {
    ThvnDataServices* data = DataService();
    if (!StartChoice::isDue(*data))
        return;
    const bool withTray = FTray->trayIcon() && FTray->trayIcon()->isVisible();
    StartChoice::rememberAsked(*data);
    if (MessageBoxes::askYesNo(StartChoice::question(withTray), this) &&
        !StartChoice::turnOn(*data, QCoreApplication::applicationFilePath(), withTray))
        MessageBoxes::showWarning(tr("The start-up choices could not be saved; they can be set "
                                     "in Settings."),
                                  this);
}
