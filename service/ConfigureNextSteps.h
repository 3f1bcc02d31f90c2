#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// What --configure says once it has saved: what a running uploader does with the new
// settings (`runningWhere` is "service" or "window"; nullopt when none runs), a restart only
// for a running service whose point-of-sale server changed, and the next steps: check the
// settings, and start the uploads when nothing runs yet. One line each.
QStringList configureNextSteps(const std::optional<QString>& runningWhere, bool serverChanged);

// Where the user's uploader runs ("service" or "window"); nullopt when none answers.
std::optional<QString> runningUploaderWhere();
