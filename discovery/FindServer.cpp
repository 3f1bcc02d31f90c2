/*
 * Lets the user find and pick a database server in a dialog that stays unseen as long as the
 * search needs no attention. SearchAndChoose starts the first attempt and runs an event loop;
 * datagrams go to the collector in FSelection, and the timer's expiry in TimerCloseTimer leads to
 * a retry, an evaluation or a close. EvaluateResponses either settles the choice or puts up the
 * server list or the not-found page through ShowPage. Handlers that want to end the dialog go
 * through Close, where FormCloseQuery may refuse. FAbort, FMessageVisible and the chosen server
 * index are the state these steps share.
 */
#include "FindServer.h"

#include "DiscoveryProtocol.h"
#include "DiscoverySearch.h"
#include "Exception.h"
#include "MessageBoxes.h"
#include "WaitTimer.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QRect screenGeometry() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen a size of 800 by 600 stands in, so that the position arithmetic still has
    // numbers to work with.
    return screen ? screen->geometry() : QRect(0, 0, 800, 600);
}

QLabel* makeLabel(const QString& sName, const QString& sText, QWidget* parent) {
    auto* label = new QLabel(sText, parent);
    label->setObjectName(sName);
    label->setWordWrap(true);
    return label;
}

QPushButton* makeButton(const QString& sName, const QString& sText, QWidget* parent) {
    auto* button = new QPushButton(sText, parent);
    button->setObjectName(sName);
    // In a dialog, Enter presses an auto-default button; with this off, Enter in the address field
    // does not set off one of these buttons.
    button->setAutoDefault(false);
    return button;
}

void makeBold(QLabel* label) {
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
}

} // namespace

TformFindDatabaseServer::TformFindDatabaseServer(QWidget* parent) : QDialog(parent) {
    buildForm();
    TimerClose = new WaitTimer(this);
    FSearch = new DiscoverySearch(this);
    connect(TimerClose, &WaitTimer::timeout, this,
            [this] { guarded([this] { TimerCloseTimer(); }); });
    connect(FSearch, &DiscoverySearch::datagramReceived, this,
            [this](const QByteArray& data, const QString& peer) {
                guarded([&] { UDPListenUDPRead(data, peer); });
            });
    connect(FSearch, &DiscoverySearch::sendFailed, this,
            &TformFindDatabaseServer::UDPSendUDPException);
    connect(btnStopSearching, &QPushButton::clicked, this,
            [this] { guarded([this] { btnStopSearchingClick(); }); });
    connect(btnSearchAgain, &QPushButton::clicked, this,
            [this] { guarded([this] { btnSearchAgainClick(); }); });
    connect(btnAbort, &QPushButton::clicked, this,
            [this] { guarded([this] { btnAbortClick(); }); });
    connect(btnClose, &QPushButton::clicked, this,
            [this] { guarded([this] { btnCloseClick(); }); });
    // labMessage1DblClick toggles, so it is called just when the address field is hidden; if a
    // double-click on the headline had already opened the field, a second call would close it
    // again.
    connect(btnTypeAddress, &QPushButton::clicked, this, [this] {
        if (edComputerIP->isHidden())
            labMessage1DblClick();
        btnTypeAddress->hide();
        edComputerIP->setFocus();
    });
    // The row the list marks as current without selecting it (as it does when it gets the
    // focus) would look chosen while Connect to Server has nothing: such a row is let go, so
    // that the highlighted row is always the selected one.
    lbServers->installEventFilter(this);
    // Only the user's selection (a click or the arrow keys) chooses a row: the list makes
    // its first row current, unselected, whenever it gets the focus back.
    connect(lbServers, &QListWidget::itemSelectionChanged, this, [this] { lbServersClick(); });
    connect(lbServers, &QListWidget::itemDoubleClicked, this,
            [this] { guarded([this] { lbServersDblClick(); }); });
    labMessage1->installEventFilter(this);
    layoutServerList->installEventFilter(this);
}

TformFindDatabaseServer::~TformFindDatabaseServer() {
    // The search object is a child and still exists in this destructor body. Closing its socket
    // here frees the answer port, which was bound exclusively, for the next search.
    StopListening();
}

void TformFindDatabaseServer::buildForm() {
    setObjectName(QStringLiteral("formFindDatabaseServer"));
    setWindowTitle(tr("Data Server Discovery"));
    // The customised hints ask for a title bar but no close button, which leaves the dialog's own
    // buttons as the visible ways out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(kWidth, kHeight);

    TabControl = new QStackedWidget(this);
    TabControl->setObjectName(QStringLiteral("TabControl"));
    auto* formLayout = new QVBoxLayout(this);
    formLayout->setContentsMargins(0, 0, 0, 0);
    formLayout->addWidget(TabControl);

    tsSearching = new QWidget(TabControl);
    tsSearching->setObjectName(QStringLiteral("tsSearching"));
    Rectangle1 = new QFrame(tsSearching);
    Rectangle1->setObjectName(QStringLiteral("Rectangle1"));
    Rectangle1->setFixedWidth(36);
    Rectangle1->setStyleSheet(QStringLiteral(
        "background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #1f4e79, stop:1 #9dc3e6);"));
    layoutSearching = new QWidget(tsSearching);
    layoutSearching->setObjectName(QStringLiteral("layoutSearching"));
    labMessage =
        makeLabel(QStringLiteral("labMessage"), tr("Searching for server..."), layoutSearching);
    makeBold(labMessage);
    Label1 = makeLabel(QStringLiteral("Label1"), tr("Please wait."), layoutSearching);
    // Each try waits for its answers; the progress bar takes a tenth of its length a try.
    constexpr int Tries = 100 / 10 + 1;
    constexpr int TryWaitSeconds = DiscoveryProtocol::kRequestWaitMs / 1000;
    // The figures shown are 100 / 10 + 1 = 11 tries of 10 seconds, that is 110 seconds, and (110 +
    // 30) / 60 = 2 minutes, rounded to the nearest. They must stay in step with the increment of
    // 10 in TimerCloseTimer.
    labWaitTime = makeLabel(
        QStringLiteral("labWaitTime"),
        tr("Each try waits %1 seconds for an answer; after %2 tries (about %3 minutes) the "
           "search ends. Stop Searching ends it at once.")
            .arg(TryWaitSeconds)
            .arg(Tries)
            .arg((Tries * TryWaitSeconds + 30) / 60),
        layoutSearching);
    ProgressBarRetry = new QProgressBar(layoutSearching);
    ProgressBarRetry->setObjectName(QStringLiteral("ProgressBarRetry"));
    ProgressBarRetry->setRange(0, 100);
    ProgressBarRetry->setValue(0);
    ProgressBarRetry->setTextVisible(false);
    Label2 = makeLabel(QStringLiteral("Label2"),
                       tr("Note: If this computer has a firewall, allow the servers' "
                          "answers in on UDP port %1 (for example: sudo ufw allow "
                          "%1/udp).")
                           .arg(DiscoveryProtocol::kAnswerPort),
                       layoutSearching);
    btnStopSearching =
        makeButton(QStringLiteral("btnStopSearching"), tr("Stop Searching"), layoutSearching);
    auto* searchingColumn = new QVBoxLayout(layoutSearching);
    searchingColumn->addWidget(labMessage);
    searchingColumn->addWidget(Label1);
    searchingColumn->addWidget(labWaitTime);
    searchingColumn->addWidget(ProgressBarRetry);
    searchingColumn->addWidget(Label2);
    searchingColumn->addStretch();
    searchingColumn->addWidget(btnStopSearching, 0, Qt::AlignRight);
    auto* searchingRow = new QHBoxLayout(tsSearching);
    searchingRow->setContentsMargins(0, 0, 0, 0);
    searchingRow->addWidget(Rectangle1);
    searchingRow->addWidget(layoutSearching);

    tsServerList = new QWidget(TabControl);
    tsServerList->setObjectName(QStringLiteral("tsServerList"));
    layoutServerList = new QWidget(tsServerList);
    layoutServerList->setObjectName(QStringLiteral("layoutServerList"));
    labMessage1 = makeLabel(QStringLiteral("labMessage1"), QString(), layoutServerList);
    makeBold(labMessage1);
    labMessage2 = makeLabel(QStringLiteral("labMessage2"), QString(), layoutServerList);
    lbServers = new QListWidget(layoutServerList);
    lbServers->setObjectName(QStringLiteral("lbServers"));
    Label5 = makeLabel(QStringLiteral("Label5"), tr("Server IP:"), layoutServerList);
    Label5->setWordWrap(false);
    edComputerIP = new QLineEdit(layoutServerList);
    edComputerIP->setObjectName(QStringLiteral("edComputerIP"));
    ckDoNotClear = new QCheckBox(tr("Do not clear other servers"), layoutServerList);
    ckDoNotClear->setObjectName(QStringLiteral("ckDoNotClear"));
    ckSaveDefault = new QCheckBox(tr("Save selected as the default"), layoutServerList);
    ckSaveDefault->setObjectName(QStringLiteral("ckSaveDefault"));
    btnClose = makeButton(QStringLiteral("btnClose"), tr("Connect to Server"), layoutServerList);
    btnSearchAgain =
        makeButton(QStringLiteral("btnSearchAgain"), tr("Search Again"), layoutServerList);
    btnAbort = makeButton(QStringLiteral("btnAbort"), tr("Abort Connection"), layoutServerList);
    btnTypeAddress =
        makeButton(QStringLiteral("btnTypeAddress"), tr("&Type the Address..."), layoutServerList);
    btnTypeAddress->hide();

    auto* listArea = new QGridLayout;
    // The list spans both columns of row 0, and the address label and field lie in the same cells.
    // They are therefore shown in turn: labMessage1DblClick and fillServerRows hide one side when
    // they show the other.
    listArea->addWidget(lbServers, 0, 0, 1, 2);
    listArea->addWidget(Label5, 0, 0, Qt::AlignTop);
    listArea->addWidget(edComputerIP, 0, 1, Qt::AlignTop);
    auto* checkRow = new QHBoxLayout;
    checkRow->addWidget(ckDoNotClear);
    checkRow->addWidget(ckSaveDefault);
    checkRow->addStretch();
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(btnClose);
    buttonRow->addWidget(btnTypeAddress);
    buttonRow->addWidget(btnSearchAgain);
    buttonRow->addWidget(btnAbort);
    auto* listColumn = new QVBoxLayout(layoutServerList);
    listColumn->addWidget(labMessage1);
    listColumn->addWidget(labMessage2);
    listColumn->addLayout(listArea, 1);
    listColumn->addLayout(checkRow);
    listColumn->addLayout(buttonRow);
    auto* listPage = new QVBoxLayout(tsServerList);
    listPage->setContentsMargins(0, 0, 0, 0);
    listPage->addWidget(layoutServerList);

    TabControl->addWidget(tsSearching);
    TabControl->addWidget(tsServerList);
    TabControl->setCurrentWidget(tsSearching);

    // The list page starts without the address field and the two check boxes; they come out on a
    // double-click on the headline and a click on the page's background.
    setComputerIPVisible(false);
    ckDoNotClear->hide();
    ckSaveDefault->hide();
    fitHeightToTexts();
}

void TformFindDatabaseServer::fitHeightToTexts() {
    // 459 by 260, or taller where the page's wrapped texts need it (a longer translation, a
    // larger font); the width stays.
    QLayout* page = TabControl->currentWidget()->layout();
    // Lays the page out with its present texts before it is measured. For that reason the texts
    // must be set, and the page be the current one, before this method is called.
    page->activate();
    setFixedSize(kWidth, std::max(kHeight, page->totalHeightForWidth(kWidth)));
}

// Runs a handler that Qt's event loop calls and turns an Exception into a message box. Qt does not
// support exceptions that travel through its event loop, so a handler that can throw, such as one
// that leads to StartSearch, needs this wrapper.
template <typename Handler> void TformFindDatabaseServer::guarded(Handler handler) {
    try {
        handler();
    } catch (const Exception& error) {
        MessageBoxes::showError(error.message(), this);
    }
}

void TformFindDatabaseServer::setComputerIPVisible(bool boVisible) {
    edComputerIP->setVisible(boVisible);
    Label5->setVisible(boVisible);
}

void TformFindDatabaseServer::RunDiscovery(const QString& AppCode, bool SetupMode,
                                           QString& ChosenName, QString& ChosenVersion,
                                           int& ChosenMainPort, int& ChosenAdminPort,
                                           bool DetectOnly, QString& ChosenAddress) {
    // Flags left from an earlier run would make SearchAndChoose report an abort, or make
    // FormCloseQuery demand a selection from a list that is not on view. The dialog then hands
    // itself to FSelection, which runs the search with it and fills the Chosen values.
    FAbort = false;
    FMessageVisible = false;
    FSelection.configure(AppCode, SetupMode, DetectOnly);
    FSelection.RunDiscovery(*this, ChosenName, ChosenVersion, ChosenMainPort, ChosenAdminPort,
                            ChosenAddress);
}

// Runs one search to its end and returns false when the user gave up. An Exception from the first
// StartSearch is not caught here and goes to the caller, whereas those of later tries are shown by
// guarded.
bool TformFindDatabaseServer::SearchAndChoose(TServerSelection& selection) {
    edComputerIP->setText(selection.typedAddress());
    // The check box states the opposite of the stored setting: it is ticked when other
    // registrations are not to be cleared.
    ckDoNotClear->setChecked(!selection.clearAppRegistries());
    // FFinished records that the dialog ended during the unseen loop, for instance because a
    // server was chosen without a question. Calling exec after that would open a dialog whose work
    // is done.
    FFinished = false;
    const QMetaObject::Connection finished =
        connect(this, &QDialog::finished, this, [this] { FFinished = true; });
    StartSearch();
    // Centres the dialog sideways: on a screen 1920 wide, (1920 - 459) / 2 = 730. ShowPage keeps
    // this x and replaces the y of -5000 with a visible one.
    move((screenGeometry().width() - width()) / 2, -5000);
    {
        // The first attempt runs without showing the dialog at all (a window manager would
        // put a window placed off screen back on it); user input waits meanwhile, as a modal
        // dialog would make it. ShowPage ends this loop when the dialog is to be seen.
        QEventLoop unseen;
        // ShowPage reaches the loop through this pointer. It refers to a local object, so it has
        // to be null again before the block ends; later pages are shown while exec runs and have
        // no loop to quit.
        FUnseenLoop = &unseen;
        connect(this, &QDialog::finished, &unseen, &QEventLoop::quit);
        unseen.exec(QEventLoop::ExcludeUserInputEvents);
        FUnseenLoop = nullptr;
    }
    if (!FFinished)
        exec();
    disconnect(finished);
    // The typed address goes back to the selection even after an abort; the return value alone
    // tells the two endings apart.
    selection.setTypedAddress(edComputerIP->text());
    return !FAbort;
}

bool TformFindDatabaseServer::ConfirmChangeOfServer(const QString& sRemembered,
                                                    const QString& sNew) {
    if (MessageBoxes::askWarningYesNo(TServerSelection::changeOfServerQuestion(sRemembered, sNew),
                                      this))
        return true;
    // A refusal counts as giving up the whole connection, just as in btnAbortClick, and not as a
    // wish to choose another server.
    FAbort = true;
    TServerSelection::NoteUserGaveUp();
    return false;
}

void TformFindDatabaseServer::Warn(const QString& sText) {
    MessageBoxes::showWarning(sText, this);
}

bool TformFindDatabaseServer::ListWasShown() const {
    // FMessageVisible alone is not enough, since the not-found page sets it too; that page has no
    // rows, and a single row offers no choice.
    return FMessageVisible && lbServers->count() > 1;
}

// No value means that the check box was hidden, so the user was not asked. The caller can tell
// this from an unticked box. SaveAsDefault follows the same rule.
std::optional<bool> TformFindDatabaseServer::DoNotClearOthers() const {
    return ckDoNotClear->isHidden() ? std::nullopt : std::optional<bool>(ckDoNotClear->isChecked());
}

std::optional<bool> TformFindDatabaseServer::SaveAsDefault() const {
    return ckSaveDefault->isHidden() ? std::nullopt
                                     : std::optional<bool>(ckSaveDefault->isChecked());
}

void TformFindDatabaseServer::StartListening() {
    FSearch->StartListening();
}

void TformFindDatabaseServer::StopListening() {
    FSearch->StopListening();
}

// Begins one attempt, the first or a retry. The timer starts last, so if binding or sending
// throws, no expiry follows that would begin yet another attempt.
void TformFindDatabaseServer::StartSearch() {
    TimerClose->stop();
    FSelection.startAttempt();
    {
        // Emptying the list must not reach lbServersClick as if the user had changed the
        // selection.
        const QSignalBlocker blocker(lbServers);
        lbServers->clear();
    }
    // The answer port is bound before the request goes out, so that even the quickest answer is
    // received.
    StopListening();
    StartListening();
    FSearch->SendRequest(FSelection.appCode());
    FSelection.AddTrace(QStringLiteral("Broadcast sent"));
    // Sets the full wait again, because an answer in an earlier attempt may have left the short
    // one in place.
    TimerClose->setInterval(DiscoveryProtocol::kRequestWaitMs);
    TimerClose->start();
}

void TformFindDatabaseServer::UDPListenUDPRead(const QByteArray& AData,
                                               const QString& sPeerAddress) {
    TimerClose->stop();
    const ResponseCollector::Outcome outcome =
        FSelection.responses().handleDatagram(AData, sPeerAddress);
    for (const QString& line : outcome.traceLines)
        FSelection.AddTrace(line);
    // Other datagrams leave the interval as it is: 10 seconds before the first answer, 750 ms
    // after it.
    if (outcome.isAnswer)
        TimerClose->setInterval(DiscoveryProtocol::kAnswerWaitMs);
    TimerClose->start();
}

void TformFindDatabaseServer::UDPSendUDPException(const QString&) {
    // A search that just detects has nobody to inform, so the failure passes without a message
    // box.
    if (FSelection.detectOnly())
        return;
    MessageBoxes::showMessage(
        tr("The server discovery message could not be sent. This computer must be connected "
           "to a network to run it in network mode.\r(%1:%2)")
            .arg(FSelection.serverName(), edComputerIP->text()),
        this);
}

// Decides what follows when a wait ends; the Stop Searching and Search Again buttons call it
// directly to use the same decision. It retries or gives up when there is nothing to go on, and
// otherwise closes or asks the user.
void TformFindDatabaseServer::TimerCloseTimer() {
    TimerClose->stop();
    const bool nothingFound =
        serverIndex() == -1 && edComputerIP->text().isEmpty() && serverList().isEmpty();
    if (nothingFound) {
        StopListening();
        if (FSelection.detectOnly()) {
            // The progress bar doubles as the counter of tries. It stands at 0 in the first and at
            // 100 in the eleventh, after which 110 exceeds 100 and the search ends with an
            // evaluation.
            Close();
        } else if (ProgressBarRetry->value() + 10 > 100) {
            EvaluateResponses();
        } else {
            ProgressBarRetry->setValue(ProgressBarRetry->value() + 10);
            ShowPage(1);
            StartSearch();
        }
        return;
    }
    // The order matters: the evaluation, which may put up the list page, runs just when servers
    // are listed and none is selected. An empty list at this point means that an address was typed
    // or an index is set.
    if (serverList().isEmpty() || serverIndex() >= 0 || EvaluateResponses())
        Close();
}

void TformFindDatabaseServer::fillServerRows() {
    setComputerIPVisible(false);
    btnTypeAddress->hide();
    lbServers->show();
    btnClose->show();
    setWindowTitle(tr("Select Data Server"));
    TabControl->setCurrentWidget(tsServerList);
    // Row i names entry i; the rows are rebuilt as late answers add entries.
    const QSignalBlocker blocker(lbServers);
    lbServers->clear();
    lbServers->addItems(serverList().rowCaptions());
    if (serverIndex() >= 0)
        lbServers->setCurrentRow(serverIndex());
    else
        lbServers->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

// Returns true when a server is settled and the dialog may close. False means that a page now
// waits for the user, except for a detect-only search that found nothing, which shows no page.
bool TformFindDatabaseServer::EvaluateResponses() {
    switch (FSelection.EvaluateResponses()) {
    case TServerSelection::Evaluation::Chosen:
        if (!FSelection.detectOnly() && serverList().count() > 1)
            fillServerRows();
        return true;
    case TServerSelection::Evaluation::NotFound:
        if (FSelection.detectOnly())
            return false;
        TabControl->setCurrentWidget(tsServerList);
        labMessage1->setText(tr("A Database Server cannot be found on this network."));
        labMessage1->setToolTip(tr("Double-click here to type the database server's address."));
        btnTypeAddress->show();
        labMessage2->setText(
            tr("To correct this problem:\r\n1. Make sure this computer is connected to a network "
               "with a database server\r\n2. Make sure the database server computer is running"
               "\r\n3. Make sure this computer's firewall is not blocking communication with the "
               "database server computer (port 22009, UDP) and lets the answers in on UDP port "
               "%1 (for example: sudo ufw allow %1/udp)")
                .arg(DiscoveryProtocol::kAnswerPort));
        lbServers->hide();
        btnClose->hide();
        // The height is fitted before ShowPage, which works out the vertical position from it.
        fitHeightToTexts();
        ShowPage(2);
        return false;
    case TServerSelection::Evaluation::Choose:
        break;
    }
    fillServerRows();
    labMessage1->setToolTip(QString());
    if (FSelection.setupMode()) {
        labMessage1->setText(tr("Multiple Database Servers Found."));
        labMessage2->setText(
            tr("There is more than one computer running the Database Server. Only one computer can "
               "be used as the Database Server for this program. Select the correct computer below "
               "that should be used as your database server."));
    } else {
        labMessage1->setText(tr("Multiple databases for this program found."));
        labMessage2->setText(
            tr("There is more than one computer with data for this program. Select the correct "
               "computer below that is your database server. The servers not selected will have "
               "their data connection removed. (The data will not be deleted.)"));
    }
    fitHeightToTexts();
    ShowPage(2);
    return false;
}

// Brings up page 1 (searching) or the list page for any other number. Going back to page 1 does
// not reset FMessageVisible; btnSearchAgainClick does that itself.
void TformFindDatabaseServer::ShowPage(int nPage) {
    TabControl->setCurrentWidget(nPage == 1 ? tsSearching : tsServerList);
    if (nPage != 1)
        FMessageVisible = true;
    // A fifth of the free height goes above the dialog: with 1080 and a height of 260, (1080 -
    // 260) / 5 = 164.
    move(x(), (screenGeometry().height() - height()) / 5);
    if (FUnseenLoop)
        FUnseenLoop->quit();
}

// Decides whether the dialog may close. After an abort it may at once; with the list page on view
// a non-empty list needs a selected row; before that the evaluation decides, and it may itself
// open the list page and so keep the dialog up.
void TformFindDatabaseServer::FormCloseQuery(bool& CanClose) {
    StopListening();
    // Nothing is heard any more, so no wait may end in a new search (Esc while retrying).
    TimerClose->stop();
    if (FAbort) {
        CanClose = true;
    } else if (FMessageVisible) {
        CanClose = lbServers->count() == 0 || serverIndex() >= 0;
        if (!CanClose)
            MessageBoxes::showWarning(
                tr("A computer (database server) must be selected to continue."), this);
    } else {
        // The evaluation stands first so that it also runs for a detect-only search, which may
        // then close whatever the result.
        CanClose = EvaluateResponses() || FSelection.detectOnly();
    }
}

// Closes the dialog if FormCloseQuery agrees. A refusal leaves it open with the socket closed and
// the timer stopped, and both stay so until StartSearch runs again.
void TformFindDatabaseServer::Close() {
    bool canClose = true;
    FormCloseQuery(canClose);
    if (canClose)
        done(QDialog::Accepted);
}

void TformFindDatabaseServer::closeEvent(QCloseEvent* event) {
    // The event itself is refused so that the window goes away through done alone, after the
    // checks in Close.
    event->ignore();
    guarded([this] { Close(); });
}

void TformFindDatabaseServer::btnStopSearchingClick() {
    // A full bar makes TimerCloseTimer take the give-up branch when nothing was found. If servers
    // have answered, the bar plays no part and they are evaluated at once.
    ProgressBarRetry->setValue(100);
    TimerCloseTimer();
}

// Everything TimerCloseTimer tests for a find is emptied first, since a leftover entry, index or
// address would make it close or evaluate instead of searching. As that call moves the bar from 0
// to 10 at once, a renewed search has 10 tries and not 11.
void TformFindDatabaseServer::btnSearchAgainClick() {
    FMessageVisible = false;
    ProgressBarRetry->setValue(0);
    FSelection.responses().entries().clear();
    setServerIndex(-1);
    edComputerIP->clear();
    TimerCloseTimer();
}

void TformFindDatabaseServer::btnAbortClick() {
    // Must be set before Close, because FormCloseQuery would otherwise insist on a selected
    // server.
    FAbort = true;
    TServerSelection::NoteUserGaveUp();
    Close();
}

void TformFindDatabaseServer::lbServersClick() {
    const QList<QListWidgetItem*> selected = lbServers->selectedItems();
    // A row number is also the index of its entry, as fillServerRows adds the captions in order;
    // -1 stands for no choice.
    setServerIndex(selected.isEmpty() ? -1 : lbServers->row(selected.first()));
}

void TformFindDatabaseServer::lbServersDblClick() {
    lbServersClick();
    if (serverIndex() >= 0)
        Close();
}

// Swaps the server list and the address field. isHidden is asked rather than isVisible, which is
// also false while the dialog itself is not on screen. The connect button is shown again because
// the not-found page hides it.
void TformFindDatabaseServer::labMessage1DblClick() {
    setComputerIPVisible(edComputerIP->isHidden());
    lbServers->setVisible(edComputerIP->isHidden());
    btnClose->show();
}

// Toggles the two check boxes. Hiding them also withdraws their answers, because DoNotClearOthers
// and SaveAsDefault then return no value.
void TformFindDatabaseServer::layoutServerListClick() {
    ckDoNotClear->setVisible(ckDoNotClear->isHidden());
    ckSaveDefault->setVisible(ckSaveDefault->isHidden());
}

bool TformFindDatabaseServer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == labMessage1) {
        if (event->type() == QEvent::MouseButtonDblClick) {
            labMessage1DblClick();
            return true;
        }
        // The headline takes its own clicks; they do not reach the page below it.
        return event->type() == QEvent::MouseButtonPress ||
               event->type() == QEvent::MouseButtonRelease;
    }
    // The press is acted on but not consumed; it goes on to the base class at the end.
    if (watched == layoutServerList && event->type() == QEvent::MouseButtonPress)
        layoutServerListClick();
    if (watched == lbServers && event->type() == QEvent::FocusIn) {
        // After the list has handled the focus (and made a row current).
        QTimer::singleShot(0, lbServers, [this] {
            if (lbServers->selectedItems().isEmpty())
                lbServers->selectionModel()->setCurrentIndex(QModelIndex(),
                                                             QItemSelectionModel::NoUpdate);
        });
    }
    return QDialog::eventFilter(watched, event);
}

// The dialog lives for one call. When it returns or an Exception leaves it, the destructor closes
// the socket, so the answer port does not stay taken between searches.
void FindDataServerWithDialog(const QString& AppCode, bool SetupMode, QString& ChosenName,
                              QString& ChosenVersion, int& ChosenMainPort, int& ChosenAdminPort,
                              bool DetectOnly, QString& ChosenAddress) {
    TformFindDatabaseServer dialog;
    dialog.RunDiscovery(AppCode, SetupMode, ChosenName, ChosenVersion, ChosenMainPort,
                        ChosenAdminPort, DetectOnly, ChosenAddress);
}

// A window program has to call this before its first FindDataServer; until then the choice is made
// without a dialog.
void useDiscoveryDialog() {
    setFindDataServer(&FindDataServerWithDialog);
}
