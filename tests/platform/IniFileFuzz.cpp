// libFuzzer harness: one input is the content of a settings file, read, changed and written
// back as the program does with its INI files.

#include "Exception.h"
#include "IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("fuzz.ini"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            __builtin_trap();
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    parseIniInteger(text);

    TIniFile ini(path);
    ini.ReadString(QStringLiteral("id"), QStringLiteral("Company Code"), QString());
    ini.ReadInteger(QStringLiteral("id"), QStringLiteral("Polling Interval"), 600000);
    ini.ReadBool(QStringLiteral("id"), QStringLiteral("Auto Start"), false);
    ini.ReadString(QStringLiteral("web"), QStringLiteral("URL"), QString());
    // A value taken from the input stays one value: read back, it is what was written, with
    // line breaks and NUL characters as blanks.
    // Text is read as UTF-8, which takes a byte-order mark leading a value for a mark, not a
    // character; a value with none reads back whole.
    QString value = text.left(64).remove(QChar(QChar::ByteOrderMark));
    if (!value.isEmpty() && value.back().isHighSurrogate())
        value.chop(1);
    ini.WriteString(QStringLiteral("id"), QStringLiteral("Store Code"), value);
    ini.DeleteKey(QStringLiteral("web"), QStringLiteral("URL"));
    try {
        ini.UpdateFile();
    } catch (const Exception&) {
        __builtin_trap();
    }
    QString expected = value;
    for (QChar& c : expected) {
        if (c == u'\r' || c == u'\n' || c == QChar(0))
            c = u' ';
    }
    const TIniFile reread(path);
    if (reread.ReadString(QStringLiteral("id"), QStringLiteral("Store Code"), QString())
            .trimmed() != expected.trimmed())
        __builtin_trap();
    return 0;
}
