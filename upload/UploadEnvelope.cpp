/*
 * Builds the JSON body of an upload in one pass over a single writer: the non-empty text members
 * first, then the row array, which the callback writes straight into the same buffer.
 */
#include "UploadEnvelope.h"

#include "DataSetJSONConverter4D.h"

namespace {

void addTextMember(JSONWireWriter& out, const char* name, const QString& text) {
    if (text.isEmpty())
        return;
    out.key(std::string_view(name));
    out.string(QStringView(text));
}

} // namespace

QByteArray UploadEnvelopeText(const QString& sCompanyCode, const QString& sStoreCode,
                              const QString& sPassword, TDateTime nBusinessDay,
                              const char* arrayName,
                              const std::function<bool(JSONWireWriter&)>& writeRows,
                              qsizetype expectedBytes) {
    JSONWireWriter out(expectedBytes);
    out.beginObject();
    addTextMember(out, "company", sCompanyCode);
    addTextMember(out, "store", sStoreCode);
    addTextMember(out, "password", sPassword);
    addTextMember(out, "businessday", FormatJSONDate(nBusinessDay));
    out.key(std::string_view(arrayName));
    // The key is already out, so exactly one value must follow. A callback returning false must
    // have written nothing, or a second array would land here.
    if (!writeRows || !writeRows(out)) {
        out.beginArray();
        out.endArray();
    }
    out.endObject();
    return out.take();
}
