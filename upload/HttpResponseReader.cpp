#include "HttpResponseReader.h"

#include <algorithm>

namespace {

bool isDecimal(const QByteArray& text) {
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A token list such as "keep-alive, Upgrade" holds `token` (case-insensitive).
bool listHolds(const QByteArray& list, QByteArrayView token) {
    const QList<QByteArray> items = list.split(',');
    return std::any_of(items.begin(), items.end(), [&](const QByteArray& item) {
        return item.trimmed().compare(token, Qt::CaseInsensitive) == 0;
    });
}

} // namespace

HttpResponseReader::State HttpResponseReader::feed(QByteArrayView bytes) {
    if (bytes.isEmpty())
        return FState;
    if (FState != State::Incomplete) {
        // Bytes beyond the answer leave the connection in an unknown state.
        if (FState == State::Complete)
            FKeepsConnection = false;
        return FState;
    }
    FStarted = true;
    FBuffer.append(bytes);
    FState = parse();
    if (FState == State::Complete && !FBuffer.isEmpty())
        FKeepsConnection = false;
    return FState;
}

HttpResponseReader::State HttpResponseReader::finish() {
    if (FState != State::Incomplete)
        return FState;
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
        QByteArray line;
        switch (FStep) {
        case Step::StatusLine:
        case Step::Headers:
        case Step::Trailers:
            if (!takeLine(line)) {
                FHeaderTooLarge = FHeaderBytes + FBuffer.size() > MaxHeaderBytes;
                return FHeaderTooLarge ? fail(State::TooLarge) : State::Incomplete;
            }
            FHeaderBytes += line.size() + 2;
            FHeaderTooLarge = FHeaderBytes > MaxHeaderBytes;
            if (FHeaderTooLarge)
                return fail(State::TooLarge);
            if (FStep == Step::StatusLine) {
                if (!readStatusLine(line))
                    return fail(State::Malformed);
                FStep = Step::Headers;
            } else if (!line.isEmpty()) {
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
            const qsizetype count =
                FFraming == Framing::Length ? std::min(FRemaining, FBuffer.size()) : FBuffer.size();
            const State appended = appendBody(count);
            if (appended != State::Incomplete)
                return appended;
            if (FFraming == Framing::Length && FRemaining == 0)
                return State::Complete;
            return State::Incomplete;
        }
        case Step::ChunkSize: {
            if (!takeLine(line))
                return FBuffer.size() > 1024 ? fail(State::Malformed) : State::Incomplete;
            const qsizetype extension = line.indexOf(';');
            const QByteArray size = (extension < 0 ? line : line.left(extension)).trimmed();
            bool ok = false;
            FRemaining = size.size() <= 15 ? size.toLongLong(&ok, 16) : 0;
            if (!ok || size.startsWith('-') || size.startsWith('+'))
                return fail(State::Malformed);
            FStep = FRemaining == 0 ? Step::Trailers : Step::ChunkData;
            break;
        }
        case Step::ChunkData: {
            const State appended = appendBody(std::min(FRemaining, FBuffer.size()));
            if (appended != State::Incomplete)
                return appended;
            if (FRemaining > 0)
                return State::Incomplete;
            FStep = Step::ChunkEnd;
            break;
        }
        case Step::ChunkEnd:
            if (!takeLine(line))
                return FBuffer.size() > 2 ? fail(State::Malformed) : State::Incomplete;
            if (!line.isEmpty())
                return fail(State::Malformed);
            FStep = Step::ChunkSize;
            break;
        }
    }
}

bool HttpResponseReader::takeLine(QByteArray& line) {
    const qsizetype end = FBuffer.indexOf('\n');
    if (end < 0)
        return false;
    line = FBuffer.left(end > 0 && FBuffer[end - 1] == '\r' ? end - 1 : end);
    FBuffer.remove(0, end + 1);
    return true;
}

bool HttpResponseReader::readStatusLine(const QByteArray& line) {
    // "HTTP/1.1 200 OK": the reason phrase may be empty or hold spaces.
    const QList<QByteArray> parts = line.split(' ');
    if (parts.size() < 2 || !parts[0].startsWith("HTTP/1.") || parts[1].size() != 3 ||
        !isDecimal(parts[1]))
        return false;
    FHttp10 = parts[0] == "HTTP/1.0";
    FStatus = parts[1].toInt();
    return FStatus >= 100;
}

bool HttpResponseReader::readHeaderLine(const QByteArray& line) {
    const qsizetype colon = line.indexOf(':');
    if (colon <= 0 || line[0] == ' ' || line[0] == '\t')
        return false;
    FHeaders.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    return true;
}

HttpResponseReader::State HttpResponseReader::startBody() {
    const QByteArray connection = header("Connection");
    FKeepsConnection =
        FHttp10 ? listHolds(connection, "keep-alive") : !listHolds(connection, "close");
    const QByteArray transferCoding = header("Transfer-Encoding");
    const QList<QByteArray> lengths = headers("Content-Length");
    if (FStatus == 204 || FStatus == 304) {
        FFraming = Framing::None;
    } else if (!transferCoding.isEmpty()) {
        // Only chunked framing is read; anything else runs to the end of the connection.
        FFraming = listHolds(transferCoding, "chunked") ? Framing::Chunked : Framing::UntilClose;
    } else if (!lengths.isEmpty()) {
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
    if (FBody.size() + count > FMaxBodyBytes)
        return fail(State::TooLarge);
    FBody.append(FBuffer.constData(), count);
    FBuffer.remove(0, count);
    if (FFraming != Framing::UntilClose)
        FRemaining -= count;
    return State::Incomplete;
}

HttpResponseReader::State HttpResponseReader::fail(State state) {
    FKeepsConnection = false;
    return FState = state;
}
