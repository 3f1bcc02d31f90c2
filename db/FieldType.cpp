/*
 * Maps a field type to its name through a table indexed by the enumerator's ordinal.
 */
#include "FieldType.h"

#include <array>

QString fieldTypeName(TFieldType type) {
    // The order must match TFieldType exactly: ftInteger is 3 and finds the fourth entry. A type
    // added to the enum needs its name at the same position, since a table left too short compiles
    // and ends in null pointers.
    static constexpr std::array<const char*, FieldTypeCount> names = {
        "ftUnknown",      "ftString",      "ftSmallint", "ftInteger",       "ftWord",
        "ftBoolean",      "ftFloat",       "ftCurrency", "ftBCD",           "ftDate",
        "ftTime",         "ftDateTime",    "ftBytes",    "ftVarBytes",      "ftAutoInc",
        "ftBlob",         "ftMemo",        "ftGraphic",  "ftFmtMemo",       "ftParadoxOle",
        "ftDBaseOle",     "ftTypedBinary", "ftCursor",   "ftFixedChar",     "ftWideString",
        "ftLargeint",     "ftADT",         "ftArray",    "ftReference",     "ftDataSet",
        "ftOraBlob",      "ftOraClob",     "ftVariant",  "ftInterface",     "ftIDispatch",
        "ftGuid",         "ftTimeStamp",   "ftFMTBcd",   "ftFixedWideChar", "ftWideMemo",
        "ftOraTimeStamp", "ftOraInterval", "ftLongWord", "ftShortint",      "ftByte",
        "ftExtended",     "ftConnection",  "ftParams",   "ftStream",        "ftTimeStampOffset",
        "ftObject",       "ftSingle"};
    // The enum is based on int, so a cast can bring in a number outside the table.
    if (type < 0 || type >= FieldTypeCount)
        return QStringLiteral("ftUnknown");
    return QString::fromLatin1(names[static_cast<size_t>(type)]);
}
