/*
 * Turns dataset records into JSON, as a tree or straight as wire text, and fills datasets from
 * JSON objects and arrays. On the way out, writeRecord chooses the form of a field by its type for
 * both targets: RecordMembers drops what gives no member, then TreeMembers or WireMembers stores
 * the rest. On the way in, ObjectToDataSet appends a record and passes its fields to
 * setFieldFromJSON, and ArrayToDataSet does this for the objects it holds. Both ways recurse into
 * nested datasets, where the field's origin tells object from array. The converter objects need a
 * source first and may own it; the static methods take theirs as an argument.
 */
#include "DataSetJSONConverter4D.h"

#include "FormatSettings.h"
#include "JSONWireWriter.h"

#include <limits>

namespace {

// The highest depth ArrayToDataSet accepts. It recurses once per array inside an array, so this
// bounds the stack that a deeply nested input can use.
constexpr int MaxArrayDepth = 512;

// Pads with a leading zero to two places: 7 gives "07", 12 stays "12".
QString twoDigits(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// Hours, minutes and seconds of the value's time part; milliseconds are cut off, not rounded. The
// caller chooses the separator, because date-times use a fixed colon and plain times the regional
// one.
QString timeText(TDateTime value, QChar separator) {
    const QTime time = timeOf(value);
    return twoDigits(time.hour()) + separator + twoDigits(time.minute()) + separator +
           twoDigits(time.second());
}

void throwUnknownType(const TField& field) {
    throw EDataSetJSONConverterException(QStringLiteral("Cannot find type for field ") +
                                         field.name());
}

// Decimal digits with an optional sign; nothing else.
std::optional<qint64> strictInteger(const QString& text) {
    // Skips one sign. Empty text leaves i at 0 and a lone sign leaves it at 1, both equal to the
    // size, so the next test refuses them.
    qsizetype i = 0;
    if (!text.isEmpty() && (text.at(0) == QLatin1Char('-') || text.at(0) == QLatin1Char('+')))
        i = 1;
    // With at most 18 digits the value stays below 10^18, so the multiplication in the loop cannot
    // overflow a qint64. Longer digit strings give no number, even when the extra digits are
    // leading zeros.
    if (i == text.size() || text.size() - i > 18)
        return std::nullopt;
    qint64 value = 0;
    for (qsizetype k = i; k < text.size(); ++k) {
        const QChar c = text.at(k);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        // Appends one decimal digit: for "-407" the value runs 4, 40, 407, and the sign is applied
        // at the end.
        value = value * 10 + (c.unicode() - u'0');
    }
    // Reading the first character is allowed here because empty text has already returned.
    return text.at(0) == QLatin1Char('-') ? -value : value;
}

// The characters from..to (counted from 1) as an integer; EConvertError when they are not one.
int piece(const QString& text, int from, int to) {
    // Text that ends too early gives a shorter or empty part. An empty part is refused below, so a
    // missing piece of a date ends in EConvertError instead of counting as 0.
    const QString part = text.mid(from - 1, to - from + 1);
    const std::optional<qint64> value = strictInteger(part);
    if (!value)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(part));
    // The date and time parsers ask for at most four characters, so the value fits an int.
    return static_cast<int>(*value);
}

// A JSON value as text: a string's content, a number in decimal with the regional decimal
// separator, true, false, null, and empty text for an object or array.
QString plainText(const TJSONValue& value) {
    using Kind = TJSONValue::value_t;
    // Works by the kind of the JSON value alone; the callers decide whether the text suits their
    // field. Integer fields go through here too, so the string "42" and the number 42 fill them
    // alike.
    switch (value.type()) {
    case Kind::string:
        return QString::fromStdString(value.get_ref<const std::string&>());
    case Kind::number_integer:
        return QString::number(value.get<std::int64_t>());
    // The JSON library keeps parsed integers without a minus sign as unsigned, so both integer
    // kinds are needed to cover ordinary numbers.
    case Kind::number_unsigned:
        return QString::number(value.get<std::uint64_t>());
    case Kind::number_float: {
        QString text = QString::fromStdString(formatJSONFloat(value.get<double>()));
        text.replace(QLatin1Char('.'), FormatSettings().DecimalSeparator);
        return text;
    }
    case Kind::boolean:
        return value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    case Kind::null:
        return QStringLiteral("null");
    default:
        return {};
    }
}

// Integer fields take what they can and never raise an error here: text that is no integer, or a
// value outside low..high, becomes 0. For a 32-bit field "-5" gives -5, while 3000000000 and true
// both give 0.
qint64 integerOrZero(const TJSONValue& value, qint64 low, qint64 high) {
    const std::optional<qint64> number = strictInteger(plainText(value));
    return number && *number >= low && *number <= high ? *number : 0;
}

[[noreturn]] void throwInvalidCast() {
    throw EInvalidCast(QStringLiteral("Invalid class typecast"));
}

// The regional decimal separator in UTF-8, which amounts are written with.
std::string decimalSeparatorUtf8() {
    return QString(FormatSettings().DecimalSeparator).toStdString();
}

// "yyyy-mm-dd", built without a QString.
std::string jsonDateText(TDateTime value) {
    int year = 0, month = 0, day = 0;
    dateOf(value).getDate(&year, &month, &day);
    // Takes the digits out one by one: for year 2024 the divisions give 2, 0, 2 and 4, and month 3
    // becomes '0' and '3'. The array has exactly ten characters and no terminating zero.
    const char text[10] = {static_cast<char>('0' + year / 1000 % 10),
                           static_cast<char>('0' + year / 100 % 10),
                           static_cast<char>('0' + year / 10 % 10),
                           static_cast<char>('0' + year % 10),
                           '-',
                           static_cast<char>('0' + month / 10),
                           static_cast<char>('0' + month % 10),
                           '-',
                           static_cast<char>('0' + day / 10),
                           static_cast<char>('0' + day % 10)};
    // The length is passed because the array is not zero-terminated; without it the string would
    // read past the end.
    return std::string(text, sizeof text);
}

// What the records of one conversion share: the decimal separator of their amounts, and the
// text of the date last written, which the next record most often has too.
class RecordTexts {
public:
    // Reads the separator once, so all amounts written with this object use the same one.
    RecordTexts() : FDecimalSeparator(decimalSeparatorUtf8()) {}
    const std::string& decimalSeparator() const { return FDecimalSeparator; }
    // The reference points at the cached text and its content changes with the next different
    // date, so it must be used or copied before the next call.
    const std::string& date(TDateTime value) {
        // Empty text means that nothing is cached yet. Comparing FDate alone would not do, because
        // its starting value 0 can also be a real date value, which would then return empty text.
        if (FDateText.empty() || value != FDate) {
            FDate = value;
            FDateText = jsonDateText(value);
        }
        return FDateText;
    }

private:
    std::string FDecimalSeparator;
    TDateTime FDate = 0;
    std::string FDateText;
};

// The field's type decides how the value is read, not the JSON type. Integer fields fall back to 0
// on unsuitable input, number fields and nested datasets throw EInvalidCast, and dates and times
// throw when their text cannot be parsed.
void setFieldFromJSON(TField& field, const TJSONValue& value) {
    switch (field.dataType()) {
    case ftString:
    case ftMemo:
    case ftWideString:
        field.setAsString(plainText(value));
        break;
    case ftSmallint:
    case ftInteger:
    case ftShortint:
        field.setAsInteger(static_cast<qint32>(integerOrZero(
            value, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max())));
        break;
    case ftLargeint:
        field.setAsLargeInt(integerOrZero(value, std::numeric_limits<qint64>::min(),
                                          std::numeric_limits<qint64>::max()));
        break;
    case ftFloat:
    case ftCurrency:
    case ftFMTBcd:
    case ftSingle:
        // A number is required here: text such as "12.5" and null are refused instead of being
        // converted.
        if (!value.is_number())
            throwInvalidCast();
        field.setAsFloat(value.get<double>());
        break;
    case ftDate:
        // Null has to be caught before parsing, since plainText would turn it into the word null,
        // which the date parser refuses. The time and date-time cases below do the same.
        if (value.is_null())
            field.clear();
        else
            field.setAsDateTime(ParseJSONDate(plainText(value)));
        break;
    // Both types read a time of day alone, matching the time text that writeRecord gives for them.
    case ftTime:
    case ftTimeStamp:
        if (value.is_null())
            field.clear();
        else
            field.setAsDateTime(ParseJSONTime(plainText(value)));
        break;
    case ftDateTime:
        if (value.is_null())
            field.clear();
        else
            field.setAsDateTime(ParseJSONDateTime(plainText(value)));
        break;
    case ftDataSet:
        // The kind in the field's origin must agree with the JSON value, otherwise the cast error
        // is thrown. With an unknown kind the value is ignored without an error.
        switch (NestedJSONKind(field)) {
        case NestedJSONKindObject:
            if (!value.is_object())
                throwInvalidCast();
            TJSONConverter::ObjectToDataSet(&value, field.nestedDataSet());
            break;
        case NestedJSONKindArray:
            if (!value.is_array())
                throwInvalidCast();
            TJSONConverter::ArrayToDataSet(&value, field.nestedDataSet());
            break;
        default:
            break;
        }
        break;
    default:
        throwUnknownType(field);
    }
}

} // namespace

// Compares the origin without surrounding blanks and regardless of case. The position in
// NestedJSONKinds is the result, so the order of that table has to agree with the
// NestedJSONKindObject and NestedJSONKindArray constants that callers compare with.
int NestedJSONKind(const TField& pField) {
    const QString origin = pField.origin().trimmed();
    for (size_t kind = 0; kind < NestedJSONKinds.size(); ++kind)
        if (origin.compare(QLatin1String(NestedJSONKinds[kind]), Qt::CaseInsensitive) == 0)
            return static_cast<int>(kind);
    return NestedJSONKindUnknown;
}

QString FormatJSONDate(TDateTime pValue) {
    return QString::fromLatin1(jsonDateText(pValue));
}

// The time part has colons whatever the regional settings are, as in "2024-03-07 13:05:09".
QString FormatJSONDateTime(TDateTime pValue) {
    return FormatJSONDate(pValue) + QLatin1Char(' ') + timeText(pValue, QLatin1Char(':'));
}

// Unlike FormatJSONDateTime this uses the regional time separator, so the same time can be written
// differently by the two.
QString FormatJSONTime(TDateTime pValue) {
    return timeText(pValue, FormatSettings().TimeSeparator);
}

// Reads by position: "2024-03-07" gives 2024, 3 and 7. The characters between the pieces are not
// checked, so another separator works too, but month and day need two characters each: "2024-3-7"
// is refused.
TDateTime ParseJSONDate(const QString& pText) {
    return EncodeDate(piece(pText, 1, 4), piece(pText, 6, 7), piece(pText, 9, 10));
}

// Positions 3 and 6 are skipped unread, so a time is read back whichever single-character
// separator it was written with.
TDateTime ParseJSONTime(const QString& pText) {
    return EncodeTime(piece(pText, 1, 2), piece(pText, 4, 5), piece(pText, 7, 8), 0);
}

// Position 11 between date and time is not looked at, so a blank or a T both pass. Anything after
// position 19, such as fractions of a second, is ignored and the milliseconds are 0.
TDateTime ParseJSONDateTime(const QString& pText) {
    return EncodeDateTime(piece(pText, 1, 4), piece(pText, 6, 7), piece(pText, 9, 10),
                          piece(pText, 12, 13), piece(pText, 15, 16), piece(pText, 18, 19), 0);
}

IConverterPtr CreateConverter() {
    return std::make_shared<TConverter>();
}

// TDataSetConverter

std::shared_ptr<TDataSetConverter> TDataSetConverter::Create() {
    // Source returns shared_from_this, which needs an object already held by a shared_ptr;
    // creating it here provides that.
    return std::shared_ptr<TDataSetConverter>(new TDataSetConverter());
}

// Destroys the dataset only when the converter owns it; otherwise it stays with the caller.
TDataSetConverter::~TDataSetConverter() {
    if (FOwnsDataSet && FSrcDataSet) {
        TDataSet* dataSet = FSrcDataSet;
        FSrcDataSet = nullptr;
        delete dataSet;
    }
}

void TDataSetConverter::replaceSource(TDataSet* pDataSet) {
    // An owned source that is replaced would otherwise never be destroyed.
    if (FOwnsDataSet && FSrcDataSet && FSrcDataSet != pDataSet)
        delete FSrcDataSet;
    // FOwnsDataSet is left as it was. After a source that was owned, one given through the
    // overload without the ownership argument is therefore owned as well.
    FSrcDataSet = pDataSet;
}

IDataSetConverterPtr TDataSetConverter::Source(TDataSet* pDataSet) {
    replaceSource(pDataSet);
    return shared_from_this();
}

IDataSetConverterPtr TDataSetConverter::Source(TDataSet* pDataSet, bool pOwnsDataSet) {
    replaceSource(pDataSet);
    // Set after replaceSource, which still needs the old flag to decide whether the previous
    // dataset is to be deleted.
    FOwnsDataSet = pOwnsDataSet;
    return shared_from_this();
}

// Tells a missing source, which is an error, from a source without a current record, for which the
// conversions give nothing.
TDataSet* TDataSetConverter::RequireSourceDataSet() const {
    if (!FSrcDataSet)
        throw EDataSetJSONConverterException(QStringLiteral("DataSet Uninformed!"));
    return FSrcDataSet;
}

std::optional<TJSONValue> TDataSetConverter::AsJSONObject() {
    return RecordToJSONObject(RequireSourceDataSet());
}

std::optional<TJSONValue> TDataSetConverter::AsJSONArray() {
    return RecordsToJSONArray(RequireSourceDataSet());
}

// Converts the record the cursor is on and does not move it. No dataset or no current record gives
// nullopt, not an empty object.
std::optional<TJSONValue> TDataSetConverter::RecordToJSONObject(TDataSet* pDataSet) {
    if (!pDataSet || !pDataSet->hasCurrentRecord())
        return std::nullopt;
    return recordObject(*pDataSet, memberNames(*pDataSet));
}

// One entry per field, at the field's own index, since writeRecord looks keys up by that index.
// Fields without a name keep an empty entry; leaving them out would shift the names after them.
std::vector<std::string> TDataSetConverter::memberNames(const TDataSet& dataSet) {
    std::vector<std::string> names;
    names.reserve(static_cast<size_t>(dataSet.fieldCount()));
    for (int i = 0; i < dataSet.fieldCount(); ++i)
        names.push_back(dataSet.field(i).name().toStdString());
    return names;
}

namespace {

// The members of one record in field order, whichever way they go: a field without a name
// gives no member, nor does an empty text; a nested dataset is converted also then, so that
// its errors show.
template <typename Sink> class RecordMembers {
public:
    explicit RecordMembers(Sink& sink) : FSink(sink) {}

    void text(const std::string& key, const QString& text) {
        if (!key.empty() && !text.isEmpty())
            FSink.text(key, text);
    }
    void ascii(const std::string& key, const std::string& text) {
        if (!key.empty() && !text.empty())
            FSink.ascii(key, text);
    }
    void integer(const std::string& key, qint64 value) {
        if (!key.empty())
            FSink.integer(key, value);
    }
    void real(const std::string& key, double value) {
        if (!key.empty())
            FSink.real(key, value);
    }
    void null(const std::string& key) {
        if (!key.empty())
            FSink.null(key);
    }
    // Without a key the nested dataset goes through the tree conversion and the result is dropped,
    // so nothing reaches the sink.
    void nested(const std::string& key, TDataSet* nested, bool asArray) {
        if (key.empty()) {
            if (asArray)
                TDataSetConverter::RecordsToJSONArray(nested);
            else
                TDataSetConverter::RecordToJSONObject(nested);
            return;
        }
        FSink.nested(key, nested, asArray);
    }

private:
    Sink& FSink;
};

// keys: one per field, as the sink takes them; an empty one gives no member.
template <typename Sink>
void writeRecord(TDataSet& dataSet, const std::vector<std::string>& keys, RecordTexts& texts,
                 Sink& sink) {
    RecordMembers<Sink> members(sink);
    for (int i = 0; i < dataSet.fieldCount(); ++i) {
        const TField& field = dataSet.field(i);
        const std::string& key = keys[static_cast<size_t>(i)];
        // Null becomes a JSON null for amounts, BCD numbers, dates and times. Text, integer and
        // floating-point fields are not tested for null: what their accessor returns is passed on.
        switch (field.dataType()) {
        case ftString:
        case ftMemo:
        case ftWideString:
            members.text(key, field.asString());
            break;
        case ftSmallint:
        case ftInteger:
        case ftShortint:
            members.integer(key, field.asInteger());
            break;
        case ftLargeint:
            members.integer(key, field.asLargeInt());
            break;
        case ftFloat:
        case ftSingle:
            members.real(key, field.asFloat());
            break;
        // Amounts are written as JSON text with the regional decimal separator, whereas BCD fields
        // below become JSON numbers.
        case ftCurrency:
            if (field.isNull())
                members.null(key);
            else
                members.ascii(key, field.asCurrency().formatUtf8(texts.decimalSeparator()));
            break;
        case ftFMTBcd:
            if (field.isNull())
                members.null(key);
            else
                members.real(key, field.asBCDAsDouble());
            break;
        case ftDate:
            if (field.isNull())
                members.null(key);
            else
                members.ascii(key, texts.date(field.asDateTime()));
            break;
        // Only the time of day is written, also for a time stamp; its date part does not appear.
        case ftTime:
        case ftTimeStamp:
            if (field.isNull())
                members.null(key);
            else
                members.text(key, FormatJSONTime(fromSQLTimeStamp(field.asSQLTimeStamp())));
            break;
        case ftDateTime:
            if (field.isNull())
                members.null(key);
            else
                members.text(key, FormatJSONDateTime(field.asDateTime()));
            break;
        case ftDataSet: {
            TDataSet* nested = dataSet.nestedAt(i, false);
            switch (NestedJSONKind(field)) {
            case NestedJSONKindObject:
                members.nested(key, nested, false);
                break;
            case NestedJSONKindArray:
                members.nested(key, nested, true);
                break;
            default:
                break;
            }
            break;
        }
        default:
            throwUnknownType(field);
        }
    }
}

// Members into a JSON tree. Field names are unique, so members are added without looking
// for one of the same name.
class TreeMembers {
public:
    // Holds a reference to the members of an object owned by the caller, which must outlive this
    // sink.
    explicit TreeMembers(TJSONValue::object_t& members) : FMembers(members) {}
    void text(const std::string& key, const QString& text) {
        FMembers.emplace_back(key, text.toStdString());
    }
    void ascii(const std::string& key, const std::string& text) {
        FMembers.emplace_back(key, text);
    }
    void integer(const std::string& key, qint64 value) { FMembers.emplace_back(key, value); }
    void real(const std::string& key, double value) { FMembers.emplace_back(key, value); }
    void null(const std::string& key) { FMembers.emplace_back(key, nullptr); }
    void nested(const std::string& key, TDataSet* nested, bool asArray) {
        // A nested dataset without a current record converts to nullopt, and the member is then
        // left out instead of being written as null or empty.
        std::optional<TJSONValue> value = asArray ? TDataSetConverter::RecordsToJSONArray(nested)
                                                  : TDataSetConverter::RecordToJSONObject(nested);
        if (value)
            FMembers.emplace_back(key, std::move(*value));
    }

private:
    TJSONValue::object_t& FMembers;
};

// Members straight into wire text; the keys come as wireKeys made them.
class WireMembers {
public:
    explicit WireMembers(JSONWireWriter& out) : FOut(out) {}
    void text(const std::string& key, const QString& text) {
        FOut.writtenKey(key);
        FOut.string(text);
    }
    void ascii(const std::string& key, const std::string& text) {
        FOut.writtenKey(key);
        FOut.string(std::string_view(text));
    }
    void integer(const std::string& key, qint64 value) {
        FOut.writtenKey(key);
        FOut.integer(value);
    }
    void real(const std::string& key, double value) {
        FOut.writtenKey(key);
        FOut.number(value);
    }
    void null(const std::string& key) {
        FOut.writtenKey(key);
        FOut.null();
    }
    void nested(const std::string& key, TDataSet* nested, bool asArray) {
        // Tested before the key goes out, because a key already written cannot be taken back. The
        // Write methods below write nothing on this same condition, which would leave a key
        // without a value.
        if (!nested || !nested->hasCurrentRecord())
            return;
        FOut.writtenKey(key);
        if (asArray)
            TDataSetConverter::WriteRecordsJSONArray(nested, FOut);
        else
            TDataSetConverter::WriteRecordJSONObject(nested, FOut);
    }

private:
    JSONWireWriter& FOut;
};

// The members' keys as written, made once for all records; a field without a name keeps
// an empty one, so that it gives no member.
std::vector<std::string> wireKeys(const std::vector<std::string>& names) {
    std::vector<std::string> keys;
    keys.reserve(names.size());
    for (const std::string& name : names)
        keys.push_back(name.empty() ? std::string() : JSONWireWriter::keyText(name));
    return keys;
}

// Calls each for every record from the first; the cursor is back on its record afterwards,
// also after an error.
template <typename Each> void forEachRecord(TDataSet& dataSet, Each each) {
    // The walk moves the cursor of the caller's dataset, so its place is remembered first. The
    // loop starts at the first record, wherever the cursor stood.
    TBookmark bookmark = dataSet.getBookmark();
    const auto restore = [&] {
        // The bookmark is freed in either case, but followed only while it is still valid;
        // otherwise the cursor stays where the walk left it.
        if (dataSet.bookmarkValid(bookmark))
            dataSet.gotoBookmark(bookmark);
        dataSet.freeBookmark(bookmark);
    };
    try {
        dataSet.first();
        while (!dataSet.eof()) {
            each();
            dataSet.next();
        }
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

} // namespace

TJSONValue TDataSetConverter::recordObject(TDataSet& dataSet,
                                           const std::vector<std::string>& names) {
    TJSONValue object = TJSONValue::object();
    TJSONValue::object_t& members = object.get_ref<TJSONValue::object_t&>();
    // At most one member per field, so the list does not have to grow while it is filled.
    members.reserve(names.size());
    TreeMembers sink(members);
    // Lives for one record, so here the cached date helps only when several date fields of that
    // record are equal.
    RecordTexts texts;
    writeRecord(dataSet, names, texts, sink);
    return object;
}

// Converts all records, not just those from the current one on. Without a current record the
// result is nullopt, not an empty array.
std::optional<TJSONValue> TDataSetConverter::RecordsToJSONArray(TDataSet* pDataSet) {
    if (!pDataSet || !pDataSet->hasCurrentRecord())
        return std::nullopt;
    TJSONValue array = TJSONValue::array();
    // The names are taken once before the walk, because they are the same for all records.
    const std::vector<std::string> names = memberNames(*pDataSet);
    forEachRecord(*pDataSet, [&] { array.push_back(recordObject(*pDataSet, names)); });
    return array;
}

// Returns false with nothing written when there is no current record, so a caller that has to put
// a value there must handle that itself.
bool TDataSetConverter::WriteRecordJSONObject(TDataSet* pDataSet, JSONWireWriter& out) {
    if (!pDataSet || !pDataSet->hasCurrentRecord())
        return false;
    WireMembers sink(out);
    out.beginObject();
    RecordTexts texts;
    writeRecord(*pDataSet, wireKeys(memberNames(*pDataSet)), texts, sink);
    out.endObject();
    return true;
}

bool TDataSetConverter::WriteRecordsJSONArray(TDataSet* pDataSet, JSONWireWriter& out) {
    if (!pDataSet || !pDataSet->hasCurrentRecord())
        return false;
    const std::vector<std::string> keys = wireKeys(memberNames(*pDataSet));
    // Outside the loop on purpose: the separator is read once, and a date shared by successive
    // records is formatted once.
    RecordTexts texts;
    WireMembers sink(out);
    out.beginArray();
    // Text goes to out as the records are read. When a field throws, the array and object begun
    // there stay unclosed, so the output is complete only after a normal return.
    forEachRecord(*pDataSet, [&] {
        out.beginObject();
        writeRecord(*pDataSet, keys, texts, sink);
        out.endObject();
    });
    out.endArray();
    return true;
}

bool TDataSetConverter::WriteJSONArray(JSONWireWriter& out) {
    return WriteRecordsJSONArray(RequireSourceDataSet(), out);
}

// TJSONConverter

std::shared_ptr<TJSONConverter> TJSONConverter::Create() {
    return std::shared_ptr<TJSONConverter>(new TJSONConverter());
}

TJSONConverter::~TJSONConverter() {
    if (FOwnsSrcJSONObject)
        delete FSrcJSONObject;
    FSrcJSONObject = nullptr;
    if (FOwnsSrcJSONArray)
        delete FSrcJSONArray;
    FSrcJSONArray = nullptr;
}

// Objects and arrays have a slot each, with an ownership flag of its own. Null leaves the present
// sources untouched, and any other kind of value throws before a slot changes, so ownership of it
// is not taken.
void TJSONConverter::replaceSource(const TJSONValue* pJSON) {
    if (!pJSON)
        return;
    if (!pJSON->is_object() && !pJSON->is_array())
        throw EInvalidCast(
            QStringLiteral("A JSON converter's source must be a JSON object or array"));
    const bool isObject = pJSON->is_object();
    const TJSONValue*& slot = isObject ? FSrcJSONObject : FSrcJSONArray;
    bool& owned = isObject ? FOwnsSrcJSONObject : FOwnsSrcJSONArray;
    // An owned source that is replaced would otherwise never be destroyed.
    if (owned && slot && slot != pJSON)
        delete slot;
    slot = pJSON;
    // Written after the old value was dealt with, since the flag described that one until now.
    owned = FOwnsJSON;
}

IJSONConverterPtr TJSONConverter::Source(const TJSONValue* pJSON) {
    replaceSource(pJSON);
    return shared_from_this();
}

IJSONConverterPtr TJSONConverter::Source(const TJSONValue* pJSON, bool pOwnsJSON) {
    // Set before replaceSource, which copies it into the slot's own flag; the previous source is
    // still judged by the flag stored with it. The setting also holds for later sources given
    // without an ownership argument.
    FOwnsJSON = pOwnsJSON;
    replaceSource(pJSON);
    return shared_from_this();
}

// When both slots are filled, the object is converted and the array is not used.
void TJSONConverter::ToDataSet(TDataSet* pDataSet) {
    if (FSrcJSONObject)
        ObjectToDataSet(FSrcJSONObject, pDataSet);
    else if (FSrcJSONArray)
        ArrayToDataSet(FSrcJSONArray, pDataSet);
    else
        throw EDataSetJSONConverterException(QStringLiteral("JSON Value Uninformed!"));
}

// Appends one record. The fields lead, not the JSON: members without a field of exactly that name
// are ignored, and fields without a member keep what append gave them.
void TJSONConverter::ObjectToDataSet(const TJSONValue* pJSON, TDataSet* pDataSet) {
    if (!pJSON || !pDataSet)
        return;
    if (!pJSON->is_object())
        throwInvalidCast();
    pDataSet->append();
    for (int i = 0; i < pDataSet->fieldCount(); ++i) {
        TField& field = pDataSet->field(i);
        const auto member = pJSON->find(field.name().toStdString());
        if (member != pJSON->end())
            setFieldFromJSON(field, *member);
    }
    // Reached only when all fields were set; an error in one of them leaves the method before the
    // record is posted.
    pDataSet->post();
}

void TJSONConverter::ArrayToDataSet(const TJSONValue* pJSON, TDataSet* pDataSet) {
    ArrayToDataSet(pJSON, pDataSet, 0);
}

// Arrays inside arrays are flattened into the same dataset: [[{},{}],{}] appends three records.
// Records appended before an unsuitable element stay when that element throws.
void TJSONConverter::ArrayToDataSet(const TJSONValue* pJSON, TDataSet* pDataSet, int depth) {
    if (!pJSON || !pDataSet)
        return;
    if (!pJSON->is_array())
        throwInvalidCast();
    // The outermost array has depth 0, so depth 512 still passes and 513 throws. The count covers
    // arrays directly inside arrays; an array for a nested dataset starts again at 0.
    if (depth > MaxArrayDepth)
        throw EDataSetJSONConverterException(QStringLiteral("JSON arrays nested too deeply"));
    for (const TJSONValue& element : *pJSON) {
        if (element.is_array())
            ArrayToDataSet(&element, pDataSet, depth + 1);
        else if (element.is_object())
            ObjectToDataSet(&element, pDataSet);
        else
            throwInvalidCast();
    }
}

// TConverter

IDataSetConverterPtr TConverter::DataSet() {
    // A new converter for each call, so sources and ownership are not shared between conversions.
    return TDataSetConverter::Create();
}

IDataSetConverterPtr TConverter::DataSet(TDataSet* pDataSet) {
    // Source returns a shared pointer to the same converter, which keeps it alive after the
    // temporary from DataSet() is gone.
    return DataSet()->Source(pDataSet);
}

IDataSetConverterPtr TConverter::DataSet(TDataSet* pDataSet, bool pOwnsDataSet) {
    return DataSet()->Source(pDataSet, pOwnsDataSet);
}

IJSONConverterPtr TConverter::JSON() {
    return TJSONConverter::Create();
}

IJSONConverterPtr TConverter::JSON(const TJSONValue* pJSON) {
    return JSON()->Source(pJSON);
}

IJSONConverterPtr TConverter::JSON(const TJSONValue* pJSON, bool pOwnsJSON) {
    // With pOwnsJSON true the converter deletes the value when it is replaced or the converter is
    // destroyed, so the value must come from new.
    return JSON()->Source(pJSON, pOwnsJSON);
}
