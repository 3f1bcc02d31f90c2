/*
 * Holds the sections and keys of an INI file in a SimpleIni store. The constructor fills the store
 * from disk, the Read and Write methods work on memory alone, and UpdateFile() puts the result
 * back on disk. Integers and booleans are kept as text: they are written through WriteString() and
 * read through parseIniInteger(). A file that exists but was not read sets FExistingFileUnread,
 * which makes UpdateFile() refuse to replace it.
 */
#include "IniFile.h"

#include "Exception.h"
#include "FileAccess.h"

#include <cerrno>
#include <cstring>
#include <string>

// Only the byte (UTF-8) form is used, so no wide-character converter is needed (Debian's
// package lacks its header); the template's bodies are compiled here.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <QCoreApplication>
#include <SimpleIni.h>

struct TIniFile::Store {
    CSimpleIniA ini{/*a_bIsUtf8=*/true};
};

namespace {

QByteArray utf8(const QString& text) {
    return text.toUtf8();
}

// Each such character becomes one blank, so a CR LF pair leaves two blanks and the length stays
// the same.
QString singleLine(QString value) {
    for (QChar& ch : value) {
        if (ch == u'\n' || ch == u'\r' || ch == QChar(0))
            ch = u' ';
    }
    return value;
}

} // namespace

TIniFile::TIniFile(QString fileName) : FFileName(std::move(fileName)), FStore(new Store) {
    // Saves "key=value" without blanks around the equals sign.
    FStore->ini.SetSpaces(false);
    QByteArray data;
    switch (readRegularFile(FFileName, data)) {
    case FileReadOutcome::Read:
        break;
    // The store stays empty and FExistingFileUnread stays false, so UpdateFile() may create the
    // file.
    case FileReadOutcome::Missing:
        return;
    case FileReadOutcome::NotARegularFile:
        FExistingFileUnread = true;
        FReadCause = QCoreApplication::translate("IniFile", "it is not a regular file");
        FReadProblem = QCoreApplication::translate(
                           "IniFile", "The file %1 is not a regular file; it was not read.")
                           .arg(FFileName);
        return;
    case FileReadOutcome::Failed:
        FExistingFileUnread = true;
        // The outcome alone does not say why the read failed; errno does, so it is used before
        // later calls can change it.
        FReadCause = QString::fromLocal8Bit(std::strerror(errno)).toLower();
        FReadProblem = QCoreApplication::translate("IniFile", "The file %1 could not be read (%2).")
                           .arg(FFileName, FReadCause);
        return;
    }
    // A NUL byte would end the parse early; as a blank it only spoils its own line.
    data.replace('\0', ' ');
    FStore->ini.LoadData(data.constData(), size_t(data.size()));
}

// Defaulted here, where Store is complete, because unique_ptr cannot delete an incomplete type.
TIniFile::~TIniFile() = default;

QString TIniFile::ReadString(const QString& sSection, const QString& sKey,
                             const QString& sDefault) const {
    const char* value = FStore->ini.GetValue(utf8(sSection).constData(), utf8(sKey).constData());
    return value ? QString::fromUtf8(value) : sDefault;
}

int TIniFile::ReadInteger(const QString& sSection, const QString& sKey, int nDefault) const {
    const char* value = FStore->ini.GetValue(utf8(sSection).constData(), utf8(sKey).constData());
    if (!value)
        return nDefault;
    // Text that is only partly a number, such as "12 days", gives nDefault, not 12.
    return parseIniInteger(QString::fromUtf8(value)).value_or(nDefault);
}

bool TIniFile::ReadBool(const QString& sSection, const QString& sKey, bool boDefault) const {
    // Words are not understood: "true" or "no" fails to parse as an integer and gives boDefault.
    return ReadInteger(sSection, sKey, boDefault ? 1 : 0) != 0;
}

void TIniFile::WriteString(const QString& sSection, const QString& sKey, const QString& sValue) {
    FStore->ini.SetValue(utf8(sSection).constData(), utf8(sKey).constData(),
                         utf8(singleLine(sValue)).constData());
}

void TIniFile::WriteInteger(const QString& sSection, const QString& sKey, int nValue) {
    WriteString(sSection, sKey, QString::number(nValue));
}

void TIniFile::WriteBool(const QString& sSection, const QString& sKey, bool boValue) {
    WriteString(sSection, sKey, boValue ? QStringLiteral("1") : QStringLiteral("0"));
}

void TIniFile::DeleteKey(const QString& sSection, const QString& sKey) {
    FStore->ini.Delete(utf8(sSection).constData(), utf8(sKey).constData());
}

void TIniFile::UpdateFile() {
    const Exception unableToWrite(
        QCoreApplication::translate("IniFile", "Unable to write to %1").arg(FFileName));
    if (FExistingFileUnread)
        throw unableToWrite;
    std::string text;
    // The whole text is built in memory first, so a failed Save() never reaches the file.
    if (FStore->ini.Save(text) < 0 || !replaceFileContents(FFileName, text.data(), text.size()))
        throw unableToWrite;
}

std::optional<int> parseIniInteger(const QString& sText) {
    QStringView text(sText);
    bool negative = false;
    // The sign comes before the prefix: "-$10" reads as -16, while "$-10" is refused because "-"
    // is not a digit.
    if (text.startsWith(u'-') || text.startsWith(u'+')) {
        negative = text.front() == u'-';
        text = text.mid(1);
    }
    int base = 10;
    if (text.startsWith(u'$')) {
        base = 16;
        text = text.mid(1);
    } else if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        text = text.mid(2);
    }
    // Refuses a sign or prefix with no digits after it, such as "-" or "0x".
    if (text.isEmpty())
        return std::nullopt;
    // The negative range reaches one further: "-2147483648" reads, "2147483648" does not.
    // Hexadecimal gets no wrap-around either, so "$FFFFFFFF" is refused rather than read as -1.
    const qint64 limit = negative ? qint64(1) << 31 : (qint64(1) << 31) - 1;
    qint64 magnitude = 0;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        int value = -1;
        if (c >= u'0' && c <= u'9')
            value = c - u'0';
        else if (c >= u'a' && c <= u'f')
            value = 10 + (c - u'a');
        else if (c >= u'A' && c <= u'F')
            value = 10 + (c - u'A');
        // Letters get values from 10 up in both bases, so this comparison is what refuses "12a" in
        // decimal.
        if (value < 0 || value >= base)
            return std::nullopt;
        magnitude = magnitude * base + value;
        // Checked after each digit, so that magnitude never grows past what 64 bits hold, however
        // long the text is.
        if (magnitude > limit)
            return std::nullopt;
    }
    return int(negative ? -magnitude : magnitude);
}
