#pragma once

#include "Field.h"
#include "PgConnection.h"

#include <QString>

// How PostgreSQL's types and text forms map onto the dataset's fields and values.
namespace PgValues {

// The field a result column becomes: its type from the column's type, its size (for
// character columns) from the column's declared length.
TFieldDef fieldDef(const QString& name, unsigned typeOid, int typeModifier);

// A value in PostgreSQL's text output form (DateStyle ISO) as a field of that type holds it.
FieldValue fromText(QByteArrayView text, unsigned typeOid);

// A field's value as a bound parameter in PostgreSQL's text input form.
PgParam toParam(const FieldValue& value, TFieldType type);

// A name as an SQL identifier in double quotes, embedded quotes doubled.
QString quoteIdentifier(const QString& name);

// The one dialect step of the SQL texts: a trailing "TOP n" becomes "LIMIT n".
QString translateSql(const QString& sql);

} // namespace PgValues
