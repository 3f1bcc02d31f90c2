#include "ProgramOptions.h"

#include "DBISAMTable.h"
#include "Exception.h"
#include "NumberText.h"

#include <QLocale>
#include <QRegularExpression>

namespace {

const QString PropertyField = QStringLiteral("Property");
const QString ValueField = QStringLiteral("Value");

// Text as the single-byte fields hold it: characters beyond Latin-1 become "?", and the
// text is cut to the field's size.
QString singleByte(const QString& text, int size) {
    QString result = size > 0 ? text.left(size) : text;
    for (QChar& c : result)
        if (c.unicode() > 0xFF)
            c = QLatin1Char('?');
    return result;
}

// The regional formats without a time-zone name (which does not read back) and with a
// four-digit year (a two-digit one loses the century).
QString cleanFormat(QString format) {
    static const QRegularExpression zone(QStringLiteral("\\s*\\bt+\\b"));
    format.remove(zone);
    static const QRegularExpression shortYear(QStringLiteral("(?<!y)yy(?!y)"));
    format.replace(shortYear, QStringLiteral("yyyy"));
    return format.trimmed();
}

QString dateFormat() {
    return cleanFormat(QLocale::system().dateFormat(QLocale::ShortFormat));
}

QString timeFormat(QLocale::FormatType type) {
    return cleanFormat(QLocale::system().timeFormat(type));
}

} // namespace

QString TProgramOptions::currencyText(Currency nValue) {
    return formatRegionalDecimal(nValue.toDouble());
}

Currency TProgramOptions::currencyFromText(const QString& text) {
    return Currency::fromDouble(parseRegionalDecimal(text));
}

// Date and time are written and read as calendar values, apart from any time zone, so a
// clock time that a daylight-saving change skips or repeats reads back as written.
QString TProgramOptions::dateTimeText(TDateTime nValue) {
    const QLocale locale = QLocale::system();
    const QTime time = timeOf(nValue);
    const QString date = locale.toString(dateOf(nValue), dateFormat());
    if (time.msecsSinceStartOfDay() == 0)
        return date;
    return date + QLatin1Char(' ') + locale.toString(time, timeFormat(QLocale::LongFormat));
}

TDateTime TProgramOptions::dateTimeFromText(const QString& text) {
    const QLocale locale = QLocale::system();
    const auto value =
        readDateTime(locale, text, {dateFormat()},
                     {timeFormat(QLocale::LongFormat), timeFormat(QLocale::ShortFormat)});
    if (!value)
        throw EConvertError(QStringLiteral("'%1' is not a valid date and time").arg(text));
    return *value;
}

bool TProgramOptions::lookup(const QString& sPropertyName) {
    // Other clients of the point-of-sale database change and add options too: search the
    // table as it is now, not as it was when it opened. A closed table stays closed, so the
    // search raises the closed-dataset error.
    if (FTable.active()) {
        FTable.close();
        FTable.open();
    }
    const TField* property = FTable.findField(PropertyField);
    return FTable.FindKey({singleByte(sPropertyName, property ? property->size() : 0)});
}

bool TProgramOptions::readValue(const QString& sPropertyName, QString& value) {
    if (!lookup(sPropertyName))
        return false;
    value = FTable.fieldByName(ValueField).asString();
    return true;
}

void TProgramOptions::store(const QString& sPropertyName, const QString& valueText) {
    const bool found = lookup(sPropertyName);
    TField& value = FTable.fieldByName(ValueField);
    if (found) {
        FTable.edit();
    } else {
        FTable.append();
        TField& property = FTable.fieldByName(PropertyField);
        property.setAsString(singleByte(sPropertyName, property.size()));
    }
    try {
        value.setAsString(singleByte(valueText, value.size()));
        FTable.post();
    } catch (...) {
        FTable.cancel();
        throw;
    }
}

bool TProgramOptions::DoesPropertyExist(const QString& sPropertyName) {
    return lookup(sPropertyName);
}

bool TProgramOptions::GetAppOptionBoolean(const QString& sPropertyName, bool boDefault) {
    QString value;
    if (!readValue(sPropertyName, value))
        return boDefault;
    return value.toUpper() == QLatin1String("T");
}

void TProgramOptions::SetAppOptionBoolean(const QString& sPropertyName, bool boValue) {
    store(sPropertyName, boValue ? QStringLiteral("T") : QStringLiteral("F"));
}

QString TProgramOptions::GetAppOptionString(const QString& sPropertyName) {
    QString value;
    readValue(sPropertyName, value);
    return value;
}

void TProgramOptions::SetAppOptionString(const QString& sPropertyName, const QString& sValue) {
    store(sPropertyName, sValue);
}

qint32 TProgramOptions::GetAppOptionInteger(const QString& sPropertyName) {
    QString value;
    if (!readValue(sPropertyName, value) || value.isEmpty())
        return 0;
    return FTable.fieldByName(ValueField).asInteger();
}

void TProgramOptions::SetAppOptionInteger(const QString& sPropertyName, qint32 nValue) {
    store(sPropertyName, QString::number(nValue));
}

Currency TProgramOptions::GetAppOptionCurrency(const QString& sPropertyName) {
    QString value;
    if (!readValue(sPropertyName, value) || value.isEmpty())
        return {};
    return currencyFromText(value);
}

void TProgramOptions::SetAppOptionCurrency(const QString& sPropertyName, Currency nValue) {
    store(sPropertyName, currencyText(nValue));
}

TDateTime TProgramOptions::GetAppOptionDateTime(const QString& sPropertyName) {
    QString value;
    if (!readValue(sPropertyName, value) || value.isEmpty())
        return 0;
    return dateTimeFromText(value);
}

void TProgramOptions::SetAppOptionDateTime(const QString& sPropertyName, TDateTime nValue) {
    store(sPropertyName, dateTimeText(nValue));
}
