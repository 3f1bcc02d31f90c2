#pragma once

#include <QByteArray>
#include <cstddef>

// For buffers that held the upload password: overwrites the bytes with zeros in a way the
// compiler keeps (the size stays). An array that shares its bytes with another copy only
// lets go of them (it is emptied); the other copy keeps them.
void wipeBytes(QByteArray& bytes);
// The same for bytes of one's own buffer.
void wipeMemory(void* data, size_t size);
