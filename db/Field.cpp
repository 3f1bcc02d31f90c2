/*
 * Converts between the value a dataset holds for a column and the type a caller asks for or hands
 * in. A reader fetches the stored variant from the owning dataset, deals with null and text first,
 * and then uses the definition's type to tell currency units and Booleans from plain integers. A
 * writer turns its argument into the form the field's type stores, handing over to another writer
 * where a conversion is shared, and the chain ends in store(). No value is kept in the field
 * itself, so what it reads changes with the dataset's current record.
 */
#include "Field.h"

#include "DataSet.h"
#include "Exception.h"
#include "NumberText.h"

#include <QLocale>
#include <cmath>
#include <limits>

namespace {

// Rounds to the nearest integer, halves to even; EConvertError when out of 64-bit range.
qint64 roundToInteger(double value) {
    // The bound lies just below 2^63 (about 9.223e18), because casting a double beyond the 64-bit
    // range is undefined behaviour. The finiteness test also catches NaN, which would pass the
    // comparison.
    if (!std::isfinite(value) || std::fabs(value) >= 9.2e18)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(value));
    // With the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    return static_cast<qint64>(std::nearbyint(value));
}

TDateTime parseDateTime(const QString& text) {
    const QLocale locale = QLocale::system();
    // The ISO patterns stand beside the system locale's own, so "2024-03-01 18:00:00" reads under
    // any region. The final true lets a time alone through, which a time field needs.
    const auto value =
        readDateTime(locale, text,
                     {QStringLiteral("yyyy-MM-dd"), locale.dateFormat(QLocale::ShortFormat),
                      locale.dateFormat(QLocale::LongFormat)},
                     {QStringLiteral("HH:mm:ss"), locale.timeFormat(QLocale::LongFormat),
                      locale.timeFormat(QLocale::ShortFormat)},
                     true);
    if (!value)
        throw EConvertError(QStringLiteral("'%1' is not a valid date and time").arg(text));
    return *value;
}

} // namespace

// The definition is copied but the dataset is held by reference, so the dataset must outlive the
// field.
TField::TField(TDataSet& owner, int index, const TFieldDef& def)
    : FOwner(owner), FIndex(index), FDef(def) {}

TField::~TField() = default;

// Decides two things in setAsString(): these types are cut to Size, and they keep an empty text as
// a text instead of turning it into null.
bool TField::isTextType() const {
    switch (FDef.DataType) {
    case ftString:
    case ftMemo:
    case ftWideString:
    case ftFixedChar:
    case ftFixedWideChar:
    case ftWideMemo:
    case ftFmtMemo:
    case ftGuid:
        return true;
    default:
        return false;
    }
}

// Boolean counts as an integer type here, so code that treats Booleans in their own way must test
// for ftBoolean first. Currency is in neither this group nor the float group, although it is
// stored as an integer, and is tested by name wherever it matters.
bool TField::isIntegerType() const {
    switch (FDef.DataType) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftAutoInc:
    case ftLargeint:
    case ftLongWord:
    case ftShortint:
    case ftByte:
    case ftBoolean:
        return true;
    default:
        return false;
    }
}

bool TField::isFloatType() const {
    switch (FDef.DataType) {
    case ftFloat:
    case ftSingle:
    case ftExtended:
    case ftBCD:
    case ftFMTBcd:
        return true;
    default:
        return false;
    }
}

// Fields of these types hold a double counting days; asString() relies on that when it takes the
// double out of the variant.
bool TField::isDateTimeType() const {
    return FDef.DataType == ftDate || FDef.DataType == ftTime || FDef.DataType == ftDateTime ||
           FDef.DataType == ftTimeStamp || FDef.DataType == ftOraTimeStamp;
}

const FieldValue& TField::value() const {
    return FOwner.valueAt(FIndex);
}

bool TField::isNull() const {
    return std::holds_alternative<std::monostate>(value());
}

// A stored text is returned unchanged whatever the field's type. Boolean and currency come before
// the plain integer case because they too are stored as qint64: a true would otherwise print as
// "1" and an amount as its raw units.
QString TField::asString() const {
    const FieldValue& v = value();
    if (std::holds_alternative<std::monostate>(v))
        return {};
    if (const QString* s = std::get_if<QString>(&v))
        return *s;
    if (FDef.DataType == ftBoolean)
        return std::get<qint64>(v) != 0 ? QStringLiteral("True") : QStringLiteral("False");
    if (FDef.DataType == ftCurrency)
        return formatRegionalDecimal(Currency::fromUnits(std::get<qint64>(v)).toDouble());
    if (isDateTimeType()) {
        const QLocale locale = QLocale::system();
        const TDateTime d = std::get<double>(v);
        if (FDef.DataType == ftDate)
            return locale.toString(dateOf(d), QLocale::ShortFormat);
        if (FDef.DataType == ftTime)
            return locale.toString(timeOf(d), QLocale::LongFormat);
        // The calendar form keeps the clock time as stored, even an hour that the local zone
        // skips.
        return locale.toString(toCalendarDateTime(d), QLocale::ShortFormat);
    }
    if (const qint64* i = std::get_if<qint64>(&v))
        return QString::number(*i);
    return formatRegionalDecimal(std::get<double>(v));
}

qint64 TField::asLargeInt() const {
    const FieldValue& v = value();
    if (std::holds_alternative<std::monostate>(v))
        return 0;
    if (const QString* s = std::get_if<QString>(&v))
        return parseInteger(*s);
    // A currency field's integer is a count of units, so it becomes an amount before it is
    // rounded; other integers are returned as they are.
    if (const qint64* i = std::get_if<qint64>(&v))
        return FDef.DataType == ftCurrency ? roundToInteger(Currency::fromUnits(*i).toDouble())
                                           : *i;
    return roundToInteger(std::get<double>(v));
}

// Narrows asLargeInt() and raises instead of wrapping. A stored 3000000000 therefore reads through
// asLargeInt() but raises EConvertError here.
qint32 TField::asInteger() const {
    const qint64 value = asLargeInt();
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(value));
    return static_cast<qint32>(value);
}

double TField::asFloat() const {
    const FieldValue& v = value();
    if (std::holds_alternative<std::monostate>(v))
        return 0.0;
    if (const QString* s = std::get_if<QString>(&v))
        return parseRegionalDecimal(*s);
    if (const qint64* i = std::get_if<qint64>(&v))
        return FDef.DataType == ftCurrency ? Currency::fromUnits(*i).toDouble()
                                           : static_cast<double>(*i);
    return std::get<double>(v);
}

Currency TField::asCurrency() const {
    const FieldValue& v = value();
    if (std::holds_alternative<std::monostate>(v))
        return {};
    if (const QString* s = std::get_if<QString>(&v))
        return Currency::fromDouble(parseRegionalDecimal(*s));
    // The same integer means two things: units in a currency field, a whole amount in another
    // field, where 5 becomes 5.00.
    if (const qint64* i = std::get_if<qint64>(&v))
        return FDef.DataType == ftCurrency ? Currency::fromUnits(*i) : Currency::fromInt(*i);
    return Currency::fromDouble(std::get<double>(v));
}

TDateTime TField::asDateTime() const {
    const FieldValue& v = value();
    if (std::holds_alternative<std::monostate>(v))
        return 0.0;
    if (const QString* s = std::get_if<QString>(&v))
        return parseDateTime(*s);
    // An integer counts whole days, so 2 reads as 1 January 1900, 00:00.
    if (const qint64* i = std::get_if<qint64>(&v))
        return static_cast<double>(*i);
    return std::get<double>(v);
}

TSQLTimeStamp TField::asSQLTimeStamp() const {
    // Null is caught here because asDateTime() turns it into 0.0, which would come out as 30
    // December 1899 instead of an all-zero stamp.
    if (isNull())
        return {};
    return toSQLTimeStamp(asDateTime());
}

double TField::asBCDAsDouble() const {
    return asFloat();
}

bool TField::asBoolean() const {
    const FieldValue& v = value();
    if (std::holds_alternative<std::monostate>(v))
        return false;
    if (const QString* s = std::get_if<QString>(&v)) {
        const QString t = s->trimmed().toUpper();
        // Only the first letter counts for words, so "t", "True" and "yes" are true. A digit must
        // be exactly "1": "10" reads as false. setAsString() applies the same rule when it writes
        // a Boolean.
        return t.startsWith(QLatin1Char('T')) || t.startsWith(QLatin1Char('Y')) || t == "1";
    }
    if (const qint64* i = std::get_if<qint64>(&v))
        return *i != 0;
    return std::get<double>(v) != 0.0;
}

// The writers and clear() end here, after their own conversions and range checks. The field only
// passes its column index and the value on to the dataset.
void TField::store(FieldValue value) {
    FOwner.setValueAt(FIndex, std::move(value));
}

void TField::setAsString(const QString& text) {
    if (isTextType()) {
        // The cut counts UTF-16 units: with Size 4, "Holland" is stored as "Holl".
        store(FDef.Size > 0 ? text.left(FDef.Size) : text);
        return;
    }
    // For the types that are not text, an empty string means no value and stores null rather than
    // raising a conversion error.
    if (text.isEmpty()) {
        clear();
        return;
    }
    // Must come before the integer case, which also covers ftBoolean and would raise on "True".
    if (FDef.DataType == ftBoolean) {
        const QString t = text.trimmed().toUpper();
        store(qint64(t.startsWith(QLatin1Char('T')) || t.startsWith(QLatin1Char('Y')) || t == "1"));
    } else if (FDef.DataType == ftCurrency) {
        setAsCurrency(Currency::fromDouble(parseRegionalDecimal(text)));
    } else if (isIntegerType()) {
        // Going through setAsLargeInt() adds the range check: "70000" for an ftWord field parses,
        // then raises because the upper limit is 65535.
        setAsLargeInt(parseInteger(text));
    } else if (isFloatType()) {
        setAsFloat(parseRegionalDecimal(text));
    } else if (isDateTimeType()) {
        setAsDateTime(parseDateTime(text));
    } else {
        store(text);
    }
}

// Types without a case return unchecked: a 64-bit integer has nothing to exceed, and the others
// are converted by setAsLargeInt() after this call. The bounds are inclusive.
void TField::checkRange(qint64 value) const {
    qint64 low = std::numeric_limits<qint64>::min();
    qint64 high = std::numeric_limits<qint64>::max();
    switch (FDef.DataType) {
    case ftShortint:
        low = -128, high = 127;
        break;
    case ftByte:
        low = 0, high = 255;
        break;
    case ftSmallint:
        low = -32768, high = 32767;
        break;
    case ftWord:
        low = 0, high = 65535;
        break;
    case ftInteger:
    case ftAutoInc:
        low = std::numeric_limits<qint32>::min(), high = std::numeric_limits<qint32>::max();
        break;
    case ftLongWord:
        low = 0, high = std::numeric_limits<quint32>::max();
        break;
    default:
        return;
    }
    if (value < low || value > high)
        throw EDatabaseError(
            QStringLiteral("%1 is not a valid value for field '%2'. The allowed range is %3 to %4")
                .arg(value)
                .arg(FDef.Name)
                .arg(low)
                .arg(high));
}

// Stores the variant alternative that the readers expect for the type. Float and date fields get a
// double because asString() takes a double from a date field and would fail on an integer;
// Booleans are reduced to 0 or 1.
void TField::setAsLargeInt(qint64 value) {
    checkRange(value);
    if (FDef.DataType == ftCurrency)
        store(Currency::fromInt(value).units());
    else if (isTextType())
        setAsString(QString::number(value));
    else if (isFloatType() || isDateTimeType())
        store(static_cast<double>(value));
    else if (FDef.DataType == ftBoolean)
        store(qint64(value != 0));
    else
        store(value);
}

void TField::setAsInteger(qint32 value) {
    setAsLargeInt(value);
}

// Hands integers, texts and dates to the writer that checks or formats them, so 2.5 written to an
// ftSmallint field is rounded to 2 and then range-checked.
void TField::setAsFloat(double value) {
    if (FDef.DataType == ftCurrency)
        store(Currency::fromDouble(value).units());
    else if (isTextType())
        setAsString(formatRegionalDecimal(value));
    else if (isIntegerType())
        setAsLargeInt(roundToInteger(value));
    else if (isDateTimeType())
        setAsDateTime(value);
    else
        store(value);
}

// Units go straight into a currency field without a detour through double; other types take the
// amount as a double.
void TField::setAsCurrency(Currency value) {
    if (FDef.DataType == ftCurrency)
        store(value.units());
    else
        setAsFloat(value.toDouble());
}

void TField::setAsDateTime(TDateTime value) {
    // Called for its exception alone; the result is not needed. It runs first, so nothing is
    // stored when the value is rejected.
    dateOf(value); // raises for a value outside the calendar
    // A date field drops the time and a time field drops the days: 45000.75 is stored as 45000 in
    // the one and as 0.75 (18:00) in the other.
    if (FDef.DataType == ftDate)
        store(std::trunc(value));
    else if (FDef.DataType == ftTime)
        store(value - std::trunc(value));
    else if (isTextType())
        setAsString(QLocale::system().toString(toCalendarDateTime(value), QLocale::ShortFormat));
    else if (isDateTimeType())
        store(value);
    else
        setAsFloat(value);
}

void TField::setAsBoolean(bool value) {
    if (isTextType())
        setAsString(value ? QStringLiteral("True") : QStringLiteral("False"));
    else
        setAsLargeInt(value ? 1 : 0);
}

void TField::clear() {
    store(std::monostate{});
}

// The flag passed to nestedAt() is the difference between the two overloads: true allows the
// nested dataset to be created, false only looks it up.
TDataSet* TField::nestedDataSet() {
    return FDef.DataType == ftDataSet ? FOwner.nestedAt(FIndex, true) : nullptr;
}

const TDataSet* TField::nestedDataSet() const {
    return FDef.DataType == ftDataSet ? FOwner.nestedAt(FIndex, false) : nullptr;
}
