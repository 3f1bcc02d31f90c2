// libFuzzer harness: one input is a JSON text, turned into records of a dataset with a field
// of each kind the converter fills.

#include "DataSetJSONConverter4D.h"
#include "Exception.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const TJSONValue json =
        TJSONValue::parse(reinterpret_cast<const char*>(data),
                          reinterpret_cast<const char*>(data) + size, nullptr, false);
    if (json.is_discarded())
        return 0;
    TDataSet ds;
    ds.setFieldDefs({{"String", ftString},
                     {"Memo", ftMemo},
                     {"Smallint", ftSmallint},
                     {"Integer", ftInteger},
                     {"Largeint", ftLargeint},
                     {"Float", ftFloat},
                     {"Currency", ftCurrency},
                     {"Boolean", ftBoolean},
                     {"Date", ftDate},
                     {"Time", ftTime},
                     {"DateTime", ftDateTime},
                     {"TimeStamp", ftTimeStamp}});
    ds.open();
    try {
        CreateConverter()->JSON(&json)->ToDataSet(&ds);
    } catch (const Exception&) {
        // A JSON kind or value the converter refuses: the expected error.
    }
    for (ds.first(); !ds.eof(); ds.next()) {
        for (int i = 0; i < ds.fieldCount(); ++i)
            ds.field(i).asString();
    }
    return 0;
}
