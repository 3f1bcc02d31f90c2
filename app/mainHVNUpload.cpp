#include "mainHVNUpload.h"

#include "About.h"
#include "ActivityLogModel.h"
#include "DataServiceMain.h"
#include "ElidedLabel.h"
#include "Exception.h"
#include "MessageBoxes.h"
#include "ProductArt.h"
#include "Settings.h"
#include "UploadData.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>

namespace {

constexpr int MaxLogRows = 500;
constexpr int FirstTickDelay = 3000;
constexpr int RetryInterval = 1800000;

QFrame* greyLine(bool vertical) {
    auto* line = new QFrame;
    line->setStyleSheet(QStringLiteral("background: grey;"));
    if (vertical)
        line->setFixedWidth(1);
    else
        line->setFixedHeight(1);
    return line;
}

// Log lines also go to standard error, so a terminal or service manager sees them.
void echoToStandardError(const QDateTime& nTime, const QString& sMessage) {
    const QByteArray line = nTime.toString(Qt::ISODate).toUtf8() + ' ' + sMessage.toUtf8() + '\n';
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
    std::fflush(stderr);
}

} // namespace

TformMain::TformMain(QWidget* parent) : QWidget(parent) {
    buildWindow();
    FormCreate();
}

TformMain::~TformMain() {
    DataService()->setOnAddLogItem({});
}

QPushButton* TformMain::makeButton(QAction* action) {
    auto* button = new QPushButton(action->text());
    button->setFixedWidth(90);
    connect(button, &QPushButton::clicked, action, &QAction::trigger);
    connect(action, &QAction::changed, button, [button, action] {
        button->setText(action->text());
        button->setEnabled(action->isEnabled());
    });
    addAction(action);
    return button;
}

void TformMain::buildWindow() {
    setWindowTitle(QStringLiteral("Halvane Dashboard Uploader"));
    resize(633, 423);
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    setPalette(background);

    actExit = new QAction(QStringLiteral("E&xit"), this);
    actStartStop = new QAction(QStringLiteral("Start"), this);
    actAbout = new QAction(QStringLiteral("About"), this);
    actSettings = new QAction(QStringLiteral("Settings"), this);
    connect(actExit, &QAction::triggered, this, &TformMain::actExitExecute);
    connect(actStartStop, &QAction::triggered, this, &TformMain::actStartStopExecute);
    connect(actAbout, &QAction::triggered, this, &TformMain::actAboutExecute);
    connect(actSettings, &QAction::triggered, this, &TformMain::actSettingsExecute);

    TimerPolling = new QTimer(this);
    TimerAutoStart = new QTimer(this);
    TimerAutoStart->setInterval(1000);
    connect(TimerPolling, &QTimer::timeout, this, &TformMain::TimerPollingTimer);
    connect(TimerAutoStart, &QTimer::timeout, this, &TformMain::TimerAutoStartTimer);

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
    picture->setPixmap(productPicture(QSize(149, 371)));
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
    statusRow->addWidget(labStatus, 1);
    statusOuter->addWidget(LayoutStatus);
    right->addWidget(statusPanel);
    right->addWidget(greyLine(false));

    // layoutGrid: heading, the activity log grid and the company and store names.
    auto* gridArea = new QVBoxLayout;
    gridArea->setContentsMargins(10, 6, 10, 6);
    gridArea->setSpacing(0);
    auto* heading = new QLabel(QStringLiteral("Activity Log"));
    heading->setFont(bold);
    gridArea->addWidget(heading);
    gridArea->addSpacing(14);

    tblActivityLog.setFieldDefs(
        {{QStringLiteral("Time"), ftDateTime, 0}, {QStringLiteral("Message"), ftString, 250}});
    FLogModel = new ActivityLogModel(tblActivityLog, this);
    gridActivityLog = new QTableView;
    gridActivityLog->setModel(FLogModel);
    gridActivityLog->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridActivityLog->setSelectionMode(QAbstractItemView::SingleSelection);
    gridActivityLog->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridActivityLog->setWordWrap(true);
    gridActivityLog->setStyleSheet(QStringLiteral("QTableView { gridline-color: silver; }"));
    gridActivityLog->verticalHeader()->hide();
    gridActivityLog->verticalHeader()->setDefaultSectionSize(22);
    gridActivityLog->horizontalHeader()->setFixedHeight(20);
    gridActivityLog->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // 120 pixels, or what the time text needs in this font.
    gridActivityLog->setColumnWidth(0,
                                    std::max(120, gridActivityLog->fontMetrics().horizontalAdvance(
                                                      QStringLiteral("12-30-2026  12:59 PM")) +
                                                      12));
    gridActivityLog->setColumnWidth(1, 270);
    // The Message column fills the rest of the grid at every size; a cell that cuts its
    // message shows it whole as a tooltip.
    gridActivityLog->horizontalHeader()->setStretchLastSection(true);
    gridArea->addWidget(gridActivityLog, 1);
    gridArea->addSpacing(8);

    auto* names = new QHBoxLayout;
    labCompanyName = new QLabel;
    labStoreName = new QLabel;
    labStoreName->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    names->addWidget(labCompanyName, 1, Qt::AlignLeft);
    names->addWidget(labStoreName, 1, Qt::AlignRight);
    gridArea->addLayout(names);
    gridArea->addSpacing(8);
    right->addLayout(gridArea, 1);

    // LayoutButtons: a strip along the bottom with a grey line along its top.
    root->addWidget(greyLine(false));
    auto* buttonStrip = new QWidget;
    buttonStrip->setFixedHeight(42);
    auto* buttons = new QHBoxLayout(buttonStrip);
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

void TformMain::FormCreate() {
    FIsStarted = false;
    setStatus(QStringLiteral("Server is stopped"));
    labAutoStartMessage->hide();
    ThvnDataServices* data = DataService();
    data->setOnAddLogItem(
        [this](const QDateTime& nTime, const QString& sMessage, bool boStopServer) {
            AddActivityLogItem(nTime, sMessage, boStopServer);
        });
    tblActivityLog.open();
    data->LoadLocalSettings();
    TimerPolling->setInterval(data->PollingInterval());
    ShowCompanyAndStore();
    if (data->DelayStart()) {
        FStartCount = data->DelaySeconds();
        TimerAutoStart->start();
    }
}

void TformMain::setStatus(const QString& text) {
    labStatus->setFullText(text);
}

QString TformMain::status() const {
    return labStatus->fullText();
}

void TformMain::ShowCompanyAndStore() {
    labCompanyName->setText(DataService()->CompanyName());
    labStoreName->setText(DataService()->StoreName());
}

void TformMain::TimerAutoStartTimer() {
    if (FStartCount == 0) {
        CancelAutoStart();
        StartServer();
        return;
    }
    --FStartCount;
    labAutoStartMessage->setVisible(true);
    labAutoStartMessage->setText(
        QStringLiteral("Server will start in %1 seconds").arg(FStartCount));
}

void TformMain::CancelAutoStart() {
    TimerAutoStart->stop();
    labAutoStartMessage->hide();
}

void TformMain::StartServer() {
    ThvnDataServices* data = DataService();
    if (!data->OpenDataConnection(false))
        return;
    FIsStarted = true;
    setStatus(QStringLiteral("Server is running"));
    actStartStop->setText(QStringLiteral("Stop"));
    actSettings->setEnabled(false);
    TimerPolling->setInterval(FirstTickDelay);
    TimerPolling->start();
    data->AddToLog(QStringLiteral("Server started"), false);
}

void TformMain::StopServer() {
    TimerPolling->stop();
    FIsStarted = false;
    setStatus(QStringLiteral("Server is stopped"));
    actStartStop->setText(QStringLiteral("Start"));
    actSettings->setEnabled(true);
    FProcessing = false;
    ThvnDataServices* data = DataService();
    data->CloseDataConnection();
    data->AddToLog(QStringLiteral("Server stopped"), false);
}

void TformMain::TimerPollingTimer() {
    TimerPolling->stop();
    TimerPolling->setInterval(DataService()->PollingInterval());
    FProcessing = true;
    setStatus(QStringLiteral("Processing"));
    actStartStop->setEnabled(false);

    bool succeeded = false;
    try {
        succeeded = RunUploadCycle(LayoutStatus);
    } catch (const Exception& error) {
        if (!FClosed)
            MessageBoxes::showError(error.message(), this);
    } catch (const std::exception& error) {
        if (!FClosed)
            MessageBoxes::showError(QString::fromUtf8(error.what()), this);
    }
    // The window was closed while the cycle ran: the service is stopped and the log
    // closed, so nothing here may be touched again.
    if (FClosed)
        return;

    if (succeeded) {
        TimerPolling->start();
        setStatus(QStringLiteral("Server is running"));
    } else {
        TimerPolling->setInterval(RetryInterval);
        TimerPolling->start();
        setStatus(QStringLiteral("Data upload problem, will try again in 30 minutes."));
    }
    actStartStop->setEnabled(true);
    FProcessing = false;
}

void TformMain::AddActivityLogItem(const QDateTime& nTime, const QString& sMessage,
                                   bool boStopServer) {
    echoToStandardError(nTime, sMessage);
    if (tblActivityLog.active()) {
        QThread::msleep(3);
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
        const QModelIndex current = FLogModel->index(tblActivityLog.recNo() - 1, 0);
        gridActivityLog->setCurrentIndex(current);
        gridActivityLog->scrollTo(current);
    }
    if (boStopServer)
        MessageBoxes::showError(QStringLiteral("ERROR: ") + sMessage, this);
}

bool TformMain::FormCloseQuery() {
    if (FProcessing && FExitCount < 2) {
        setStatus(QStringLiteral("Processing messages... The server cannot close right now"));
        ++FExitCount;
        return false;
    }
    if (FProcessing) {
        // The cycle is suspended in a nested event loop: it stops at its next step and
        // the tick that runs it touches nothing once it returns.
        FClosed = true;
        CancelUploadCycle();
    }
    StopServer();
    tblActivityLog.close();
    return true;
}

void TformMain::closeEvent(QCloseEvent* event) {
    if (FormCloseQuery())
        event->accept();
    else
        event->ignore();
}

void TformMain::actExitExecute() {
    CancelAutoStart();
    close();
}

void TformMain::actStartStopExecute() {
    CancelAutoStart();
    if (FIsStarted)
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
    ShowSettingsDialog(this);
    ShowCompanyAndStore();
}
