#include "ProductArt.h"

#include <QIconEngine>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

const QColor Teal(0x0f, 0x6e, 0x7a);
const QColor Amber(0xf2, 0xa5, 0x1a);
const QColor Ink(0x1d, 0x2b, 0x36);

// Paints its drawing at the size asked for, in device pixels: a pixmap for a size with its
// scale (a tray at twice the scale asks for 44 pixels, not 22 enlarged) or straight onto the
// painter of whoever shows it.
class DrawnIconEngine : public QIconEngine {
public:
    explicit DrawnIconEngine(IconDrawing draw) : FDraw(std::move(draw)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        const qreal side = std::min(rect.width(), rect.height());
        const QRectF square(rect.x() + (rect.width() - side) / 2,
                            rect.y() + (rect.height() - side) / 2, side, side);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        FDraw(*painter, square);
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        paint(&p, QRect(QPoint(0, 0), size), mode, state);
        return pixmap;
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal) override {
        return pixmap(size, mode, state);
    }

    // What a desktop that takes icons as a set of pixmaps (a window's icon, a tray over the
    // session bus) is offered; any other size is drawn as it is asked for.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (int side : {16, 22, 24, 32, 44, 48, 64, 128, 256})
            sizes.append(QSize(side, side));
        return sizes;
    }

    QIconEngine* clone() const override { return new DrawnIconEngine(FDraw); }
    QString key() const override { return QStringLiteral("DrawnIconEngine"); }

private:
    IconDrawing FDraw;
};

} // namespace

// The mark: three rising bars inside a rounded square, the last one amber.
void drawProductMark(QPainter& p, const QRectF& box) {
    p.setPen(Qt::NoPen);
    p.setBrush(Teal);
    p.drawRoundedRect(box, box.width() * 0.18, box.height() * 0.18);
    const qreal unit = box.width() / 9.0;
    const qreal base = box.bottom() - unit * 1.5;
    const qreal heights[] = {2.5, 4.0, 5.5};
    for (int i = 0; i < 3; ++i) {
        p.setBrush(i == 2 ? Amber : QColor(Qt::white));
        const qreal x = box.left() + unit * (1.5 + i * 2.25);
        p.drawRoundedRect(QRectF(x, base - heights[i] * unit, unit * 1.5, heights[i] * unit),
                          unit * 0.3, unit * 0.3);
    }
}

namespace {

// A pixmap of `size` in device-independent pixels with `scale` device pixels to each.
QPixmap scaledPixmap(const QSize& size, qreal scale) {
    QPixmap pixmap(size * scale);
    pixmap.setDevicePixelRatio(scale);
    return pixmap;
}

} // namespace

QPixmap productLogo(const QSize& size, qreal scale) {
    QPixmap pixmap = scaledPixmap(size, scale);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal h = size.height();
    drawProductMark(p, QRectF(4, 4, h - 8, h - 8));
    QFont title = p.font();
    title.setBold(true);
    title.setPixelSize(static_cast<int>(h * 0.42));
    p.setFont(title);
    p.setPen(Ink);
    const QRectF textBox(h + 6, 0, size.width() - h - 6, h * 0.62);
    p.drawText(textBox, Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("Halvane"));
    QFont sub = p.font();
    sub.setBold(false);
    sub.setPixelSize(static_cast<int>(h * 0.24));
    p.setFont(sub);
    p.setPen(Teal);
    p.drawText(QRectF(h + 7, h * 0.62, size.width() - h - 7, h * 0.38),
               Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Dashboard Uploader"));
    return pixmap;
}

QPixmap productPicture(const QSize& size, qreal scale) {
    QPixmap pixmap = scaledPixmap(size, scale);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, Teal.lighter(150));
    sky.setColorAt(1, Teal.darker(130));
    p.fillRect(QRectF(QPointF(0, 0), size), sky);

    // A rising line of daily sales over faint bars, with the mark near the top.
    const qreal w = size.width();
    const qreal h = size.height();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 45));
    const qreal bars[] = {0.22, 0.30, 0.27, 0.38, 0.45, 0.41, 0.55};
    const qreal barWidth = w / 9.0;
    for (int i = 0; i < 7; ++i) {
        const qreal barHeight = bars[i] * h;
        p.drawRect(QRectF(barWidth * (i + 1), h - barHeight, barWidth * 0.8, barHeight));
    }
    QPainterPath trend;
    trend.moveTo(barWidth * 1.4, h * 0.80);
    for (int i = 1; i < 7; ++i)
        trend.lineTo(barWidth * (i + 1.4), h * (1.0 - bars[i] - 0.05));
    p.setPen(QPen(Amber, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(trend);

    const qreal markSize = w * 0.55;
    drawProductMark(p, QRectF((w - markSize) / 2, h * 0.08, markSize, markSize));
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(static_cast<int>(w * 0.14));
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, h * 0.08 + markSize + 6, w, w * 0.2), Qt::AlignHCenter | Qt::AlignTop,
               QStringLiteral("Halvane"));
    return pixmap;
}

QIcon productIcon() {
    return drawnIcon(drawProductMark);
}

QIcon drawnIcon(IconDrawing draw) {
    return QIcon(new DrawnIconEngine(std::move(draw)));
}
