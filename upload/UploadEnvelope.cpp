#include "UploadEnvelope.h"

namespace {

void addTextMember(nlohmann::ordered_json& object, const char* name, const QString& text) {
    if (!text.isEmpty())
        object[name] = text.toStdString();
}

} // namespace

nlohmann::ordered_json BuildUploadEnvelope(const QString& sCompanyCode, const QString& sStoreCode,
                                           const QString& sPassword, TDateTime nBusinessDay,
                                           const char* arrayName, nlohmann::ordered_json rows) {
    nlohmann::ordered_json envelope = nlohmann::ordered_json::object();
    addTextMember(envelope, "company", sCompanyCode);
    addTextMember(envelope, "store", sStoreCode);
    addTextMember(envelope, "password", sPassword);
    addTextMember(envelope, "businessday",
                  dateOf(nBusinessDay).toString(QStringLiteral("yyyy-MM-dd")));
    envelope[arrayName] = rows.is_array() ? std::move(rows) : nlohmann::ordered_json::array();
    return envelope;
}
