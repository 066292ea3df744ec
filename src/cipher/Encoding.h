// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <optional>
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
// A character as it enters the program's text: UnicodeToAnsi, but capital
// sharp s as SS and the spaces the page lacks as a no-break space.
void AppendAnsi(char32_t u, std::string& out);

// One '?' for every character outside the code page or malformed sequence;
// capital sharp s and spaces as AppendAnsi has them.
std::string Utf8ToAnsi(std::string_view utf8);

// Decodes UTF-8 strictly and in pieces, into Windows-1252 text: overlong
// forms, surrogates, values past U+10FFFF and cut-off sequences are
// malformed. A sequence may straddle two pieces.
class Utf8Reader {
public:
    enum class Malformed {
        Question,  // one '?' for each malformed sequence
        Cp1252,    // from the first malformed byte on, the bytes are Windows-1252 text
        Refuse,    // the input is not read from the first malformed sequence on
    };
    explicit Utf8Reader(Malformed malformed) : malformed_(malformed) {}

    void read(std::string_view bytes, std::string& out);
    // The end of the input: a sequence still open is malformed.
    void finish(std::string& out);
    // Whether the input turned out not to be UTF-8 and is read as Windows-1252.
    bool readsCp1252() const { return cp1252_; }
    // Refuse: where the first malformed sequence starts, counted in bytes
    // from the start of the input (0 for the first byte).
    std::optional<std::uint64_t> refusedAt() const { return refusedAt_; }

private:
    void malformed(std::string& out);
    Malformed malformed_;
    bool cp1252_ = false;
    char32_t value_ = 0;
    int missing_ = 0;           // continuation bytes still to come
    unsigned char low_ = 0x80;  // bounds of the next continuation byte
    unsigned char high_ = 0xBF;
    std::string pending_;       // the bytes of the open sequence
    std::uint64_t seen_ = 0;    // bytes of the pieces before this one
    std::uint64_t sequenceStart_ = 0;
    std::optional<std::uint64_t> refusedAt_;
};
std::string AnsiToUtf8(std::string_view ansi);

}  // namespace valtrin
