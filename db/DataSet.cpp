/*
 * Keeps a table's records in memory behind a cursor and takes changes through an edit buffer.
 * append() and edit() prepare the buffer, field writes reach it through setValueAt(), and post()
 * shows it to a hook before storing it, while cancel() drops it. Moving the cursor, locating and
 * going to a bookmark post a pending change first; closing discards it. The records sit in a store
 * that several datasets may share, each with its own cursor, a plain index into the same list. The
 * store's version counter tells locate() when its text lookup is out of date.
 */
#include "DataSet.h"

#include "Exception.h"

#include <QVarLengthArray>
#include <algorithm>
#include <cmath>

namespace {

// Moments are doubles counted in days, so one time computed in two ways can differ in the last
// bits. Compared as whole milliseconds they agree: 45000.5 becomes 3888043200000.
qint64 asMsecs(TDateTime value) {
    return std::llround(value * 86400000.0);
}

// The whole number in a variant of an integer type, read directly in the usual cases.
qint64 integerOf(const QVariant& value) {
    // The raw data is cast by typeId(), so each case must name exactly the type the variant
    // stores. Other integer types go through Qt's conversion.
    switch (value.typeId()) {
    case QMetaType::Int:
        return *static_cast<const int*>(value.constData());
    case QMetaType::LongLong:
        return *static_cast<const qlonglong*>(value.constData());
    default:
        return value.toLongLong();
    }
}

// A value given from outside, to be compared with one field of each record as the kind of
// value given: a date, time or number as that value, a text exactly (letter case counts).
// What the given value converts to is worked out once, not once per record.
class FieldMatcher {
public:
    FieldMatcher() = default;
    // The field is kept by pointer and may be read again during matching, so it has to outlive the
    // matcher. The wanted value's type picks the comparison; the field's type only steers numbers,
    // to an amount for a currency field or to their text for a text field.
    FieldMatcher(const TField& field, const QVariant& wanted)
        : FField(&field), FIndex(static_cast<size_t>(field.index())),
          FCurrency(field.dataType() == ftCurrency) {
        // A null matches only a record without a value there, not an empty text or a zero.
        if (wanted.isNull()) {
            FKind = Kind::Null;
            return;
        }
        const bool text = field.dataType() == ftString || field.dataType() == ftWideString;
        switch (wanted.typeId()) {
        case QMetaType::QDate:
            // A date stands for its midnight, so it does not find a record holding 12:00 on that
            // day.
            setMoment(fromQDate(wanted.toDate()));
            break;
        case QMetaType::QTime:
            // A time stands for itself on day zero: 12:00 becomes 0.5, which a stored 45000.5 does
            // not match.
            setMoment(fromQTime(wanted.toTime()));
            break;
        case QMetaType::QDateTime:
            setMoment(fromQDateTime(wanted.toDateTime()));
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
            // Against a text field a number is compared as text, so 7 finds "7" but not "007".
            if (FCurrency)
                setAmount(Currency::fromInt(integerOf(wanted)));
            else if (text)
                setText(wanted.toString());
            else
                setNumber(static_cast<double>(integerOf(wanted)));
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            if (FCurrency)
                setAmountOf(wanted.toDouble());
            else if (text)
                setText(wanted.toString());
            else
                setNumber(wanted.toDouble());
            break;
        case QMetaType::Bool:
            FKind = Kind::Boolean;
            FBoolean = wanted.toBool();
            break;
        default:
            setText(wanted.toString());
        }
    }

    // `value` is the field's value in the current record; the usual kinds of value are
    // compared as they are stored, the others through the field's readers.
    bool matches(const FieldValue& value) const {
        // The case numbers are the positions of the alternatives in FieldValue: none, qint64,
        // double, then text. Reordering them there would make the get_if calls below return null
        // pointers.
        switch (value.index()) {
        case 0: // no value
            return FKind == Kind::Null;
        case 1: {
            const qint64 integer = *std::get_if<qint64>(&value);
            if (FKind == Kind::Number && !FCurrency)
                return static_cast<double>(integer) == FNumber;
            // In a currency field the stored integer counts currency units, so it is taken with
            // fromUnits() and not as a whole number.
            if (FKind == Kind::Amount)
                return (FCurrency ? Currency::fromUnits(integer) : Currency::fromInt(integer)) ==
                       FAmount;
            break;
        }
        case 2: {
            const double real = *std::get_if<double>(&value);
            if (FKind == Kind::Moment)
                return asMsecs(real) == FMsecs;
            if (FKind == Kind::Number)
                return real == FNumber;
            break;
        }
        default:
            if (FKind == Kind::Text)
                return *std::get_if<QString>(&value) == FText;
            break;
        }
        // Reached when the stored and the wanted kind differ, such as a text sought in an integer
        // field. A null sought ends here, since the record does hold a value.
        return FKind != Kind::Null && matchesThroughField();
    }

    size_t fieldIndex() const { return FIndex; }
    // The text sought, when one is compared exactly with stored texts.
    const QString* text() const { return FKind == Kind::Text ? &FText : nullptr; }

private:
    // FKind decides which member below counts: FMsecs for Moment, FAmount for Amount, FNumber for
    // Number and NoAmount, FBoolean for Boolean, FText for Text.
    enum class Kind { Null, Moment, Amount, NoAmount, Number, Boolean, Text };

    // Works on the field and not on the value given to matches(), so the dataset's cursor must
    // already stand on the record being compared.
    bool matchesThroughField() const {
        switch (FKind) {
        case Kind::Moment:
            return asMsecs(FField->asDateTime()) == FMsecs;
        case Kind::Amount:
            return FField->asCurrency() == FAmount;
        case Kind::NoAmount:
            return FField->asCurrency() == Currency::fromDouble(FNumber); // raises, as it did
        case Kind::Number:
            return FField->asFloat() == FNumber;
        case Kind::Boolean:
            return FField->asBoolean() == FBoolean;
        case Kind::Text:
            return FField->asString() == FText;
        case Kind::Null:
            break;
        }
        return false;
    }

    void setMoment(TDateTime moment) {
        FKind = Kind::Moment;
        FMsecs = asMsecs(moment);
    }
    void setAmount(Currency amount) {
        FKind = Kind::Amount;
        FAmount = amount;
    }
    // A number too large for an amount raises when it is compared with a record, not before.
    void setAmountOf(double number) {
        // If there is no record to compare, or the field is empty in all of them, nothing raises
        // and locate() just returns false.
        try {
            setAmount(Currency::fromDouble(number));
        } catch (const EConvertError&) {
            FKind = Kind::NoAmount;
            FNumber = number;
        }
    }
    void setNumber(double number) {
        FKind = Kind::Number;
        FNumber = number;
    }
    void setText(QString text) {
        FKind = Kind::Text;
        FText = std::move(text);
    }

    const TField* FField = nullptr;
    size_t FIndex = 0;
    bool FCurrency = false;
    Kind FKind = Kind::Null;
    qint64 FMsecs = 0;
    Currency FAmount;
    double FNumber = 0;
    bool FBoolean = false;
    QString FText;
};

} // namespace

std::shared_ptr<TDataSet::RecordStore> TDataSet::createRecordStore() {
    return std::make_shared<RecordStore>();
}

// The other methods use FStore without testing it, so a dataset has a store from the start.
TDataSet::TDataSet() : FStore(createRecordStore()) {}
TDataSet::~TDataSet() = default;

TField& TDataSet::addField(const TFieldDef& def) {
    if (active())
        throw EDatabaseError(QStringLiteral("Cannot perform this operation on an open dataset"));
    if (findField(def.Name))
        throw EDatabaseError(QStringLiteral("Duplicate field name '%1'").arg(def.Name));
    FFields.push_back(std::make_unique<TField>(*this, fieldCount(), def));
    // valueAt() indexes a record's values without a bounds check, so records already held must
    // grow with the field list.
    for (Record& record : FStore->Records)
        record.Values.resize(FFields.size());
    return *FFields.back();
}

namespace {

// std::equal with both end iterators also compares the lengths, and the call recurses into nested
// definitions. Names must agree in letter case here, although findField() ignores it, so a change
// from "Id" to "ID" makes new fields.
bool sameDefinition(const TFieldDef& a, const TFieldDef& b) {
    return a.DataType == b.DataType && a.Size == b.Size && a.Name == b.Name &&
           std::equal(a.Children.begin(), a.Children.end(), b.Children.begin(), b.Children.end(),
                      sameDefinition);
}

bool fieldsHave(const std::vector<std::unique_ptr<TField>>& fields,
                const std::vector<TFieldDef>& defs) {
    return std::equal(fields.begin(), fields.end(), defs.begin(), defs.end(),
                      [](const std::unique_ptr<TField>& field, const TFieldDef& def) {
                          return sameDefinition(field->definition(), def);
                      });
}

} // namespace

void TDataSet::setFieldDefs(const std::vector<TFieldDef>& defs) {
    if (active())
        throw EDatabaseError(QStringLiteral("Cannot perform this operation on an open dataset"));
    // A dataset given the fields it has (a staging table made anew each day), or those it
    // had before its last change (one query running two statements in turn), keeps those
    // field objects, as new ones would be, rather than making them again.
    const bool same = fieldsHave(FFields, defs);
    // With definitions A, then B, then A again, the second call puts A's fields aside in
    // FSpareFields and the third swaps them back in.
    if (!same && !fieldsHave(FSpareFields, defs)) {
        // Moved out first, because clearFields() would destroy them.
        std::vector<std::unique_ptr<TField>> previous = std::move(FFields);
        clearFields();
        for (const TFieldDef& def : defs)
            addField(def);
        FSpareFields = std::move(previous);
        return;
    }
    if (!same)
        FFields.swap(FSpareFields);
    for (const auto& field : FFields)
        field->setOrigin(QString());
    FStore->Records.clear();
    ++FStore->Version;
}

std::vector<TFieldDef> TDataSet::fieldDefs() const {
    std::vector<TFieldDef> defs;
    for (const auto& f : FFields)
        defs.push_back(f->definition());
    return defs;
}

void TDataSet::clearFields() {
    if (active())
        throw EDatabaseError(QStringLiteral("Cannot perform this operation on an open dataset"));
    FFields.clear();
    FStore->Records.clear();
    ++FStore->Version;
}

TField& TDataSet::field(int index) const {
    if (index < 0 || index >= fieldCount())
        throw EDatabaseError(QStringLiteral("Field index out of range"));
    return *FFields[static_cast<size_t>(index)];
}

TField* TDataSet::findField(const QString& name) const {
    // Names of another length never match; an exact match is the usual one and the cheapest.
    for (const auto& f : FFields)
        if (f->name().size() == name.size() &&
            (f->name() == name || f->name().compare(name, Qt::CaseInsensitive) == 0))
            return f.get();
    return nullptr;
}

TField& TDataSet::fieldByName(const QString& name) const {
    if (TField* f = findField(name))
        return *f;
    throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(name));
}

void TDataSet::open() {
    if (active())
        return;
    // The state changes only after doOpen() returns, so a load that raises leaves the dataset
    // closed. first() comes last because it refuses an inactive dataset.
    doOpen();
    FState = TDataSetState::dsBrowse;
    first();
}

void TDataSet::close() {
    if (!active())
        return;
    // A pending change is dropped here, not posted. doClose() then runs while the dataset still
    // counts as active.
    cancel();
    doClose();
    FState = TDataSetState::dsInactive;
    FCurrent = -1;
    FEof = FBof = true;
}

void TDataSet::requireActive() const {
    if (!active())
        throw EDatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

void TDataSet::requireEditing() const {
    if (FState != TDataSetState::dsEdit && FState != TDataSetState::dsInsert)
        throw EDatabaseError(QStringLiteral("Dataset not in edit or insert mode"));
}

void TDataSet::setCurrent(int index) {
    // The end flags tell of first(), last() or a step past an end, not of the position: after a
    // locate() that lands on record 0, bof() is false.
    FCurrent = index;
    FBof = FEof = false;
}

void TDataSet::first() {
    requireActive();
    // If this post raises, the cursor has not moved and the edit is still open. The other moves
    // follow the same order.
    if (FState != TDataSetState::dsBrowse)
        post();
    FCurrent = FStore->Records.empty() ? -1 : 0;
    FBof = true;
    FEof = FStore->Records.empty();
}

void TDataSet::last() {
    requireActive();
    if (FState != TDataSetState::dsBrowse)
        post();
    FCurrent = static_cast<int>(FStore->Records.size()) - 1;
    FEof = true;
    FBof = FStore->Records.empty();
}

void TDataSet::next() {
    requireActive();
    if (FState != TDataSetState::dsBrowse)
        post();
    FBof = false;
    // The cursor stays on the last record when it runs out: with 3 records, the third next() after
    // first() sets FEof and leaves FCurrent at 2.
    if (FCurrent + 1 < static_cast<int>(FStore->Records.size()))
        ++FCurrent;
    else
        FEof = true;
}

void TDataSet::prior() {
    requireActive();
    if (FState != TDataSetState::dsBrowse)
        post();
    FEof = false;
    if (FCurrent > 0)
        --FCurrent;
    else
        FBof = true;
}

bool TDataSet::hasCurrentRecord() const {
    // A record being inserted counts as current although the store does not hold it yet, so this
    // is true even when recordCount() is 0.
    if (FState == TDataSetState::dsInsert)
        return true;
    return active() && FCurrent >= 0 && FCurrent < static_cast<int>(FStore->Records.size());
}

int TDataSet::recordCount() const {
    return static_cast<int>(FStore->Records.size());
}

int TDataSet::indexOfRecord(qint64 id) const {
    // Ids grow along the record list, so a binary search finds them.
    const auto it = std::lower_bound(FStore->Records.begin(), FStore->Records.end(), id,
                                     [](const Record& r, qint64 value) { return r.Id < value; });
    // lower_bound stops at the first id not below the one sought, which may be a neighbour of a
    // removed record: with ids 1, 2 and 4, a search for 3 stops at 4 and returns -1.
    if (it == FStore->Records.end() || it->Id != id)
        return -1;
    return static_cast<int>(it - FStore->Records.begin());
}

TBookmark TDataSet::getBookmark() const {
    // A record being inserted gets its id only in post(), so there is nothing to mark yet. Because
    // a bookmark holds an id and not an index, it survives the removal of earlier records; ids are
    // counted per store and mean nothing in another one.
    if (FState == TDataSetState::dsInsert || !hasCurrentRecord())
        return {};
    return {FStore->Records[static_cast<size_t>(FCurrent)].Id};
}

bool TDataSet::bookmarkValid(const TBookmark& bookmark) const {
    return bookmark.isSet() && active() && indexOfRecord(bookmark.RecordId) >= 0;
}

void TDataSet::gotoBookmark(const TBookmark& bookmark) {
    requireActive();
    if (FState != TDataSetState::dsBrowse)
        post();
    const int index = bookmark.isSet() ? indexOfRecord(bookmark.RecordId) : -1;
    if (index < 0)
        throw EDatabaseError(QStringLiteral("Record not found"));
    setCurrent(index);
}

void TDataSet::freeBookmark(TBookmark& bookmark) const {
    bookmark.RecordId = -1;
}

void TDataSet::append() {
    requireActive();
    if (FState != TDataSetState::dsBrowse)
        post();
    // FCurrent is left alone, so after cancel() the record that was current before is current
    // again.
    FEditBuffer.assign(FFields.size(), FieldValue{});
    FState = TDataSetState::dsInsert;
}

void TDataSet::edit() {
    requireActive();
    // The buffer already holds unsaved values here, and copying the record again would overwrite
    // them.
    if (FState != TDataSetState::dsBrowse)
        return;
    if (!hasCurrentRecord())
        throw EDatabaseError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    const Record& record = FStore->Records[static_cast<size_t>(FCurrent)];
    FEditBuffer = record.Values;
    // The index can shift during the edit: if another dataset on the store removes record 1 while
    // record 3 is edited, the edited one moves to index 2, and post() still finds it by this id.
    FEditedId = record.Id;
    FState = TDataSetState::dsEdit;
}

void TDataSet::post() {
    requireEditing();
    const bool inserting = FState == TDataSetState::dsInsert;
    // Found by its id: another dataset on the same store may have removed records since.
    const int edited = inserting ? -1 : indexOfRecord(FEditedId);
    if (!inserting && edited < 0)
        throw EDatabaseError(QStringLiteral("Record not found"));
    static const std::vector<FieldValue> none;
    const std::vector<FieldValue>& old =
        inserting ? none : FStore->Records[static_cast<size_t>(edited)].Values;
    // The hook sees old and new values before anything is changed. If it raises, buffer, state and
    // store stay as they were, and the caller can correct the values or cancel.
    doBeforePost(inserting, old, FEditBuffer);
    ++FStore->Version;
    if (inserting) {
        // Adding at the end with the next id keeps the ids ascending, which the binary search in
        // indexOfRecord() relies on. Nested datasets made during the insert move into the record
        // with its values.
        FStore->Records.push_back(
            {FStore->NextId++, std::move(FEditBuffer), std::move(FPendingNested)});
        FPendingNested.clear();
        setCurrent(static_cast<int>(FStore->Records.size()) - 1);
    } else {
        // The record's old values stay behind in the buffer, emptied, so that the next edit
        // copies into their room rather than into a new one.
        FStore->Records[static_cast<size_t>(edited)].Values.swap(FEditBuffer);
        setCurrent(edited);
    }
    FEditBuffer.clear();
    FEditedId = -1;
    FState = TDataSetState::dsBrowse;
}

void TDataSet::cancel() {
    if (FState != TDataSetState::dsEdit && FState != TDataSetState::dsInsert)
        return;
    FEditBuffer.clear();
    FPendingNested.clear();
    FEditedId = -1;
    FState = TDataSetState::dsBrowse;
}

void TDataSet::remove() {
    requireActive();
    // While inserting, the new record exists only in the buffer, so dropping that is the whole
    // job; the stored record under the cursor is not touched.
    if (FState == TDataSetState::dsInsert) {
        cancel();
        return;
    }
    cancel();
    if (!hasCurrentRecord())
        throw EDatabaseError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    doBeforeDelete(FStore->Records[static_cast<size_t>(FCurrent)].Values);
    FStore->Records.erase(FStore->Records.begin() + FCurrent);
    ++FStore->Version;
    // The cursor keeps its index and so falls on the record that followed. Deleting index 2 of 3
    // records steps it back to 1, and deleting the only record gives -1.
    if (FCurrent >= static_cast<int>(FStore->Records.size()))
        FCurrent = static_cast<int>(FStore->Records.size()) - 1;
    FEof = FStore->Records.empty();
    FBof = FStore->Records.empty();
}

bool TDataSet::locate(const QStringList& fieldNames, const QVariantList& values) {
    requireActive();
    if (FState != TDataSetState::dsBrowse)
        post();
    // A few fields as a rule: kept on the stack.
    QVarLengthArray<FieldMatcher, 4> matchers;
    static const QVariant noValue;
    // An unknown name raises here, before the cursor moves. A name without a value is sought as
    // null: two names with one value find a record whose second field is empty.
    for (qsizetype k = 0; k < fieldNames.size(); ++k)
        matchers.emplace_back(fieldByName(fieldNames[k]), k < values.size() ? values[k] : noValue);
    // The lookup answers for the texts of one field, so it can serve only a single text condition.
    if (matchers.size() == 1 && matchers[0].text()) {
        if (const std::optional<int> found =
                lookUpText(matchers[0].fieldIndex(), *matchers[0].text())) {
            if (*found < 0)
                return false;
            setCurrent(*found);
            return true;
        }
    }
    const int saved = FCurrent;
    for (int i = 0; i < static_cast<int>(FStore->Records.size()); ++i) {
        // The matcher may read through the field, which looks at the record FCurrent names. When
        // no record matches, the cursor goes back to `saved` and the end flags are as before.
        FCurrent = i;
        const std::vector<FieldValue>& values = FStore->Records[static_cast<size_t>(i)].Values;
        bool found = true;
        for (const FieldMatcher& matcher : matchers) {
            if (!matcher.matches(values[matcher.fieldIndex()])) {
                found = false;
                break;
            }
        }
        if (found) {
            setCurrent(i);
            return true;
        }
    }
    FCurrent = saved;
    return false;
}

std::optional<int> TDataSet::lookUpText(size_t field, const QString& text) {
    using Stage = TextLookup::Stage;
    TextLookup& lookup = FTextLookup;
    // The weak pointer does not keep an abandoned store alive, and locking it means a new store at
    // the same address is not taken for the old one. There is one lookup per dataset, so searches
    // that alternate between two fields start over each time.
    const bool same =
        lookup.Store.lock() == FStore && lookup.Version == FStore->Version && lookup.Field == field;
    if (!same) {
        // The first search on these records goes record by record; the next one makes the
        // lookup.
        lookup.Store = FStore;
        lookup.Version = FStore->Version;
        lookup.Field = field;
        lookup.State = Stage::Searched;
        lookup.FirstRecord.clear();
        return std::nullopt;
    }
    if (lookup.State == Stage::Searched) {
        // From the last record back, so that the first of equal texts is the one kept.
        const std::vector<Record>& records = FStore->Records;
        lookup.FirstRecord.reserve(static_cast<qsizetype>(records.size()));
        lookup.State = Stage::Built;
        for (int i = static_cast<int>(records.size()) - 1; i >= 0; --i) {
            const FieldValue& value = records[static_cast<size_t>(i)].Values[field];
            if (const QString* stored = std::get_if<QString>(&value)) {
                // insert() replaces an existing entry: with "A", "B", "A", the 2 first stored for
                // "A" is overwritten by 0. Records without a value are left out, as matches()
                // refuses them for a text too.
                lookup.FirstRecord.insert(*stored, i);
            } else if (!std::holds_alternative<std::monostate>(value)) {
                // Compared through the field's reader, record by record.
                lookup.State = Stage::Unusable;
                lookup.FirstRecord.clear();
                break;
            }
        }
    }
    // This holds until the records or the searched field change, so the list is not scanned for
    // nothing at each search.
    if (lookup.State == Stage::Unusable)
        return std::nullopt;
    // Here -1 is a definite answer that spares locate() the scan, whereas nullopt would send it
    // through the records.
    return lookup.FirstRecord.value(text, -1);
}

void TDataSet::emptyTable() {
    requireActive();
    cancel();
    // NextId is not reset, so a bookmark taken earlier cannot match a record added later.
    // doBeforeDelete() is not called for the records removed here.
    FStore->Records.clear();
    ++FStore->Version;
    FCurrent = -1;
    FEof = FBof = true;
}

const FieldValue& TDataSet::valueOutsideBrowsing(int fieldIndex) const {
    // Static, because the caller receives a reference that must outlive this call.
    static const FieldValue null;
    if (FState == TDataSetState::dsEdit || FState == TDataSetState::dsInsert)
        return FEditBuffer[static_cast<size_t>(fieldIndex)];
    return null;
}

const FieldValue& TDataSet::recordValue(int recordIndex, int fieldIndex) const {
    static const FieldValue null;
    // A position out of range gives a null value instead of raising. What is read is the stored
    // record, so a pending edit shows only after post().
    if (recordIndex < 0 || recordIndex >= static_cast<int>(FStore->Records.size()) ||
        fieldIndex < 0 || fieldIndex >= fieldCount())
        return null;
    return FStore->Records[static_cast<size_t>(recordIndex)]
        .Values[static_cast<size_t>(fieldIndex)];
}

void TDataSet::setValueAt(int fieldIndex, FieldValue value) {
    requireEditing();
    FEditBuffer[static_cast<size_t>(fieldIndex)] = std::move(value);
}

TDataSet* TDataSet::nestedAt(int fieldIndex, bool create) {
    const TField& nestedField = field(fieldIndex);
    NestedDataSets* nested = nullptr;
    // During an insert there is no record to own the nested dataset, so it waits in FPendingNested
    // until post(). While editing, the stored record's own one is returned, so changes to it
    // bypass the edit buffer.
    if (FState == TDataSetState::dsInsert)
        nested = &FPendingNested;
    else if (hasCurrentRecord())
        nested = &FStore->Records[static_cast<size_t>(FCurrent)].Nested;
    else
        return nullptr;
    const auto index = static_cast<size_t>(fieldIndex);
    if (index < nested->size() && (*nested)[index])
        return (*nested)[index].get();
    if (!create)
        return nullptr;
    // One slot for each field, made on first need, lets the field index be used directly.
    if (nested->size() <= index)
        nested->resize(FFields.size());
    // It enters its slot only once it is open, so a failure leaves the slot empty and a later call
    // tries again.
    auto dataSet = std::make_unique<TDataSet>();
    dataSet->setFieldDefs(nestedField.definition().Children);
    dataSet->open();
    (*nested)[index] = std::move(dataSet);
    return (*nested)[index].get();
}

// The pointer serves for comparison only and does not keep the store alive.
std::pair<const TDataSet::RecordStore*, quint64> TDataSet::recordsStamp() const {
    return {FStore.get(), FStore->Version};
}

void TDataSet::replaceRecords(std::vector<std::vector<FieldValue>> rows) {
    cancel();
    FStore->Records.clear();
    ++FStore->Version;
    FStore->Records.reserve(rows.size());
    for (auto& row : rows) {
        // Short rows are filled up with empty values and long ones cut, so that each field index
        // is valid in each record.
        row.resize(FFields.size());
        FStore->Records.push_back({FStore->NextId++, std::move(row)});
    }
    // Set directly because first() raises on a closed dataset, and during doOpen() the dataset is
    // still closed.
    FCurrent = FStore->Records.empty() ? -1 : 0;
    FBof = true;
    FEof = FStore->Records.empty();
}

// The fields have to be set beforehand because setFieldDefs() and clearFields() empty the current
// store, which after this call belongs to the other datasets as well.
void TDataSet::shareRecords(std::shared_ptr<RecordStore> store) {
    if (active())
        throw EDatabaseError(QStringLiteral("Cannot perform this operation on an open dataset"));
    FStore = std::move(store);
}

// Lets go of the previous store without clearing it, so its records live on for as long as another
// holder keeps them.
void TDataSet::ownRecords() {
    FStore = createRecordStore();
}
