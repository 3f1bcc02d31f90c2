#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <optional>

class EngineControl;

// What a running uploader tells about itself, as one JSON object: where it runs ("window"
// or "service"), its process and version, the engine's state and status line, whether it is
// started or in a cycle, the last upload and its business day, the days behind, the next
// cycle and the last problem with its kind; during the countdown of the automatic start, when
// it ends; why the log file cannot be kept, when it cannot. Nothing in it is a password.
QJsonObject engineStatusObject(const EngineControl& engine, const QString& where);
// The same, as compact JSON, for `--status`.
QByteArray engineStatusReport(const EngineControl& engine, const QString& where);

// Days from the last business day uploaded to today; nullopt before the first upload.
std::optional<qint64> daysBehind(const EngineControl& engine);
