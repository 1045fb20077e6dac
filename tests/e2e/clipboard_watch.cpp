// The keyboard drive's view of the Windows clipboard, for the Windows build under Wine.
//
// Reading the X clipboard there goes through Wine's clipboard thread, which takes the X
// selection for itself and hands a program's later copies on to X late, or not at all on a
// busy machine. This watcher lives inside Wine instead: a clipboard listener, told by the
// system of every change, so the drive waits for the change itself.
//
// Standard output: one line per change, "text HEX" (the clipboard's text as UTF-8, in hex) or
// "none" when it holds no text; "ready" first. Standard input: "set HEX" puts that text on
// the clipboard (its change is reported like any other). End of input ends the watcher.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

namespace {

constexpr UINT kSetRequest = WM_APP + 1;

std::string ToHex(const std::string &bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char byte : bytes) {
        hex += digits[byte >> 4];
        hex += digits[byte & 15];
    }
    return hex;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

bool FromHex(const std::string &hex, std::string &bytes)
{
    if (hex.size() % 2 != 0)
        return false;
    bytes.clear();
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int high = HexDigit(hex[i]), low = HexDigit(hex[i + 1]);
        if (high < 0 || low < 0)
            return false;
        bytes += static_cast<char>(high * 16 + low);
    }
    return true;
}

std::string Utf8(const wchar_t *text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1)
        return {};
    std::string bytes(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes.data(), size, nullptr, nullptr);
    bytes.resize(static_cast<size_t>(size - 1));
    return bytes;
}

std::wstring Wide(const std::string &bytes)
{
    const int size = MultiByteToWideChar(CP_UTF8, 0, bytes.c_str(), -1, nullptr, 0);
    std::wstring text(static_cast<size_t>(size > 0 ? size : 1), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, bytes.c_str(), -1, text.data(), size);
    text.resize(text.size() - 1);
    return text;
}

// The clipboard is open to one program at a time: another one holding it is waited for.
bool OpenClipboardWhenFree(HWND window)
{
    for (int attempt = 0; attempt < 2000; ++attempt) {
        if (OpenClipboard(window))
            return true;
        Sleep(5);
    }
    return false;
}

void Say(const std::string &line)
{
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

void ReportClipboard(HWND window)
{
    if (!OpenClipboardWhenFree(window)) {
        Say("none");
        return;
    }
    std::string line = "none";
    // Asking for the text makes a program that rendered it lazily (Qt does) render it now.
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (auto *text = static_cast<const wchar_t *>(GlobalLock(data))) {
            line = "text " + ToHex(Utf8(text));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    Say(line);
}

void SetClipboard(HWND window, const std::string &bytes)
{
    const std::wstring text = Wide(bytes);
    const size_t size = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
    if (memory == nullptr)
        return;
    std::memcpy(GlobalLock(memory), text.c_str(), size);
    GlobalUnlock(memory);
    if (!OpenClipboardWhenFree(window)) {
        GlobalFree(memory);
        return;
    }
    EmptyClipboard();
    if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr)
        GlobalFree(memory);
    CloseClipboard();
}

LRESULT CALLBACK WatcherProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CLIPBOARDUPDATE:
        ReportClipboard(window);
        return 0;
    case kSetRequest: {
        auto *bytes = reinterpret_cast<std::string *>(lParam);
        SetClipboard(window, *bytes);
        delete bytes;
        return 0;
    }
    case WM_CLOSE:
        DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        RemoveClipboardFormatListener(window);
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

// Reads the requests on its own thread, so that the window's thread only waits for messages.
void ReadRequests(HWND window)
{
    char buffer[4096];
    std::string line;
    while (std::fgets(buffer, sizeof buffer, stdin) != nullptr) {
        line += buffer;
        if (line.empty() || line.back() != '\n')
            continue;
        line.pop_back();
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::string bytes;
        if (line.rfind("set ", 0) == 0 && FromHex(line.substr(4), bytes))
            PostMessageW(window, kSetRequest, 0,
                         reinterpret_cast<LPARAM>(new std::string(std::move(bytes))));
        else
            Say("error " + ToHex(line));
        line.clear();
    }
    PostMessageW(window, WM_CLOSE, 0, 0);
}

} // namespace

int main()
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = WatcherProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"QuantaroClipboardWatch";
    if (RegisterClassW(&windowClass) == 0)
        return 1;
    HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                  nullptr, windowClass.hInstance, nullptr);
    if (window == nullptr || !AddClipboardFormatListener(window))
        return 1;
    Say("ready");
    std::thread reader(ReadRequests, window);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    reader.join();
    return 0;
}
