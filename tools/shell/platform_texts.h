#pragma once

// What the command's help and --version say about the system it runs on: where the number format
// comes from and where the licence is; and which language it speaks when nothing names one.
// One file for each system (platform_texts_posix.cpp, platform_texts_windows.cpp); the build
// compiles one and hands both to lupdate, so the translation of each stays in the .ts whichever
// system it is updated on.

namespace quantaro::shell {

// The help's paragraph on numbers: an English source text for the translations (context
// "quantaro-convert"), ending with a newline.
const char *NumbersParagraph();

// The line of --version that says where the licence is, ending with a newline.
const char *LicenceLine();

// What follows the help when the command was started in a console window of its own (a double
// click in Explorer, on Windows only): how to run it from a command prompt, and that a key closes
// the window. An English source text, ending with a newline; empty on POSIX systems.
const char *OwnConsoleParagraph();

// Whether the messages locale is C when none of LC_ALL, LC_MESSAGES and LANG names one. On a
// POSIX system it is, as the C library has it; a plain Windows session sets none of them (MSYS2,
// Cygwin and Wine do), and there the user's display language, which Qt's system locale gives,
// decides.
bool UnnamedMessagesLocaleIsC();

} // namespace quantaro::shell
