#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

class EngineControl;

// What a running uploader tells about itself, as one JSON object: where it runs ("window"
// or "service") and its process, the engine's state and status line, whether it is started
// or in a cycle, the last upload and its business day, the next cycle and the last problem;
// during the countdown of the automatic start, when it ends; why the log file cannot be
// kept, when it cannot.
// Nothing in it is a password.
QJsonObject engineStatusObject(const EngineControl& engine, const QString& where);
// The same, as compact JSON, for `--status`.
QByteArray engineStatusReport(const EngineControl& engine, const QString& where);
