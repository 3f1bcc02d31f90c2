#pragma once

#include <QIcon>
#include <QPixmap>

// The product's artwork, drawn in code so that it scales and needs no image files:
// the wide logo of the About box, the tall picture beside the activity log and the
// window icon. Sizes are in device-independent pixels; `scale` device pixels go to each, so
// that the pictures stay sharp on a screen scaled to twice the size.
QPixmap productLogo(const QSize& size, qreal scale = 1);
QPixmap productPicture(const QSize& size, qreal scale = 1);
QIcon productIcon();
