#pragma once

#include <QByteArray>
#include <QString>

class UploadEngine;

// What a running uploader tells `--status` about itself, as one JSON object: where it runs
// ("window" or "service") and its process, the engine's state and status line, the last
// upload and its business day, the next cycle and the last problem. Nothing in it is a
// password.
QByteArray engineStatusReport(const UploadEngine& engine, const QString& where);
