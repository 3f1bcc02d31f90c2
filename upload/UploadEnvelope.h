#pragma once

#include "DateTime.h"
#include "JSONWireWriter.h"

#include <QByteArray>
#include <QString>
#include <functional>

// The body of every upload as it goes on the wire: "company", "store", "password",
// "businessday" (yyyy-mm-dd) and the rows under arrayName ("orders" or "records"), which
// writeRows writes as one array. Of the first four, a member whose text is empty is left out;
// the array is always there, empty when writeRows writes nothing and says so with false.
// expectedBytes: how long the text is likely to be, so that it is written in one buffer.
// The text carries the password: the caller wipes it.
QByteArray UploadEnvelopeText(const QString& sCompanyCode, const QString& sStoreCode,
                              const QString& sPassword, TDateTime nBusinessDay,
                              const char* arrayName,
                              const std::function<bool(JSONWireWriter&)>& writeRows,
                              qsizetype expectedBytes = 256);
