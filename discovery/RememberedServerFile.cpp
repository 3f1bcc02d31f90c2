#include "RememberedServerFile.h"

#include <QFile>
#include <QSaveFile>
#include <QtDebug>
// Only the narrow-character parser is used, so no converter library is needed.
#define SI_NO_CONVERSION
#include <SimpleIni.h>
#include <string>

namespace {
constexpr char kSection[] = "Database";
}

struct RememberedServerFile::Ini {
    CSimpleIniA data{true};
};

RememberedServerFile::RememberedServerFile(const QString& sPath)
    : FPath(sPath), FIni(std::make_unique<Ini>()) {
    QFile file(sPath);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray content = file.readAll();
    if (FIni->data.LoadData(content.constData(), size_t(content.size())) < 0)
        FIni->data.Reset();
}

RememberedServerFile::~RememberedServerFile() = default;

QString RememberedServerFile::text(const char* sKey, const QString& sDefault) const {
    const char* value = FIni->data.GetValue(kSection, sKey, nullptr);
    return value ? QString::fromUtf8(value) : sDefault;
}

int RememberedServerFile::integer(const char* sKey, int nDefault) const {
    bool ok = false;
    const int value = text(sKey).trimmed().toInt(&ok, 10);
    return ok ? value : nDefault;
}

bool RememberedServerFile::boolean(const char* sKey, bool boDefault) const {
    return integer(sKey, boDefault ? 1 : 0) != 0;
}

void RememberedServerFile::writeText(const char* sKey, const QString& sValue) {
    FIni->data.SetValue(kSection, sKey, sValue.toUtf8().constData());
    save();
}

void RememberedServerFile::writeBoolean(const char* sKey, bool boValue) {
    writeText(sKey, boValue ? QStringLiteral("1") : QStringLiteral("0"));
}

void RememberedServerFile::deleteKey(const char* sKey) {
    if (FIni->data.Delete(kSection, sKey))
        save();
}

void RememberedServerFile::save() {
    std::string content;
    if (FIni->data.Save(content) < 0) {
        qWarning("Unable to write to %s", qPrintable(FPath));
        return;
    }
    QSaveFile file(FPath);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(content.data(), qint64(content.size())) != qint64(content.size()) ||
        !file.commit())
        qWarning("Unable to write to %s", qPrintable(FPath));
}
