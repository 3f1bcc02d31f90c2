#pragma once

#include "WorkMeter.h"

#include <QApplication>
#include <QEvent>

namespace Bench {

// The application, with the time its widgets spend painting charged to WorkKind::Painting
// and their paint events counted.
class MeteredApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::UpdateRequest && type != QEvent::Paint)
            return QApplication::notify(receiver, event);
        if (type == QEvent::Paint)
            ++FPaints;
        const WorkMeter meter(WorkKind::Painting);
        return QApplication::notify(receiver, event);
    }

    qint64 paints() const { return FPaints; }

private:
    qint64 FPaints = 0;
};

} // namespace Bench
