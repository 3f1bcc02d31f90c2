#include "Exception.h"

Exception::Exception(const QString& sMessage) : FMessage(sMessage), FUtf8(sMessage.toUtf8()) {}
