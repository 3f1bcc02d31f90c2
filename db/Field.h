#pragma once

#include "Currency.h"
#include "DateTime.h"
#include "FieldType.h"

#include <QString>
#include <variant>
#include <vector>

class TDataSet;

// One stored value: null, an integer (integers, Booleans, currency units), a double
// (floats, dates, times, date-times) or a text. The field's type says how to read it.
using FieldValue = std::variant<std::monostate, qint64, double, QString>;

// The definition a field is created from.
struct TFieldDef {
    QString Name;
    TFieldType DataType = ftUnknown;
    int Size = 0; // characters, for text fields; 0 = unlimited
    // For ftDataSet fields: the fields of the nested dataset each record carries.
    std::vector<TFieldDef> Children = {};
};

// A typed column of a dataset; reads and writes the dataset's current record.
class TField {
public:
    TField(TDataSet& owner, int index, const TFieldDef& def);
    ~TField();
    TField(const TField&) = delete;
    TField& operator=(const TField&) = delete;

    const QString& name() const { return FDef.Name; }
    TFieldType dataType() const { return FDef.DataType; }
    int size() const { return FDef.Size; }
    int index() const { return FIndex; }
    const TFieldDef& definition() const { return FDef; }
    TDataSet& dataSet() const { return FOwner; }

    // Free text that says where the field comes from; nested fields use it for their kind.
    const QString& origin() const { return FOrigin; }
    void setOrigin(const QString& origin) { FOrigin = origin; }

    bool isNull() const;
    const FieldValue& value() const;

    // Readers. A null reads as empty text, 0, 0.0 or a zero amount; a value that does not
    // convert raises EConvertError.
    QString asString() const;
    qint32 asInteger() const;
    qint64 asLargeInt() const;
    double asFloat() const;
    Currency asCurrency() const;
    TDateTime asDateTime() const;
    TSQLTimeStamp asSQLTimeStamp() const;
    double asBCDAsDouble() const;
    bool asBoolean() const;

    // Writers; the dataset must be in edit or insert state (EDatabaseError otherwise). An
    // integer outside the type's range raises EDatabaseError, a date-time outside the years
    // 1 to 9999 EConvertError.
    void setAsString(const QString& value);
    void setAsInteger(qint32 value);
    void setAsLargeInt(qint64 value);
    void setAsFloat(double value);
    void setAsCurrency(Currency value);
    void setAsDateTime(TDateTime value);
    void setAsBoolean(bool value);
    void clear();

    // For ftDataSet fields: the current record's nested dataset, open, with the fields of
    // the definition's Children; created on first use. nullptr for other field types and
    // when there is no current record. The const form never creates one.
    TDataSet* nestedDataSet();
    const TDataSet* nestedDataSet() const;

private:
    void store(FieldValue value);
    // EDatabaseError when an integer does not fit the field's type.
    void checkRange(qint64 value) const;
    bool isTextType() const;
    bool isIntegerType() const;
    bool isFloatType() const;
    bool isDateTimeType() const;

    TDataSet& FOwner;
    int FIndex;
    TFieldDef FDef;
    QString FOrigin;
};
