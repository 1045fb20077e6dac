#include "shell/line_io.h"

#include <algorithm>

namespace quantaro::shell {

namespace {
// Bytes gathered before they are handed to Io::Write.
constexpr qsizetype kOutputChunk = 64 * 1024;
// Characters of a long text encoded to UTF-8 at a time.
constexpr qsizetype kEncodeChunk = 16 * 1024;

bool IsAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}
} // namespace

OutputBuffer::OutputBuffer(const Io &io) : io_(io)
{
    buffer_.reserve(kOutputChunk + kEncodeChunk * 3);
}

bool OutputBuffer::WriteOut()
{
    if (!failed_ && !buffer_.isEmpty()) {
        failed_ = !io_.Write(buffer_);
    }
    buffer_.resize(0); // keeps its capacity
    return !failed_;
}

bool OutputBuffer::Append(QByteArrayView bytes)
{
    if (buffer_.size() + bytes.size() > kOutputChunk && !WriteOut()) {
        return false;
    }
    if (bytes.size() > kOutputChunk) {
        failed_ = failed_ || !io_.Write(bytes);
        return !failed_;
    }
    buffer_.append(bytes);
    return !failed_;
}

bool OutputBuffer::Append(char byte)
{
    if (buffer_.size() >= kOutputChunk && !WriteOut()) {
        return false;
    }
    buffer_.append(byte);
    return !failed_;
}

bool OutputBuffer::AppendUtf8(const QString &text)
{
    const QChar *data = text.constData();
    qsizetype done = 0;
    while (done < text.size()) {
        qsizetype count = std::min(kEncodeChunk, text.size() - done);
        // A surrogate pair is encoded whole.
        if (done + count < text.size() && data[done + count - 1].isHighSurrogate()) {
            --count;
        }
        const QStringView piece(data + done, count);
        const bool ascii =
            std::all_of(piece.begin(), piece.end(), [](QChar c) { return c.unicode() < 0x80; });
        if (buffer_.size() + count * 3 > kOutputChunk && !WriteOut()) {
            return false;
        }
        if (ascii) {
            const qsizetype start = buffer_.size();
            buffer_.resize(start + count);
            std::transform(piece.begin(), piece.end(), buffer_.data() + start,
                           [](QChar c) { return static_cast<char>(c.unicode()); });
        } else {
            buffer_.append(piece.toUtf8());
        }
        done += count;
    }
    return !failed_;
}

bool OutputBuffer::Flush()
{
    return WriteOut() && io_.Flush();
}

LineReader::LineReader(const Io &io, OutputBuffer &output) : io_(io), output_(output) {}

QByteArrayView LineReader::Head() const
{
    return {head_.data(), static_cast<qsizetype>(head_.size())};
}

void LineReader::Decode(QByteArrayView bytes)
{
    if (bytes.isEmpty()) {
        return;
    }
    if (IsAscii(bytes)) {
        const qsizetype start = text_.size();
        text_.resize(start + bytes.size()); // no allocation once the line's text has grown
        std::transform(bytes.begin(), bytes.end(), text_.data() + start,
                       [](char c) { return QChar(static_cast<char16_t>(c)); });
    } else if (!decodedAny_) {
        text_.append(QString::fromUtf8(bytes));
    } else {
        // QString::fromUtf8 drops a byte order mark at the start of what it is given, which
        // inside a line is a character like any other: decode it behind the ASCII byte before.
        QByteArray behind;
        behind.reserve(bytes.size() + 1);
        behind.append(lastDecoded_).append(bytes);
        text_.append(QStringView(QString::fromUtf8(behind)).sliced(1));
    }
    decodedAny_ = true;
    lastDecoded_ = bytes.back();
}

void LineReader::Take(const char *begin, const char *end, bool lineEnds)
{
    const auto count = static_cast<std::size_t>(end - begin);
    if (head_.size() < kShownValueBytes + 4) {
        head_.append(begin, std::min(count, kShownValueBytes + 4 - head_.size()));
    }
    size_ += count;
    QByteArrayView bytes(begin, end);
    std::size_t searchFrom = 0; // pending_ holds no ASCII byte before its last one
    if (!pending_.empty()) {
        searchFrom = pending_.size() - 1;
        pending_.append(begin, end);
        bytes = QByteArrayView(pending_.data(), static_cast<qsizetype>(pending_.size()));
    }
    if (lineEnds) {
        if (!bytes.isEmpty() && bytes.back() == '\r') {
            bytes.chop(1);
            --size_;
            head_.resize(std::min(head_.size(), size_));
        }
        Decode(bytes);
        pending_.clear();
        return;
    }
    // Decode up to the last ASCII byte but one: a character the next bytes complete, or a '\r'
    // that a '\n' may follow, stays pending.
    qsizetype cut = 0;
    for (auto i = static_cast<qsizetype>(bytes.size()) - 2; i >= static_cast<qsizetype>(searchFrom);
         --i) {
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            cut = i + 1;
            break;
        }
    }
    if (cut == 0) {
        if (pending_.empty()) {
            pending_.assign(bytes.data(), static_cast<std::size_t>(bytes.size()));
        }
        return; // bytes is pending_ otherwise
    }
    Decode(bytes.first(cut));
    std::string rest(bytes.data() + cut, static_cast<std::size_t>(bytes.size() - cut));
    pending_.swap(rest);
}

LineReader::Result LineReader::Next()
{
    text_.resize(0);
    head_.clear();
    size_ = 0;
    pending_.clear();
    decodedAny_ = false;
    bool anyByte = false;
    for (;;) {
        if (next_ == end_) {
            if (inputEnded_) {
                if (!anyByte) {
                    return Result::End;
                }
                Take(next_, next_, true); // the last line, without its newline
                return Result::Line;
            }
            if (!output_.Flush()) {
                return Result::WriteFailed;
            }
            const long long count = io_.Read(chunk_.data(), chunk_.size());
            if (count < 0) {
                return Result::ReadFailed;
            }
            next_ = chunk_.data();
            end_ = chunk_.data() + count;
            inputEnded_ = count == 0;
            continue;
        }
        const char *newline = std::find(next_, end_, '\n');
        anyByte = true;
        if (newline != end_) {
            Take(next_, newline, true);
            next_ = newline + 1;
            return Result::Line;
        }
        Take(next_, end_, false);
        next_ = end_;
    }
}

} // namespace quantaro::shell
