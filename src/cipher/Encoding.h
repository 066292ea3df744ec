#pragma once
// Windows-1252 against Unicode, for text that comes from outside (files,
// the command line, word lists).
#include <string>
#include <string_view>

namespace valtrin {

// Capital sharp s, which Windows-1252 lacks: text that comes in reads it as SS.
inline constexpr char32_t kCapitalSharpS = 0x1E9E;

char32_t AnsiToUnicode(unsigned char c);
// '?' for a character that Windows-1252 cannot hold.
char UnicodeToAnsi(char32_t u);

// One '?' for every character outside the code page or malformed sequence;
// capital sharp s as SS.
std::string Utf8ToAnsi(std::string_view utf8);
std::string AnsiToUtf8(std::string_view ansi);

}  // namespace valtrin
