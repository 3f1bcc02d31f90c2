/*
 * Turns the bytes of one HTTP answer into a status, headers and a body, whatever pieces they come
 * in. feed appends the new bytes to FBuffer and runs parse, which resumes at FStep, so a line or a
 * chunk may be split between two calls. takeLine and appendBody move FRead over what they use, and
 * startBody picks the framing once the headers end. finish belongs after the last feed, when the
 * connection has ended. Complete, Malformed and TooLarge are final, so a reader serves one answer.
 */
#include "HttpResponseReader.h"

#include <algorithm>

namespace {

// False for an empty text, a sign or a space, so a length such as "+5" is refused here although
// toLongLong would accept it.
bool isDecimal(QByteArrayView text) {
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A token list such as "keep-alive, Upgrade" holds `token` (case-insensitive).
bool listHolds(QByteArrayView list, QByteArrayView token) {
    // Whole items are compared: "keep-alive, Upgrade" gives "keep-alive", then " Upgrade", which
    // is trimmed. After the last item the list becomes an empty view, and that ends the loop.
    while (!list.isEmpty()) {
        const qsizetype comma = list.indexOf(',');
        const QByteArrayView item = comma < 0 ? list : list.first(comma);
        if (item.trimmed().compare(token, Qt::CaseInsensitive) == 0)
            return true;
        list = comma < 0 ? QByteArrayView() : list.sliced(comma + 1);
    }
    return false;
}

} // namespace

HttpResponseReader::State HttpResponseReader::feed(QByteArrayView bytes) {
    // An empty feed must not set FStarted: HttpsConnection sends a request again only while no
    // byte of an answer has arrived.
    if (bytes.isEmpty())
        return FState;
    if (FState != State::Incomplete) {
        // Bytes beyond the answer leave the connection in an unknown state.
        if (FState == State::Complete)
            FKeepsConnection = false;
        return FState;
    }
    FStarted = true;
    // What was read goes before the new bytes come in.
    if (FRead == FBuffer.size()) {
        FBuffer.resize(0);
    } else if (FRead > 0) {
        // The unread rest is the start of an unfinished line. It moves to the front, and FRead
        // goes back to 0 to match.
        FBuffer.remove(0, FRead);
    }
    FRead = 0;
    FBuffer.append(bytes);
    FState = parse();
    if (FState == State::Complete && FRead < FBuffer.size())
        FKeepsConnection = false;
    return FState;
}

HttpResponseReader::State HttpResponseReader::finish() {
    if (FState != State::Incomplete)
        return FState;
    // Only a body without a stated length may end here. With a Content-Length of 10 and 4 bytes
    // read the answer is Malformed, as is one that stops within its headers or chunks.
    if (FStep == Step::Body && FFraming == Framing::UntilClose) {
        FKeepsConnection = false;
        return FState = State::Complete;
    }
    return fail(State::Malformed);
}

QByteArray HttpResponseReader::header(QByteArrayView name) const {
    for (const auto& [key, value] : FHeaders) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

QList<QByteArray> HttpResponseReader::headers(QByteArrayView name) const {
    QList<QByteArray> values;
    for (const auto& [key, value] : FHeaders) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            values.append(value);
    }
    return values;
}

HttpResponseReader::State HttpResponseReader::parse() {
    for (;;) {
        QByteArrayView line;
        switch (FStep) {
        case Step::StatusLine:
        case Step::Headers:
        case Step::Trailers:
            if (!takeLine(line)) {
                // The unfinished line counts too; otherwise a line without an end would be
                // buffered on and on.
                FHeaderTooLarge = FHeaderBytes + unread().size() > MaxHeaderBytes;
                return FHeaderTooLarge ? fail(State::TooLarge) : State::Incomplete;
            }
            // The 2 is for the line end, even when it was a lone LF. Trailers go on counting from
            // the headers' total.
            FHeaderBytes += line.size() + 2;
            FHeaderTooLarge = FHeaderBytes > MaxHeaderBytes;
            if (FHeaderTooLarge)
                return fail(State::TooLarge);
            if (FStep == Step::StatusLine) {
                if (!readStatusLine(line))
                    return fail(State::Malformed);
                FStep = Step::Headers;
            } else if (!line.isEmpty()) {
                // Trailer lines are counted and passed over, not stored.
                if (FStep == Step::Headers && !readHeaderLine(line))
                    return fail(State::Malformed);
            } else if (FStep == Step::Trailers) {
                return State::Complete;
            } else if (FStatus >= 100 && FStatus < 200) {
                // An interim answer: the real one follows.
                FHeaders.clear();
                FHeaderBytes = 0;
                FStep = Step::StatusLine;
            } else {
                const State started = startBody();
                if (started != State::Incomplete)
                    return started;
            }
            break;
        case Step::Body: {
            // With 6 bytes of the length still to come and 8 unread, 6 are taken; the other 2 stay
            // unread, and feed then gives up keeping the connection.
            const qsizetype count = FFraming == Framing::Length
                                        ? std::min(FRemaining, unread().size())
                                        : unread().size();
            const State appended = appendBody(count);
            if (appended != State::Incomplete)
                return appended;
            if (FFraming == Framing::Length && FRemaining == 0)
                return State::Complete;
            return State::Incomplete;
        }
        case Step::ChunkSize: {
            if (!takeLine(line))
                return unread().size() > 1024 ? fail(State::Malformed) : State::Incomplete;
            const qsizetype extension = line.indexOf(';');
            const QByteArrayView size = (extension < 0 ? line : line.first(extension)).trimmed();
            bool ok = false;
            // 15 hexadecimal digits fit in 63 bits; a longer size leaves ok false. From "1a;x=1"
            // the size is "1a", 26 bytes. A size of 0 marks the last chunk.
            FRemaining = size.size() <= 15 ? size.toLongLong(&ok, 16) : 0;
            if (!ok || size.startsWith('-') || size.startsWith('+'))
                return fail(State::Malformed);
            FStep = FRemaining == 0 ? Step::Trailers : Step::ChunkData;
            break;
        }
        case Step::ChunkData: {
            const State appended = appendBody(std::min(FRemaining, unread().size()));
            if (appended != State::Incomplete)
                return appended;
            if (FRemaining > 0)
                return State::Incomplete;
            FStep = Step::ChunkEnd;
            break;
        }
        case Step::ChunkEnd:
            // A lone CR may still be waiting for its LF, but three bytes without an LF cannot
            // begin with the line end due after a chunk.
            if (!takeLine(line))
                return unread().size() > 2 ? fail(State::Malformed) : State::Incomplete;
            if (!line.isEmpty())
                return fail(State::Malformed);
            FStep = Step::ChunkSize;
            break;
        }
    }
}

bool HttpResponseReader::takeLine(QByteArrayView& line) {
    const qsizetype end = FBuffer.indexOf('\n', FRead);
    if (end < 0)
        return false;
    line = QByteArrayView(FBuffer).sliced(FRead, end - FRead);
    if (line.endsWith('\r'))
        line.chop(1);
    FRead = end + 1;
    return true;
}

bool HttpResponseReader::readStatusLine(QByteArrayView line) {
    // "HTTP/1.1 200 OK": the reason phrase may be empty or hold spaces.
    const qsizetype versionEnd = line.indexOf(' ');
    if (versionEnd < 0)
        return false;
    const QByteArrayView version = line.first(versionEnd);
    const QByteArrayView rest = line.sliced(versionEnd + 1);
    const qsizetype codeEnd = rest.indexOf(' ');
    const QByteArrayView code = codeEnd < 0 ? rest : rest.first(codeEnd);
    if (!version.startsWith("HTTP/1.") || code.size() != 3 || !isDecimal(code))
        return false;
    FHttp10 = version == "HTTP/1.0";
    FStatus = (code[0] - '0') * 100 + (code[1] - '0') * 10 + (code[2] - '0');
    return FStatus >= 100;
}

bool HttpResponseReader::readHeaderLine(QByteArrayView line) {
    const qsizetype colon = line.indexOf(':');
    // A line that starts with a space or tab would continue the header before it; it is refused,
    // not joined. Only the first colon splits, so a value may hold more.
    if (colon <= 0 || line[0] == ' ' || line[0] == '\t')
        return false;
    FHeaders.append({line.first(colon).trimmed().toByteArray(),
                     line.sliced(colon + 1).trimmed().toByteArray()});
    return true;
}

HttpResponseReader::State HttpResponseReader::startBody() {
    const QByteArray connection = header("Connection");
    FKeepsConnection =
        FHttp10 ? listHolds(connection, "keep-alive") : !listHolds(connection, "close");
    const QByteArray transferCoding = header("Transfer-Encoding");
    const QList<QByteArray> lengths = headers("Content-Length");
    // These statuses have no body whatever the headers say, so they are checked first; waiting for
    // a stated length would last until the timeout.
    if (FStatus == 204 || FStatus == 304) {
        FFraming = Framing::None;
    } else if (!transferCoding.isEmpty()) {
        // Only chunked framing is read; anything else runs to the end of the connection.
        FFraming = listHolds(transferCoding, "chunked") ? Framing::Chunked : Framing::UntilClose;
    } else if (!lengths.isEmpty()) {
        // Repeated lengths must be the same text: "5" and "5" pass, "5" and "05" do not. The limit
        // of 15 digits keeps toLongLong from overflowing.
        bool ok = isDecimal(lengths.first()) && lengths.first().size() <= 15;
        for (const QByteArray& length : lengths)
            ok = ok && length == lengths.first();
        if (!ok)
            return fail(State::Malformed);
        FRemaining = lengths.first().toLongLong();
        if (FRemaining > FMaxBodyBytes)
            return fail(State::TooLarge);
        FFraming = Framing::Length;
    } else {
        FFraming = Framing::UntilClose;
    }
    switch (FFraming) {
    case Framing::None:
        return State::Complete;
    case Framing::Chunked:
        FStep = Step::ChunkSize;
        break;
    case Framing::UntilClose:
        FKeepsConnection = false;
        FStep = Step::Body;
        break;
    case Framing::Length:
        FStep = Step::Body;
        if (FRemaining == 0)
            return State::Complete;
        break;
    }
    return State::Incomplete;
}

HttpResponseReader::State HttpResponseReader::appendBody(qsizetype count) {
    // Checked before the copy, so FBody stays within the limit. Chunked bodies and those without a
    // length have no earlier check.
    if (FBody.size() + count > FMaxBodyBytes)
        return fail(State::TooLarge);
    FBody.append(FBuffer.constData() + FRead, count);
    FRead += count;
    // FRemaining is what is left of the whole body or of the current chunk; a body that runs to
    // the end of the connection has no such number.
    if (FFraming != Framing::UntilClose)
        FRemaining -= count;
    return State::Incomplete;
}

HttpResponseReader::State HttpResponseReader::fail(State state) {
    FKeepsConnection = false;
    return FState = state;
}
