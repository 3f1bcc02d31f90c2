/*
 * Builds the About dialog and fills it with the program's and the server's details. The
 * constructor lays out the labels, mostly with placeholder texts, and PrepareAboutBox then
 * replaces those texts, sets the website address and fits the height, so it has to run before the
 * box is shown. ShowAboutBox does both in that order and blocks until the box closes. Clicks and
 * keys on the website label arrive through eventFilter, which opens the stored address.
 */
#include "About.h"

#include "BuildConfig.h"
#include "ProductArt.h"
#include "ProgramVersion.h"
#include "StandardErrorLog.h"

#include <QDesktopServices>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpacerItem>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Height in pixels of the gap above the server's name, shared so that PrepareAboutBox can restore
// what the constructor set.
constexpr int ServerSpace = 20;

// The label is created without a parent; adding it to the layout hands it to the widget that holds
// the layout, which deletes it later.
QLabel* addLabel(QVBoxLayout* block, const QString& text, bool bold = false) {
    auto* label = new QLabel(text);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        font.setPointSize(14);
        label->setFont(font);
    }
    block->addWidget(label);
    return label;
}

} // namespace

QString GetProgramVersion() {
    const TProgramVersion version = programFileVersion();
    return QStringLiteral("%1.%2.%3").arg(version.Major).arg(version.Minor).arg(version.Build);
}

bool OpenURL(const QString& sURL) {
    QDesktopServices::openUrl(QUrl(sURL));
    return true;
}

TformAbout::TformAbout(QWidget* owner) : QDialog(owner) {
    setWindowTitle(tr("About"));
    // CustomizeWindowHint drops the default window buttons and the title bar is the one decoration
    // asked for, so the box is left through the Close button or Escape.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(361, 306);
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(0xF5, 0xF5, 0xF5));
    setPalette(background);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* topLine = new QFrame;
    topLine->setFixedHeight(1);
    topLine->setStyleSheet(QStringLiteral("background: silver;"));
    outer->addWidget(topLine);

    auto* blockWidget = new QWidget;
    blockWidget->setFixedWidth(306);
    auto* block = new QVBoxLayout(blockWidget);
    block->setContentsMargins(0, 6, 0, 0);
    block->setSpacing(0);
    auto* logo = new QLabel;
    logo->setFixedSize(306, 63);
    // The logo is drawn for the screen's pixel density: at a ratio of 2 the 306 by 63 area gets a
    // pixmap of 612 by 126 pixels.
    logo->setPixmap(productLogo(QSize(306, 63), logo->devicePixelRatioF()));
    block->addWidget(logo);
    labProductName = addLabel(block, tr("Product Name"), true);
    labProductVersion = addLabel(block, tr("Version %1").arg(QStringLiteral("1.0")));
    // Kept as a member because PrepareAboutBox collapses it; the layout owns it.
    FServerSpace = new QSpacerItem(0, ServerSpace, QSizePolicy::Minimum, QSizePolicy::Fixed);
    block->addSpacerItem(FServerSpace);
    labServerProductName = addLabel(block, tr("Server Name"), true);
    labServerVersion = addLabel(block, tr("No connection to server"));
    labWebsiteLabel = addLabel(block, QStringLiteral("URL"));
    labWebsiteLabel->setFixedHeight(26);
    labWebsiteLabel->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    // The link's colour is the theme's; Tab reaches it and Enter or Space opens it.
    labWebsiteLabel->setStyleSheet(
        QStringLiteral("QLabel { color: palette(link); text-decoration: underline; }"
                       "QLabel:focus { border: 1px dotted palette(text); }"));
    labWebsiteLabel->setCursor(Qt::PointingHandCursor);
    labWebsiteLabel->setFocusPolicy(Qt::StrongFocus);
    labWebsiteLabel->setAccessibleName(tr("Website"));
    // A plain QLabel has no clicked signal, so its mouse and key events are watched here.
    labWebsiteLabel->installEventFilter(this);
    block->addSpacing(10);
    labCopyright = addLabel(block, tr("Copyright"));
    labLegalTrademarks = addLabel(block, tr("Trademarks"));
    labCopyright->setWordWrap(true);
    labLegalTrademarks->setWordWrap(true);
    block->addSpacing(10);
    labLogFile = addLabel(block, tr("Log file: %1").arg(logFilePath()));
    labLogFile->setWordWrap(true);
    labLogFile->setTextInteractionFlags(Qt::TextSelectableByMouse);
    block->addStretch();
    outer->addWidget(blockWidget, 1, Qt::AlignHCenter);

    auto* strip = new QHBoxLayout;
    strip->setContentsMargins(0, 0, 10, 10);
    strip->addStretch();
    btnClose = new QPushButton(tr("Close"));
    // 80 pixels wide, or what a longer translation needs.
    btnClose->setFixedSize(std::max(80, btnClose->sizeHint().width()), 28);
    // Enter closes the box, except on the focused website label, where eventFilter consumes the
    // key first.
    btnClose->setDefault(true);
    strip->addWidget(btnClose);
    outer->addLayout(strip);

    connect(btnClose, &QPushButton::clicked, this, &TformAbout::btnCloseClick);
}

// An empty server name means no server is known: both server labels and the gap above them
// disappear, and sServerVersion is ignored. The box can be prepared again with other values, since
// each call sets the visibility and the gap anew.
void TformAbout::PrepareAboutBox(const QString& sServerProductName, const QString& sServerVersion) {
    labProductName->setText(tr("Dashboard Uploader"));
    labProductVersion->setText(tr("Version %1").arg(GetProgramVersion()));
    labCopyright->setText(tr("Copyright © 2026 Halvane Systems. All rights reserved."));
    labLegalTrademarks->setText(tr("Trademarks: Halvane is a trademark of Halvane Systems."));
    labWebsiteLabel->setText(QStringLiteral(HVN_DASHBOARD_HOST));
    FWebsiteURL =
        QStringLiteral("https://%1/cloud-dashboard").arg(QStringLiteral(HVN_DASHBOARD_HOST));
    const bool known = !sServerProductName.isEmpty();
    labServerProductName->setVisible(known);
    labServerVersion->setVisible(known);
    // The space above the server's name goes with it, so the block closes up.
    FServerSpace->changeSize(0, known ? ServerSpace : 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    // A layout does not notice a changed spacer by itself; without this it could go on using the
    // old gap from its cached sizes.
    labServerProductName->parentWidget()->layout()->invalidate();
    if (known) {
        labServerVersion->setText(tr("Version %1").arg(sServerVersion));
        labServerProductName->setText(sServerProductName);
    }
    // 361 by 306, or taller where a larger font needs it, so that no line (the log file's
    // path the last) is cut.
    layout()->activate();
    // The width stays 361 and only the height follows the hint: a hint of 340 gives 361 by 340,
    // one of 280 gives 361 by 306.
    setFixedSize(QSize(361, 306).expandedTo(QSize(361, sizeHint().height())));
}

bool TformAbout::eventFilter(QObject* watched, QEvent* event) {
    if (watched == labWebsiteLabel && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        labWebsiteLabelClick();
        return true;
    }
    // Returning true stops the key here; passed on, Enter would reach the dialog and press the
    // default Close button.
    if (watched == labWebsiteLabel && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            labWebsiteLabelClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TformAbout::btnCloseClick() {
    accept();
}

void TformAbout::labWebsiteLabelClick() {
    OpenURL(FWebsiteURL);
}

void ShowAboutBox(const QString& sServerProductName, const QString& sServerVersion,
                  QWidget* owner) {
    TformAbout box(owner);
    box.PrepareAboutBox(sServerProductName, sServerVersion);
    box.exec();
}
