// libFuzzer harness: one input is what a server sends on an HTTPS connection, read by the
// dashboard client's answer reader. The first byte sets the size of the pieces the rest
// arrives in; read whole and read in pieces, the answer must be the same.

#include "HttpResponseReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr qsizetype MaxBody = 4096;

HttpResponseReader readInPieces(QByteArrayView bytes, qsizetype pieceSize) {
    HttpResponseReader reader(MaxBody);
    for (qsizetype at = 0; at < bytes.size(); at += pieceSize)
        reader.feed(bytes.sliced(at, qMin(pieceSize, bytes.size() - at)));
    reader.finish();
    return reader;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    const QByteArrayView bytes(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    const qsizetype pieceSize = 1 + data[0] % 16;
    const HttpResponseReader whole = readInPieces(bytes, qMax<qsizetype>(1, bytes.size()));
    const HttpResponseReader pieces = readInPieces(bytes, pieceSize);
    if (whole.state() != pieces.state() || whole.status() != pieces.status() ||
        whole.body().size() > MaxBody || pieces.body().size() > MaxBody)
        std::abort();
    // A body is only whole in a complete answer; a cut one ends where the reading stopped.
    if (whole.state() == HttpResponseReader::State::Complete &&
        (whole.body() != pieces.body() || whole.keepsConnection() != pieces.keepsConnection()))
        std::abort();
    if (whole.state() == HttpResponseReader::State::Incomplete)
        std::abort(); // the end of the connection ends every answer
    return 0;
}
