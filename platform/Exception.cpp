/*
 * Encodes the message once, because what() returns a pointer into those bytes.
 */
#include "Exception.h"

Exception::Exception(const QString& sMessage, const QString& sCause)
    : FMessage(sMessage), FCause(sCause), FUtf8(sMessage.toUtf8()) {}
