#pragma once

#include <QString>

// When the connection failed because no server was chosen and the remembered server is
// known by its name only (no address, not this computer): the cause in a person's words,
// saying that the server remembered by that name did not answer the search and what to
// check. Empty otherwise.
QString rememberedServerSilence(const QString& connectCause);
