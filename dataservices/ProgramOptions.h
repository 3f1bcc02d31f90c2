#pragma once

#include "Currency.h"
#include "DateTime.h"

#include <QString>

class TDBISAMTable;

// Named program options over the table "ProgramOptions" ("Property", the key, and
// "Value"), each option one record whose value is text in its type's fixed form:
// Booleans "T"/"F", integers in decimal, amounts and date-times in the user's regional
// formats. The table must be open; otherwise every operation raises the closed-dataset
// error. Every operation reads the table afresh, so options that other clients changed or
// added are seen. Option names and values are stored in single-byte characters (others become
// "?") and cut to the fields' sizes.
class TProgramOptions {
public:
    explicit TProgramOptions(TDBISAMTable& table) : FTable(table) {}

    bool GetAppOptionBoolean(const QString& sPropertyName, bool boDefault);
    void SetAppOptionBoolean(const QString& sPropertyName, bool boValue);
    QString GetAppOptionString(const QString& sPropertyName);
    void SetAppOptionString(const QString& sPropertyName, const QString& sValue);
    qint32 GetAppOptionInteger(const QString& sPropertyName);
    void SetAppOptionInteger(const QString& sPropertyName, qint32 nValue);
    Currency GetAppOptionCurrency(const QString& sPropertyName);
    void SetAppOptionCurrency(const QString& sPropertyName, Currency nValue);
    TDateTime GetAppOptionDateTime(const QString& sPropertyName);
    void SetAppOptionDateTime(const QString& sPropertyName, TDateTime nValue);
    bool DoesPropertyExist(const QString& sPropertyName);

    // The text forms of amounts and date-times; the readers raise EConvertError.
    static QString currencyText(Currency nValue);
    static Currency currencyFromText(const QString& text);
    static QString dateTimeText(TDateTime nValue);
    static TDateTime dateTimeFromText(const QString& text);

private:
    bool lookup(const QString& sPropertyName);
    // The found option's value, or nothing when the option does not exist.
    bool readValue(const QString& sPropertyName, QString& value);
    void store(const QString& sPropertyName, const QString& valueText);

    TDBISAMTable& FTable;
};
