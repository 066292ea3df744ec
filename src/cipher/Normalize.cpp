// SPDX-License-Identifier: GPL-3.0-or-later
#include "Normalize.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace valtrin {

namespace {

constexpr std::string_view kDigitWords[10] = {"NULL", "EINS", "ZWEI", "DREI",   "VIER",
                                              "FUENF", "SECHS", "SIEBEN", "ACHT", "NEUN"};

// Letters of codes 128 to 255: the German ones expanded, every other Latin
// letter with a diacritic folded to its base letter (the message keeps its
// letters); nothing for the rest.
constexpr auto kUpperHalf = [] {
    std::array<const char*, 128> t{};
    const auto set = [&t](unsigned first, unsigned last, const char* letters) {
        for (unsigned c = first; c <= last; ++c)
            t[c - 0x80] = letters;
    };
    set(0x8A, 0x8A, "S");  set(0x9A, 0x9A, "S");   // Š š
    set(0x8C, 0x8C, "OE"); set(0x9C, 0x9C, "OE");  // Œ œ
    set(0x8E, 0x8E, "Z");  set(0x9E, 0x9E, "Z");   // Ž ž
    set(0x9F, 0x9F, "Y");                          // Ÿ
    for (unsigned small : {0u, 0x20u}) {           // capitals, then small forms
        set(0xC0 + small, 0xC5 + small, "A");
        set(0xC6 + small, 0xC6 + small, "AE");     // Æ
        set(0xC7 + small, 0xC7 + small, "C");
        set(0xC8 + small, 0xCB + small, "E");
        set(0xCC + small, 0xCF + small, "I");
        set(0xD0 + small, 0xD0 + small, "D");      // Ð
        set(0xD1 + small, 0xD1 + small, "N");
        set(0xD2 + small, 0xD5 + small, "O");
        set(0xD8 + small, 0xD8 + small, "OE");     // Ø
        set(0xD9 + small, 0xDB + small, "U");
        set(0xDD + small, 0xDD + small, "Y");
        set(0xDE + small, 0xDE + small, "TH");     // Þ
        set(0xC4 + small, 0xC4 + small, "AE");     // Ä
        set(0xD6 + small, 0xD6 + small, "OE");     // Ö
        set(0xDC + small, 0xDC + small, "UE");     // Ü
    }
    set(0xDF, 0xDF, "SS");                         // ß
    set(0xFF, 0xFF, "Y");                          // ÿ
    return t;
}();

}  // namespace

void FiveGroups::append(std::string_view chars, std::string& out)
{
    const std::size_t start = out.size();
    out.resize(start + chars.size() + (inGroup_ + chars.size()) / 5);
    char* to = out.data() + start;
    for (char c : chars) {
        *to++ = c;
        if (++inGroup_ == 5) {
            *to++ = ' ';
            inGroup_ = 0;
        }
    }
}

std::string GroupOfFive(std::string_view chars)
{
    std::string out;
    FiveGroups().append(chars, out);
    return out;
}

namespace {

// The letters of every code, once.
struct PlainLetterTable {
    std::array<std::array<char, 7>, 256> letters{};  // NUL-terminated
    std::array<std::uint8_t, 256> length{};
};

const PlainLetterTable& plainLetterTable()
{
    static const PlainLetterTable table = [] {
        PlainLetterTable t;
        for (int c = 0; c < 256; ++c) {
            std::string_view word;
            unsigned char u = static_cast<unsigned char>(c);
            if (u >= 91 && u <= 127)
                u -= 32;
            const char capital[1] = {static_cast<char>(u)};
            if (u >= 'A' && u <= 'Z')
                word = std::string_view(capital, 1);
            else if (u >= '0' && u <= '9')
                word = kDigitWords[u - '0'];
            else if (u >= 0x80 && kUpperHalf[u - 0x80])
                word = kUpperHalf[u - 0x80];
            std::copy(word.begin(), word.end(), t.letters[c].begin());
            t.length[c] = static_cast<std::uint8_t>(word.size());
        }
        return t;
    }();
    return table;
}

}  // namespace

void AppendPlainLetters(char c, std::string& out)
{
    const PlainLetterTable& t = plainLetterTable();
    out.append(t.letters[code(c)].data(), t.length[code(c)]);
}

std::string PlainLettersOf(std::string_view text)
{
    const PlainLetterTable& t = plainLetterTable();
    // At most six letters a character; each entry is copied whole (with room
    // for it after the last), and the end moves on by its length.
    std::string letters(text.size() * 6 + 7, '\0');
    char* out = letters.data();
    for (char c : text) {
        std::memcpy(out, t.letters[code(c)].data(), 7);
        out += t.length[code(c)];
    }
    letters.resize(static_cast<std::size_t>(out - letters.data()));
    return letters;
}

std::string CipherLettersOf(std::string_view text)
{
    std::string letters;
    letters.reserve(text.size());
    for (char c : text) {
        unsigned char u = code(c);
        if (u >= 'a' && u <= 'z')
            u -= 32;
        if (u >= 'A' && u <= 'Z')
            letters.push_back(static_cast<char>(u));
    }
    return letters;
}

std::string NormalizePlaintext(std::string_view text) { return GroupOfFive(PlainLettersOf(text)); }

std::string NormalizeCiphertext(std::string_view text) { return GroupOfFive(CipherLettersOf(text)); }

}  // namespace valtrin
