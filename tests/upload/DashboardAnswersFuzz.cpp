// libFuzzer harness: one input is the body of a dashboard answer, read as the upload cycle
// reads a getLastDayOrders answer and as the settings dialog reads a getNames answer.

#include "DashboardAnswers.h"
#include "Exception.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString body = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        const nlohmann::ordered_json answer = ParseAnswerObject(body);
        JSONMemberAsInteger(answer, "Total Count");
        JSONMemberAsFloat(answer, "Net Sales");
        JSONMemberAsDateTime(answer, "Business Day");
    } catch (const EConvertError&) {
        // A body that is not an answer, or a member missing or unreadable: the expected error.
    }
    ReadCompanyNames(body);
    return 0;
}
