#pragma once

#include "DataSet.h"
#include "Exception.h"
#include "JSONWireWriter.h"

#include <QString>
#include <array>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

// Conversion between datasets and JSON records, both ways.
//
// JSON values are nlohmann::ordered_json (members keep insertion order). Their strings
// hold UTF-8: field texts go in with QString::toStdString and come out with
// QString::fromStdString. A result that may be "no value" is std::nullopt.
// JSONToWireText (JSONWireWriter.h) gives the ASCII text that goes on the wire.
//
// Converters are reference counted through std::shared_ptr; start with CreateConverter().
// Typical use, the rows of a dataset as a JSON array:
//   std::optional<TJSONValue> rows = CreateConverter()->DataSet()->Source(&ds)->AsJSONArray();

using TJSONValue = nlohmann::ordered_json;

// The error type of the conversions.
class EDataSetJSONConverterException : public Exception {
public:
    using Exception::Exception;
};

// The kinds of nested dataset an ftDataSet field's Origin names; a kind is its index here.
inline constexpr std::array<const char*, 3> NestedJSONKinds = {"Unknown", "JSONObject",
                                                               "JSONArray"};
inline constexpr int NestedJSONKindUnknown = 0;
inline constexpr int NestedJSONKindObject = 1;
inline constexpr int NestedJSONKindArray = 2;

// The kind that the field's trimmed Origin names, letter case ignored; 0 when none.
int NestedJSONKind(const TField& pField);

// "yyyy-mm-dd", whatever the regional settings.
QString FormatJSONDate(TDateTime pValue);
// "yyyy-mm-dd hh:nn:ss" on the 24-hour clock, with hyphens and colons always.
QString FormatJSONDateTime(TDateTime pValue);
// The time of day as "hh:nn:ss" with the regional time separator (FormatSettings()).
QString FormatJSONTime(TDateTime pValue);

// Readers of fixed character positions: year 1-4, month 6-7, day 9-10, hour 12-13 (1-2 for a
// time), minute 15-16 (4-5), second 18-19 (7-8); the characters between are not looked at.
// A piece that is not an integer raises EConvertError, as does a combination that is not a
// real date or time. Milliseconds are 0.
TDateTime ParseJSONDate(const QString& pText);
TDateTime ParseJSONTime(const QString& pText);
TDateTime ParseJSONDateTime(const QString& pText);

class IDataSetConverter;
class IJSONConverter;
class IConverter;
using IDataSetConverterPtr = std::shared_ptr<IDataSetConverter>;
using IJSONConverterPtr = std::shared_ptr<IJSONConverter>;
using IConverterPtr = std::shared_ptr<IConverter>;

// Dataset to JSON.
class IDataSetConverter {
public:
    virtual ~IDataSetConverter() = default;
    // Sets or replaces the source dataset and returns this converter. The ownership flag
    // stays as it is: while it is set, the converter deletes its source when it goes, and
    // deletes a replaced source at once.
    virtual IDataSetConverterPtr Source(TDataSet* pDataSet) = 0;
    // The same, then sets whether the converter owns (deletes) the new source.
    virtual IDataSetConverterPtr Source(TDataSet* pDataSet, bool pOwnsDataSet) = 0;
    // The current record as an object; no value when the dataset has no current record.
    virtual std::optional<TJSONValue> AsJSONObject() = 0;
    // Every record as an array of objects; no value when the dataset has no records. The
    // cursor is back on its record afterwards, also after an error.
    virtual std::optional<TJSONValue> AsJSONArray() = 0;
    // The same array written straight as wire text (JSONToWireText of AsJSONArray), without
    // a tree in between; false, and nothing written, when the dataset has no records.
    virtual bool WriteJSONArray(JSONWireWriter& out) = 0;
};

// JSON to dataset. A JSON object or array is passed by address; nlohmann has one type for
// both, so Source stores an object as the object source and an array as the array source
// (raising EInvalidCast for any other kind; nullptr changes nothing).
class IJSONConverter {
public:
    virtual ~IJSONConverter() = default;
    // A source set while the ownership flag is true is owned: deleted when the converter
    // goes or when a later Source replaces it. The one-argument form keeps the flag.
    virtual IJSONConverterPtr Source(const TJSONValue* pJSON) = 0;
    // The same, after setting the ownership flag.
    virtual IJSONConverterPtr Source(const TJSONValue* pJSON, bool pOwnsJSON) = 0;
    // Appends one record per object (the object source wins over the array source).
    virtual void ToDataSet(TDataSet* pDataSet) = 0;
};

// The facade that hands out the converters; each call makes a new one.
class IConverter {
public:
    virtual ~IConverter() = default;
    virtual IDataSetConverterPtr DataSet() = 0;
    virtual IDataSetConverterPtr DataSet(TDataSet* pDataSet) = 0;
    virtual IDataSetConverterPtr DataSet(TDataSet* pDataSet, bool pOwnsDataSet) = 0;
    virtual IJSONConverterPtr JSON() = 0;
    virtual IJSONConverterPtr JSON(const TJSONValue* pJSON) = 0;
    virtual IJSONConverterPtr JSON(const TJSONValue* pJSON, bool pOwnsJSON) = 0;
};

IConverterPtr CreateConverter();

class TDataSetConverter final : public IDataSetConverter,
                                public std::enable_shared_from_this<TDataSetConverter> {
public:
    static std::shared_ptr<TDataSetConverter> Create();
    ~TDataSetConverter() override;
    TDataSetConverter(const TDataSetConverter&) = delete;
    TDataSetConverter& operator=(const TDataSetConverter&) = delete;

    IDataSetConverterPtr Source(TDataSet* pDataSet) override;
    IDataSetConverterPtr Source(TDataSet* pDataSet, bool pOwnsDataSet) override;
    std::optional<TJSONValue> AsJSONObject() override;
    std::optional<TJSONValue> AsJSONArray() override;
    bool WriteJSONArray(JSONWireWriter& out) override;

    TDataSet* SrcDataSet() const { return FSrcDataSet; }
    bool OwnsDataSet() const { return FOwnsDataSet; }

    static std::optional<TJSONValue> RecordToJSONObject(TDataSet* pDataSet);
    static std::optional<TJSONValue> RecordsToJSONArray(TDataSet* pDataSet);
    static bool WriteRecordJSONObject(TDataSet* pDataSet, JSONWireWriter& out);
    static bool WriteRecordsJSONArray(TDataSet* pDataSet, JSONWireWriter& out);

private:
    TDataSetConverter() = default;
    TDataSet* RequireSourceDataSet() const;
    void replaceSource(TDataSet* pDataSet);
    // The members' names, one per field, worked out once for all records of a dataset.
    static std::vector<std::string> memberNames(const TDataSet& dataSet);
    static TJSONValue recordObject(TDataSet& dataSet, const std::vector<std::string>& names);

    TDataSet* FSrcDataSet = nullptr;
    bool FOwnsDataSet = false;
};

class TJSONConverter final : public IJSONConverter,
                             public std::enable_shared_from_this<TJSONConverter> {
public:
    static std::shared_ptr<TJSONConverter> Create();
    ~TJSONConverter() override;
    TJSONConverter(const TJSONConverter&) = delete;
    TJSONConverter& operator=(const TJSONConverter&) = delete;

    IJSONConverterPtr Source(const TJSONValue* pJSON) override;
    IJSONConverterPtr Source(const TJSONValue* pJSON, bool pOwnsJSON) override;
    void ToDataSet(TDataSet* pDataSet) override;

    bool OwnsJSON() const { return FOwnsJSON; }

    static void ObjectToDataSet(const TJSONValue* pJSON, TDataSet* pDataSet);
    static void ArrayToDataSet(const TJSONValue* pJSON, TDataSet* pDataSet);

private:
    TJSONConverter() = default;
    static void ArrayToDataSet(const TJSONValue* pJSON, TDataSet* pDataSet, int depth);
    void replaceSource(const TJSONValue* pJSON);

    const TJSONValue* FSrcJSONObject = nullptr;
    const TJSONValue* FSrcJSONArray = nullptr;
    bool FOwnsJSON = false;
    // Whether each source was set while FOwnsJSON was true: only those are destroyed.
    bool FOwnsSrcJSONObject = false;
    bool FOwnsSrcJSONArray = false;
};

class TConverter final : public IConverter {
public:
    IDataSetConverterPtr DataSet() override;
    IDataSetConverterPtr DataSet(TDataSet* pDataSet) override;
    IDataSetConverterPtr DataSet(TDataSet* pDataSet, bool pOwnsDataSet) override;
    IJSONConverterPtr JSON() override;
    IJSONConverterPtr JSON(const TJSONValue* pJSON) override;
    IJSONConverterPtr JSON(const TJSONValue* pJSON, bool pOwnsJSON) override;
};
