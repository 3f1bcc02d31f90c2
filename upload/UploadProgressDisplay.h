#pragma once

#include <QObject>
#include <QPointer>

class QProgressBar;
class QWidget;

// The progress display of an upload cycle in a window's status panel: LayoutClient holds
// the progress bar and the busy indicator. While the cycle is busy it stands first in the
// panel's box layout, stretched (or covers a panel without one); afterwards it is gone.
// Guarded, because the panel may go while a cycle is suspended.
class TUploadProgressDisplay : public QObject {
    Q_OBJECT
public:
    explicit TUploadProgressDisplay(QWidget* panel, QObject* parent = nullptr);
    ~TUploadProgressDisplay() override;

    void setBusy(bool busy);
    void setProgress(int value, int maximum);

    QPointer<QWidget> LayoutClient;
    QPointer<QProgressBar> ProgressBar;
    QPointer<QProgressBar> AniIndicator;

private:
    void removeClient();

    QPointer<QWidget> FPanel;
};
