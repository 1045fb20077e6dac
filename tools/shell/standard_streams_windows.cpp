#include "shell/standard_streams.h"

#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringView>
#include <algorithm>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <io.h>
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

namespace quantaro::shell {

namespace {

// Units handed to one WriteConsoleW or asked of one ReadConsoleW: older consoles refuse a call
// of more than about 64 KB.
constexpr qsizetype kConsolePiece = 8 * 1024;
// Bytes handed to one ReadFile or WriteFile, whose counts are 32-bit.
constexpr std::size_t kFilePiece = 1 << 30;

bool IsConsole(HANDLE handle)
{
    DWORD mode = 0;
    return GetConsoleMode(handle, &mode) != 0;
}

// Standard output or error. A console shows UTF-16 text in any code page, so it is written
// characters; a file or a pipe gets the command's UTF-8 bytes as they are, with "\n" line ends,
// the same bytes as on any other system.
class OutputStream
{
public:
    explicit OutputStream(DWORD which) : handle_(GetStdHandle(which)), console_(IsConsole(handle_))
    {
    }

    bool Write(QByteArrayView bytes) { return console_ ? WriteText(bytes) : WriteBytes(bytes); }

private:
    bool WriteBytes(QByteArrayView bytes)
    {
        while (!bytes.isEmpty()) {
            const auto count =
                static_cast<DWORD>(std::min(static_cast<std::size_t>(bytes.size()), kFilePiece));
            DWORD written = 0;
            if (!WriteFile(handle_, bytes.data(), count, &written, nullptr) || written == 0) {
                return false;
            }
            bytes = bytes.sliced(written);
        }
        return true;
    }

    bool WriteText(QByteArrayView bytes)
    {
        // The decoder keeps the first bytes of a character that the next write completes.
        const QString text = decoder_(bytes);
        QStringView rest(text);
        while (!rest.isEmpty()) {
            qsizetype count = std::min(kConsolePiece, rest.size());
            if (count < rest.size() && rest[count - 1].isHighSurrogate()) {
                --count; // a surrogate pair goes to the console whole
            }
            DWORD written = 0;
            if (!WriteConsoleW(handle_, rest.utf16(), static_cast<DWORD>(count), &written,
                               nullptr) ||
                written == 0) {
                return false;
            }
            rest = rest.sliced(written);
        }
        return true;
    }

    HANDLE handle_;
    bool console_;
    // A byte order mark is a character like any other in the output.
    QStringDecoder decoder_{QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom};
};

// Standard input: a console's typed text as UTF-8, a file's or a pipe's bytes as they are.
class InputStream
{
public:
    InputStream() : handle_(GetStdHandle(STD_INPUT_HANDLE)), console_(IsConsole(handle_)) {}

    long long Read(char *buffer, std::size_t size)
    {
        return console_ ? ReadText(buffer, size) : ReadBytes(buffer, size);
    }

private:
    long long ReadBytes(char *buffer, std::size_t size)
    {
        DWORD count = 0;
        if (ReadFile(handle_, buffer, static_cast<DWORD>(std::min(size, kFilePiece)), &count,
                     nullptr)) {
            return count;
        }
        // The writer closing its end of a pipe is the end of the input.
        return GetLastError() == ERROR_BROKEN_PIPE ? 0 : -1;
    }

    long long ReadText(char *buffer, std::size_t size)
    {
        while (pending_.isEmpty() && !ended_) {
            wchar_t units[kConsolePiece];
            DWORD count = 0;
            if (!ReadConsoleW(handle_, units, static_cast<DWORD>(kConsolePiece), &count, nullptr)) {
                return -1;
            }
            QStringView text(units, static_cast<qsizetype>(count));
            // Ctrl+Z ends what is typed, as the C library's text mode has it for every console
            // program.
            const qsizetype end = text.indexOf(QChar(0x1A));
            if (end >= 0) {
                text = text.first(end);
            }
            ended_ = count == 0 || end >= 0;
            // The encoder keeps a high surrogate that the next read completes.
            pending_.append(QByteArray(encoder_(text)));
        }
        const auto count = std::min(size, static_cast<std::size_t>(pending_.size()));
        std::memcpy(buffer, pending_.constData(), count);
        pending_.remove(0, static_cast<qsizetype>(count));
        return static_cast<long long>(count);
    }

    HANDLE handle_;
    bool console_;
    bool ended_ = false;
    QByteArray pending_; // typed text converted, not yet handed out
    QStringEncoder encoder_{QStringEncoder::Utf8};
};

} // namespace

std::vector<QByteArray> CommandArguments(int, char *[])
{
    // main's argv holds the arguments in the ANSI code page, where a character it lacks is
    // already lost: they are taken as UTF-16 from the command line instead, split by the same
    // rules (and with no wildcard expanded, as in any other Windows program).
    std::vector<QByteArray> arguments;
    int count = 0;
    wchar_t **words = CommandLineToArgvW(GetCommandLineW(), &count);
    if (words == nullptr) {
        return arguments;
    }
    for (int i = 1; i < count; ++i) {
        arguments.push_back(QString::fromWCharArray(words[i]).toUtf8());
    }
    LocalFree(words);
    return arguments;
}

bool InConsoleOfItsOwn()
{
    // A command prompt shares its console with the programs it starts; Explorer opens a new one.
    DWORD processes[2];
    return IsConsole(GetStdHandle(STD_INPUT_HANDLE)) &&
           IsConsole(GetStdHandle(STD_OUTPUT_HANDLE)) && GetConsoleProcessList(processes, 2) == 1;
}

void WaitForKey()
{
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    // Keys pressed before the text was there do not count.
    FlushConsoleInputBuffer(input);
    INPUT_RECORD record;
    DWORD count = 0;
    while (ReadConsoleInputW(input, &record, 1, &count) && count == 1) {
        if (record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown) {
            return;
        }
    }
}

Io StandardStreams()
{
    // The streams are written past the C library, but whatever else writes to them (a Qt
    // message) must not turn "\n" into "\r\n" either.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);

    static InputStream input;
    static OutputStream output(STD_OUTPUT_HANDLE);
    static OutputStream errors(STD_ERROR_HANDLE);
    Io io;
    io.Read = [](char *buffer, std::size_t size) { return input.Read(buffer, size); };
    io.Write = [](QByteArrayView bytes) { return output.Write(bytes); };
    io.WriteError = [](QByteArrayView bytes) { errors.Write(bytes); };
    // Nothing is held back: every write has gone to the system already.
    io.Flush = [] { return true; };
    return io;
}

} // namespace quantaro::shell
