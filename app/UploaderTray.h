#pragma once

#include <QDateTime>
#include <QIcon>
#include <QObject>
#include <QString>
#include <map>
#include <optional>

class QAction;
class QMenu;
class QSystemTrayIcon;
class QWidget;

// The program's icon in the desktop's tray, where the desktop has one: the upload service's
// state in its picture and tooltip (with the last upload and the next, or the problem), and
// a menu with Start/Stop, Upload now, Show, Open log folder and Exit. Problems are also told
// as desktop notifications, with or without a tray.
class UploaderTray : public QObject {
    Q_OBJECT

public:
    enum class State { Stopped, Running, Uploading, Problem };

    // startStop and exit are the window's own actions; Show brings the window to the front.
    UploaderTray(QWidget* window, QAction* startStop, QAction* exit);

    void setState(State state, const QString& sStatus);
    // The tooltip's last line: the last problem when there is one, else "Last upload
    // 12-15-2026 10:08 PM, next 10:18 PM" (what is known of it), else nothing.
    void setUploads(const QDateTime& lastUpload, const QDateTime& nextCycle,
                    const QString& sLastProblem);
    static QString uploadsText(const QDateTime& lastUpload, const QDateTime& nextCycle,
                               const QString& sLastProblem);
    State state() const { return FState; }
    // A desktop notification; true when it could be sent.
    bool notify(const QString& sMessage);

    QSystemTrayIcon* trayIcon() const { return FTrayIcon; }
    QMenu* menu() const { return FMenu; }
    QAction* actShow = nullptr;
    // A cycle at once; the window enables it while the service waits for its next cycle.
    QAction* actUploadNow = nullptr;
    // Days sent again, chosen in a dialog; the window enables it as it does Upload now, when
    // the store's codes are set.
    QAction* actUploadDaysAgain = nullptr;
    // Opens the folder of the log file in the desktop's file manager; its tooltip is the
    // file's full path. When no file manager answers, offers to copy the path.
    QAction* actOpenLogFolder = nullptr;

    // "stopped", "running", "uploading" or "problem".
    static QString stateName(State state);

private:
    void showWindow();
    void openLogFolder();
    void showToolTip();

    QWidget* FWindow;
    QSystemTrayIcon* FTrayIcon = nullptr;
    QMenu* FMenu = nullptr;
    State FState = State::Stopped;
    QString FStatus;
    QString FUploads;
    // The state the icon shows, and each state's icon, made once and drawn wherever it is
    // shown.
    std::optional<State> FIconState;
    std::map<State, QIcon> FIcons;
};
