#pragma once

#include <QByteArray>

// For buffers that held the upload password: overwrites the bytes with zeros in a way the
// compiler keeps (the size stays). An array that shares its bytes with another copy only
// lets go of them (it is emptied); the other copy keeps them.
void wipeBytes(QByteArray& bytes);
