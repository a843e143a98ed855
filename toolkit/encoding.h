#pragma once
// Program texts are Windows-1251 bytes; Unicode exists only where text meets Qt or the file system.
#include <string>
#include <string_view>
#include <vector>

// UTF-8 -> Windows-1251; a character the code page cannot hold becomes "?".
std::string Utf8ToAnsi(std::string_view utf8);
// Windows-1251 -> UTF-8.
std::string AnsiToUtf8(std::string_view ansi);
// The first character of a UTF-8 text that Windows-1251 cannot hold, which Utf8ToAnsi would give
// as "?"; 0 when it holds them all. Bytes that are no UTF-8 count as U+FFFD.
char32_t FirstCharOutsideAnsi(std::string_view utf8);

// A Windows-1251 program text from a UTF-8 source literal.
inline std::string A(std::string_view utf8) {
    return Utf8ToAnsi(utf8);
}

// The lines of a UTF-8 text kept in the repository (LF or CR LF line ends), as program texts.
std::vector<std::string> Utf8TextLines(std::string_view utf8);
