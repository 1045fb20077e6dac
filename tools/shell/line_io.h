#pragma once

// The shell converter's input and output at the speed of the conversions: input split into
// lines as it arrives, output gathered into large writes. Once their buffers have grown, neither
// allocates per line, and a line of any length is read in one pass without its bytes being kept.

#include "shell/shell_converter.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <array>
#include <cstddef>
#include <string>

namespace quantaro::shell {

// Output handed to Io::Write in large pieces.
class OutputBuffer
{
public:
    explicit OutputBuffer(const Io &io);

    // False once the output could not be written; later calls write nothing more.
    bool Append(QByteArrayView bytes);
    bool Append(char byte);
    // The text as UTF-8, in pieces, however long it is.
    bool AppendUtf8(const QString &text);
    // Hands everything gathered to Io::Write, then calls Io::Flush.
    bool Flush();

private:
    bool WriteOut();

    const Io &io_;
    QByteArray buffer_;
    bool failed_ = false;
};

// Standard input, one line at a time: a line ends at '\n' (one '\r' before it is dropped too),
// and the last line needs no '\n'. The line is decoded from UTF-8 as it arrives (an invalid
// sequence becomes U+FFFD, as QString::fromUtf8 of the whole line gives); only its first bytes
// are kept, for an error line.
class LineReader
{
public:
    // The output is flushed before every read, so that a reader at the other end of a pipe sees
    // each result before the next value is asked for.
    LineReader(const Io &io, OutputBuffer &output);

    enum class Result
    {
        Line,
        End,
        ReadFailed,
        WriteFailed,
    };
    Result Next();

    // The line read by the last Next() that gave Line.
    const QString &Text() const { return text_; }
    // Its first bytes: enough for ShowValue.
    QByteArrayView Head() const;
    // Its length in bytes.
    std::size_t Size() const { return size_; }

private:
    void Take(const char *begin, const char *end, bool lineEnds);
    void Decode(QByteArrayView bytes);

    const Io &io_;
    OutputBuffer &output_;
    std::array<char, 64 * 1024> chunk_{};
    const char *next_ = nullptr;
    const char *end_ = nullptr;
    bool inputEnded_ = false;
    QString text_;
    std::string head_;
    std::size_t size_ = 0;
    // Bytes of the line not decoded yet: those after the last ASCII byte, which may be part of
    // a character that the next bytes complete.
    std::string pending_;
    bool decodedAny_ = false;
    char lastDecoded_ = 0; // the last byte decoded, always ASCII
};

} // namespace quantaro::shell
