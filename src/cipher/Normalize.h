// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <string_view>

#include "Text.h"

namespace valtrin {

// One space after every fifth character, also after the last when their number
// is a multiple of five.
std::string GroupOfFive(std::string_view chars);

// The same form for a text that comes in pieces: the count runs on from one
// piece to the next.
class FiveGroups {
public:
    void append(std::string_view chars, std::string& out);

private:
    std::size_t inGroup_ = 0;  // characters of the open group
};

// Appends the capitals that one plaintext character stands for: a-z folded,
// A-Z kept, digits as German number words, umlauts and ß expanded, other
// Latin letters with diacritics folded to their base letters (Æ, Œ and Ø as
// AE and OE, Þ as TH); nothing for any other character.
void AppendPlainLetters(char c, std::string& out);

// The letters of a plaintext without grouping.
std::string PlainLettersOf(std::string_view text);
// The letters of a ciphertext without grouping: a-z folded, A-Z kept, all else dropped.
std::string CipherLettersOf(std::string_view text);

std::string NormalizePlaintext(std::string_view text);
std::string NormalizeCiphertext(std::string_view text);

}  // namespace valtrin
