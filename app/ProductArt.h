#pragma once

#include <QIcon>
#include <QPixmap>
#include <functional>

class QPainter;
class QRectF;

// The product's artwork, drawn in code so that it scales and needs no image files:
// the wide logo of the About box, the tall picture beside the activity log and the
// window icon. Sizes are in device-independent pixels; `scale` device pixels go to each, so
// that the pictures stay sharp on a screen scaled to twice the size.
QPixmap productLogo(const QSize& size, qreal scale = 1);
QPixmap productPicture(const QSize& size, qreal scale = 1);
QIcon productIcon();

// The product's mark, three rising bars in a rounded square, drawn into `box`.
void drawProductMark(QPainter& p, const QRectF& box);

// An icon that `draw` paints into the square it is given each time the icon is shown, at the
// size and scale of the place it is shown in: crisp on a screen scaled to any size, where a
// pixmap drawn beforehand would be enlarged and blurred.
using IconDrawing = std::function<void(QPainter&, const QRectF&)>;
QIcon drawnIcon(IconDrawing draw);
