/*
 * Feeds raw HTTP answers to HttpResponseReader and checks the state, status, body and reuse of the
 * connection that it reports. A table holds the bytes with the expected outcome, and a helper
 * feeds them in pieces of a chosen size, then signals the end of the connection where the row asks
 * for it. One parameterized test reads every row in several splits; another goes through the same
 * table for the rows over a limit. The remaining tests cover looking up headers and telling
 * whether an answer has begun.
 */
#include "HttpResponseReader.h"

#include <gtest/gtest.h>

namespace {

using State = HttpResponseReader::State;

// Small enough for the rows to reach it: 64 bytes still fit, 65 are too many.
constexpr qsizetype MaxBody = 64;

struct ReaderCase {
    const char* name;
    QByteArray bytes;
    // The connection ends after the bytes.
    bool closed;
    State state;
    int status;
    // Compared just for a Complete answer; in the other rows it describes what may have been read
    // by then.
    QByteArray body;
    // Whether the connection can serve another request after this answer.
    bool keepsConnection;
};

// Reads `bytes` in pieces of `pieceSize` (the whole at once for 0), then the end of the
// connection when the case says so.
HttpResponseReader readInPieces(const ReaderCase& c, qsizetype pieceSize) {
    HttpResponseReader reader(MaxBody);
    // Always at least 1, so the loop below moves forward.
    const qsizetype step = pieceSize > 0 ? pieceSize : qMax<qsizetype>(1, c.bytes.size());
    for (qsizetype at = 0; at < c.bytes.size(); at += step)
        reader.feed(QByteArrayView(c.bytes).sliced(at, qMin(step, c.bytes.size() - at)));
    // The end of the connection is an event of its own: the same bytes of "until_close" are
    // Complete with it and Incomplete without it.
    if (c.closed)
        reader.finish();
    return reader;
}

// Chunk sizes are hexadecimal: in the trailer row, 5 bytes of "hello" and A, or 10, bytes of ",
// world!!!" make a body of 15. In "chunks_over_limit" the first chunk of 40, or 64, bytes just
// fits and the single byte after it is too much. A declared length of 65 is refused from the
// headers alone, before a byte of the body arrives. When both are given, chunked coding wins over
// Content-Length. Bytes after a complete answer leave it Complete but rule out reusing the
// connection.
const ReaderCase readerCases[] = {
    {"length", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nContent-Type: text/plain\r\n\r\nhello",
     false, State::Complete, 200, "hello", true},
    {"empty_length", "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n", false, State::Complete,
     404, "", true},
    {"reason_with_spaces_and_bare_newlines",
     "HTTP/1.1 500 Internal Server Error\nContent-Length: 2\n\nno", false, State::Complete, 500,
     "no", true},
    {"no_reason", "HTTP/1.1 401\r\nContent-Length: 1\r\n\r\nx", false, State::Complete, 401, "x",
     true},
    {"chunked_with_extension_and_trailer",
     "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
     "5;name=value\r\nhello\r\nA\r\n, world!!!\r\n0\r\nX-Trailer: yes\r\n\r\n",
     false, State::Complete, 200, "hello, world!!!", true},
    {"chunked_before_length",
     "HTTP/1.1 200 OK\r\nContent-Length: 99\r\nTransfer-Encoding: chunked\r\n\r\n"
     "2\r\nok\r\n0\r\n\r\n",
     false, State::Complete, 200, "ok", true},
    {"until_close", "HTTP/1.1 200 OK\r\n\r\nall of it", true, State::Complete, 200, "all of it",
     false},
    {"until_close_still_open", "HTTP/1.1 200 OK\r\n\r\nall of it", false, State::Incomplete, 200,
     "all of it", false},
    {"connection_close", "HTTP/1.1 200 OK\r\nConnection: Close\r\nContent-Length: 2\r\n\r\nok",
     false, State::Complete, 200, "ok", false},
    {"http10_closes", "HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nok", false, State::Complete, 200,
     "ok", false},
    {"http10_keep_alive",
     "HTTP/1.0 200 OK\r\nConnection: keep-alive\r\nContent-Length: 2\r\n\r\nok", false,
     State::Complete, 200, "ok", true},
    {"no_content_has_no_body", "HTTP/1.1 204 No Content\r\n\r\n", false, State::Complete, 204, "",
     true},
    {"interim_answer_skipped",
     "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 201 Created\r\nContent-Length: 2\r\n\r\nok", false,
     State::Complete, 201, "ok", true},
    {"bytes_after_answer", "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nokEXTRA", false,
     State::Complete, 200, "ok", false},
    {"cut_short_by_close", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nhalf", true,
     State::Malformed, 200, "half", false},
    {"cut_in_headers_by_close", "HTTP/1.1 200 OK\r\nContent-Le", true, State::Malformed, 200, "",
     false},
    {"not_http", "SSH-2.0-OpenSSH_9.2\r\n\r\n", false, State::Malformed, 0, "", false},
    {"status_not_three_digits", "HTTP/1.1 20 OK\r\n\r\n", false, State::Malformed, 0, "", false},
    {"header_without_colon", "HTTP/1.1 200 OK\r\nBroken\r\n\r\n", false, State::Malformed, 200, "",
     false},
    {"negative_length", "HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n", false, State::Malformed,
     200, "", false},
    {"conflicting_lengths", "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nContent-Length: 3\r\n\r\nok",
     false, State::Malformed, 200, "", false},
    {"bad_chunk_size", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", false,
     State::Malformed, 200, "", false},
    {"chunk_without_its_line_end",
     "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nokXY\r\n", false, State::Malformed,
     200, "ok", false},
    {"length_over_limit", "HTTP/1.1 200 OK\r\nContent-Length: 65\r\n\r\n", false, State::TooLarge,
     200, "", false},
    {"chunks_over_limit",
     "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n40\r\n" + QByteArray(64, 'a') +
         "\r\n1\r\nb\r\n0\r\n\r\n",
     false, State::TooLarge, 200, QByteArray(64, 'a'), false},
    {"until_close_over_limit", "HTTP/1.1 200 OK\r\n\r\n" + QByteArray(65, 'a'), false,
     State::TooLarge, 200, "", false},
    {"endless_header",
     "HTTP/1.1 200 OK\r\nX: " + QByteArray(HttpResponseReader::MaxHeaderBytes, 'a'), false,
     State::TooLarge, 200, "", false},
};

class HttpResponseReaderCases : public ::testing::TestWithParam<ReaderCase> {};

// The same bytes give the same answer however the connection splits them.
TEST_P(HttpResponseReaderCases, ReadAlikeInEverySplit) {
    const ReaderCase& c = GetParam();
    // 0 reads all at once, 1 puts a break at each possible place, and 7 makes breaks that fall
    // inside lines, line ends and chunks.
    for (const qsizetype pieceSize : {qsizetype(0), qsizetype(1), qsizetype(7)}) {
        SCOPED_TRACE(pieceSize);
        const HttpResponseReader reader = readInPieces(c, pieceSize);
        EXPECT_EQ(reader.state(), c.state);
        EXPECT_EQ(reader.status(), c.status);
        EXPECT_EQ(reader.keepsConnection(), c.keepsConnection);
        // A reader that stopped early may hold more or less of the body depending on where the
        // pieces were cut, so just a complete body has to be equal in all splits.
        if (c.state == State::Complete) {
            EXPECT_EQ(reader.body(), c.body);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HttpResponseReaderCases, ::testing::ValuesIn(readerCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A reader that stops says whether the headers or the body went over the limit.
TEST(HttpResponseReader, SaysWhetherTheHeadersWereTooLarge) {
    for (const ReaderCase& c : readerCases) {
        if (c.state != State::TooLarge)
            continue;
        SCOPED_TRACE(c.name);
        const HttpResponseReader reader = readInPieces(c, 7);
        // The string_view makes this a comparison of the texts; two plain char pointers would be
        // compared by address. Of the rows that are too large, "endless_header" is the one whose
        // headers pass the limit.
        EXPECT_EQ(reader.headerTooLarge(), std::string_view(c.name) == "endless_header");
    }
}

TEST(HttpResponseReader, HeadersAreFoundByAnyCaseAndRepeatedOnesKept) {
    HttpResponseReader reader(MaxBody);
    reader.feed("HTTP/1.1 302 Found\r\nlocation:  /next \r\nSet-Cookie: a=1\r\n"
                "set-cookie: b=2; Path=/\r\nContent-Length: 0\r\n\r\n");
    // Asserted first, because the header checks below mean something just for an answer that was
    // read to its end.
    ASSERT_EQ(reader.state(), State::Complete);
    // Sent as "location" with spaces on both sides of the value: the lookup ignores case and the
    // value comes back trimmed.
    EXPECT_EQ(reader.header("Location"), "/next");
    // A header that was not sent reads as an empty text.
    EXPECT_EQ(reader.header("Content-Type"), "");
    // Both cookies are kept apart and in the order in which they came, although their names differ
    // in case.
    EXPECT_EQ(reader.headers("Set-Cookie"), QList<QByteArray>({"a=1", "b=2; Path=/"}));
}

TEST(HttpResponseReader, StartsOnlyWithTheFirstByte) {
    HttpResponseReader reader(MaxBody);
    EXPECT_FALSE(reader.started());
    // An empty piece is no beginning and leaves the state as it was.
    EXPECT_EQ(reader.feed(""), State::Incomplete);
    EXPECT_FALSE(reader.started());
    // A connection that ends without a byte is Malformed like one cut in the middle, but started()
    // stays false, which lets a caller tell the two apart.
    EXPECT_EQ(reader.finish(), State::Malformed);
    EXPECT_FALSE(reader.started());

    HttpResponseReader begun(MaxBody);
    // One byte is enough, long before the status line can be judged.
    begun.feed("H");
    EXPECT_TRUE(begun.started());
}

} // namespace
