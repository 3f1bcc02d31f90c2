#pragma once

#include <QIcon>
#include <QPixmap>

// The product's artwork, drawn in code so that it scales and needs no image files:
// the wide logo of the About box, the tall picture beside the activity log and the
// window icon.
QPixmap productLogo(const QSize& size);
QPixmap productPicture(const QSize& size);
QIcon productIcon();
