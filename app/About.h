#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QSpacerItem;

// The running program's version as major.minor.build (1.1.0.50 gives 1.1.50).
QString GetProgramVersion();
// Hands the address to the desktop's default handler; the answer is not examined.
bool OpenURL(const QString& sURL);

// The About box: product name and version, the database server's name and version when
// known, the product website link and the maker's notices.
class TformAbout : public QDialog {
    Q_OBJECT

public:
    explicit TformAbout(QWidget* owner = nullptr);

    void PrepareAboutBox(const QString& sServerProductName, const QString& sServerVersion);

    QLabel* labProductName = nullptr;
    QLabel* labProductVersion = nullptr;
    QLabel* labServerProductName = nullptr;
    QLabel* labServerVersion = nullptr;
    QLabel* labWebsiteLabel = nullptr;
    QLabel* labCopyright = nullptr;
    QLabel* labLegalTrademarks = nullptr;
    // The full path of the log file that lasts.
    QLabel* labLogFile = nullptr;
    QPushButton* btnClose = nullptr;

    const QString& websiteURL() const { return FWebsiteURL; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void btnCloseClick();
    void labWebsiteLabelClick();

    QString FWebsiteURL;
    QSpacerItem* FServerSpace = nullptr;
};

// Shows the About box modally and destroys it when it closes.
void ShowAboutBox(const QString& sServerProductName, const QString& sServerVersion,
                  QWidget* owner = nullptr);
