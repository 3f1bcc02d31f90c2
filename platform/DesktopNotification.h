#pragma once

#include <QString>

// Shows a notification on the desktop through the session bus's notification service
// (org.freedesktop.Notifications), without waiting for an answer. False when there is no
// session bus to send it on.
bool showDesktopNotification(const QString& sSummary, const QString& sBody);
