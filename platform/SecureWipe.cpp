/*
 * Zeroes byte buffers through sodium_memzero.
 */
#include "SecureWipe.h"

#include <sodium.h>

void wipeBytes(QByteArray& bytes) {
    // On a shared array data() would make a copy, and just that copy would be wiped.
    if (!bytes.isDetached()) {
        bytes.clear();
        return;
    }
    if (!bytes.isEmpty())
        sodium_memzero(bytes.data(), static_cast<size_t>(bytes.size()));
}

void wipeMemory(void* data, size_t size) {
    sodium_memzero(data, size);
}
