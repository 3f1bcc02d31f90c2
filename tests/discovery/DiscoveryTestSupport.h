#pragma once

#include "FindServer.h"
#include "FreeUdpPort.h"
#include "MessageBoxes.h"
#include "WaitTimer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QNetworkDatagram>
#include <QTest>
#include <QTimer>
#include <QUdpSocket>
#include <functional>
#include <map>
#include <memory>

// Helpers for tests that drive the discovery dialog over loopback.

// Plays the database servers' side: each request received on 127.0.0.1 makes every scripted
// answer go to the dialog's answer port on 127.0.0.1, each from its own loopback address.
class AnswerScript : public QObject {
public:
    explicit AnswerScript(quint16 nAnswerPort) : FAnswerPort(nAnswerPort) {
        FRequests.bind(QHostAddress::LocalHost, 0);
        connect(&FRequests, &QUdpSocket::readyRead, this, [this] {
            while (FRequests.hasPendingDatagrams()) {
                FLastRequest = FRequests.receiveDatagram().data();
                ++FRequestCount;
                for (const auto& [answer, source] : FAnswers)
                    senderFor(source).writeDatagram(answer, QHostAddress::LocalHost, FAnswerPort);
            }
        });
    }

    void answer(const QByteArray& datagram, const QString& sSource) {
        FAnswers.append({datagram, sSource});
    }
    // Later requests get no answers (until new ones are scripted).
    void clearAnswers() { FAnswers.clear(); }
    quint16 port() const { return FRequests.localPort(); }
    quint16 answerPort() const { return FAnswerPort; }
    int requestCount() const { return FRequestCount; }
    const QByteArray& lastRequest() const { return FLastRequest; }

private:
    QUdpSocket& senderFor(const QString& sSource) {
        auto& socket = FSenders[sSource];
        if (!socket) {
            socket = std::make_unique<QUdpSocket>();
            socket->bind(QHostAddress(sSource), 0);
        }
        return *socket;
    }

    quint16 FAnswerPort;
    QUdpSocket FRequests;
    QList<std::pair<QByteArray, QString>> FAnswers;
    std::map<QString, std::unique_ptr<QUdpSocket>> FSenders;
    int FRequestCount = 0;
    QByteArray FLastRequest;
};

// Records every message box and answers the questions from a queue (Yes when empty).
class RecordingBoxes {
public:
    MessageBoxes::Answer answer(const MessageBoxes::Request& request) {
        if (request.yesNo) {
            const bool warning = request.icon == MessageBoxes::Icon::Warning;
            shown.append((warning ? "question: " : "other question: ") + request.text);
            const bool yes = answers.isEmpty() ? true : answers.takeFirst();
            return yes ? MessageBoxes::Answer::Yes : MessageBoxes::Answer::No;
        }
        static const std::map<MessageBoxes::Icon, QString> kinds = {
            {MessageBoxes::Icon::Information, "message: "},
            {MessageBoxes::Icon::Warning, "warning: "},
            {MessageBoxes::Icon::Error, "error: "},
            {MessageBoxes::Icon::Question, "question: "}};
        shown.append(kinds.at(request.icon) + request.text);
        return MessageBoxes::Answer::Ok;
    }
    QStringList shown;
    QList<bool> answers;
};

// Points discovery at `servers` on loopback with its waits shortened, keeps the remembered-
// server file under sConfigHome, asks through the dialog and lets `boxes` answer the message
// boxes.
inline void useLoopbackDiscovery(const QString& sConfigHome, const AnswerScript& servers,
                                 RecordingBoxes& boxes) {
    useDiscoveryDialog();
    qputenv("XDG_CONFIG_HOME", sConfigHome.toUtf8());
    qputenv("HVN_DISCOVERY_TARGET", "127.0.0.1:" + QByteArray::number(servers.port()));
    qputenv("HVN_DISCOVERY_ANSWER_PORT", QByteArray::number(servers.answerPort()));
    WaitTimer::setTimeScale(0.02);
    boxes = RecordingBoxes();
    MessageBoxes::setHandler(
        [&boxes](const MessageBoxes::Request& request) { return boxes.answer(request); });
}

// Checks made inside driver steps, where QVERIFY cannot return; cleanup() reports them.
inline QStringList gStepFailures;
#define STEP_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition))                                                                          \
            gStepFailures.append(QStringLiteral("line %1: %2").arg(__LINE__).arg(#condition));     \
    } while (false)

// Acts on the discovery dialog while FindDataServer runs it: each step waits for its
// condition, then acts, also while the dialog runs unseen. Records whether the dialog was
// ever shown.
class DialogDriver : public QObject {
public:
    using Step = std::function<bool(TformFindDatabaseServer&)>;

    DialogDriver() {
        connect(&FTimer, &QTimer::timeout, this, [this] { tick(); });
        FTimer.start(5);
        FStarted.start();
    }
    void then(Step step) { FSteps.append(std::move(step)); }
    bool cameOnScreen() const { return FOnScreen; }
    bool allStepsDone() const { return FSteps.isEmpty(); }

private:
    void tick() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<TformFindDatabaseServer*>(widget);
            if (!dialog)
                continue;
            FOnScreen = FOnScreen || dialog->isVisible();
            // A flow that stalls must not hang the test run.
            if (FStarted.elapsed() > kPatienceMs) {
                gStepFailures.append(
                    QStringLiteral("dialog still open; steps left: %1").arg(FSteps.size()));
                dialog->btnAbortClick();
                return;
            }
            if (!FSteps.isEmpty() && FSteps.first()(*dialog))
                FSteps.removeFirst();
        }
    }

    static constexpr qint64 kPatienceMs = 30000;
    QTimer FTimer;
    QElapsedTimer FStarted;
    QList<Step> FSteps;
    bool FOnScreen = false;
};

template <typename T> T* part(TformFindDatabaseServer& dialog, const char* sName) {
    return dialog.findChild<T*>(QString::fromLatin1(sName));
}

inline void clickRow(TformFindDatabaseServer& dialog, int nRow, bool boDouble) {
    auto* list = part<QListWidget>(dialog, "lbServers");
    const QPoint point = list->visualItemRect(list->item(nRow)).center();
    // A real double click starts with a single one.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, point);
    if (boDouble)
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, point);
}

inline bool listPageShows(TformFindDatabaseServer& dialog, const QString& sHeadline) {
    return dialog.messageVisible() && part<QLabel>(dialog, "labMessage1")->text() == sHeadline;
}
