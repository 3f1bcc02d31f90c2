#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <utility>

// Reads one HTTP/1.1 answer as its bytes arrive: the status line, the headers and a body
// framed by Content-Length, by chunked transfer coding or by the end of the connection.
// Interim 1xx answers are skipped. It knows nothing of sockets, so tests feed it bytes.
class HttpResponseReader {
public:
    enum class State { Incomplete, Complete, Malformed, TooLarge };

    static constexpr qsizetype MaxHeaderBytes = 64 * 1024;

    // `maxBodyBytes`: a longer body ends the reading as TooLarge.
    explicit HttpResponseReader(qsizetype maxBodyBytes) : FMaxBodyBytes(maxBodyBytes) {}

    // Takes the next bytes of the connection. Bytes after a complete answer are not read.
    State feed(QByteArrayView bytes);
    // The connection ended: completes a body that runs to the end of the connection.
    State finish();

    State state() const { return FState; }
    // TooLarge because of the status line and headers (over MaxHeaderBytes), not the body.
    bool headerTooLarge() const { return FHeaderTooLarge; }
    // Whether any byte of an answer has arrived.
    bool started() const { return FStarted; }

    int status() const { return FStatus; }
    // The first header of that name (case-insensitive), trimmed; empty when absent.
    QByteArray header(QByteArrayView name) const;
    // Every header of that name, in their order (Set-Cookie comes once per cookie).
    QList<QByteArray> headers(QByteArrayView name) const;
    const QByteArray& body() const { return FBody; }
    // Whether the connection may carry the next request after this answer.
    bool keepsConnection() const { return FKeepsConnection; }

private:
    enum class Framing { Length, Chunked, UntilClose, None };
    enum class Step { StatusLine, Headers, Body, ChunkSize, ChunkData, ChunkEnd, Trailers };

    State parse();
    // Takes one line ending in CRLF (or LF) off the buffer; false when none is complete. The
    // line is good until the buffer changes.
    bool takeLine(QByteArrayView& line);
    bool readStatusLine(QByteArrayView line);
    bool readHeaderLine(QByteArrayView line);
    // The bytes not read yet.
    QByteArrayView unread() const { return QByteArrayView(FBuffer).sliced(FRead); }
    State startBody();
    State appendBody(qsizetype count);
    State fail(State state);

    qsizetype FMaxBodyBytes;
    State FState = State::Incomplete;
    bool FHeaderTooLarge = false;
    Step FStep = Step::StatusLine;
    QByteArray FBuffer;
    qsizetype FRead = 0; // how much of the buffer was read
    qsizetype FHeaderBytes = 0;
    bool FStarted = false;
    bool FHttp10 = false;
    int FStatus = 0;
    QList<std::pair<QByteArray, QByteArray>> FHeaders;
    Framing FFraming = Framing::None;
    qsizetype FRemaining = 0;
    QByteArray FBody;
    bool FKeepsConnection = false;
};
