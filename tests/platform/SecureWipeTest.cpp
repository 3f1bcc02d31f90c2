/*
 * Checks that wipeBytes zeroes a buffer with a single owner in place, but only lets go of one
 * shared with another QByteArray.
 */
#include "SecureWipe.h"

#include <gtest/gtest.h>

TEST(SecureWipeTest, ZeroesABufferOfItsOwn) {
    QByteArray password("Pa ss%41/\xC3\xA9");
    password.detach();
    const char* bytes = password.constData();
    wipeBytes(password);
    // constData does not detach, so an equal pointer means the same memory was overwritten.
    EXPECT_EQ(password.constData(), bytes);
    EXPECT_EQ(password, QByteArray(11, '\0'));
}

TEST(SecureWipeTest, LetsGoOfSharedBytesAndLeavesTheOtherCopy) {
    QByteArray original("secret");
    original.detach();
    QByteArray shared = original;
    wipeBytes(shared);
    EXPECT_TRUE(shared.isEmpty());
    EXPECT_EQ(original, QByteArray("secret"));
}
