// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "Text.h"

namespace valtrin {

// A failure whose message goes to the user; the message is Windows-1252 text.
class ConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The keyword as letters only (plaintext letter rule), repeats removed, first
// occurrences kept in order.
std::string PrepareKeyword(std::string_view keyword);

// Keyword characters (each folded once, repeats of an earlier column skip
// their column) followed by the unused letters, moved right by the position.
// The position is taken modulo 26. `mixed`, when given, receives the alphabet
// before the move.
Alphabet BuildCipherAlphabet(std::string_view keyword, std::int32_t position,
                             Alphabet* mixed = nullptr);

// What follows the quoted text in the message for a text that is no number.
inline constexpr std::string_view kNotAnInteger = " ist kein g\xFCltiger Integerwert";

// Leading blanks, an optional sign and decimal digits within 32 bits;
// anything else throws ConvertError "'text' ist kein gültiger Integerwert".
std::int32_t StrToInt(std::string_view text);

// Position modulo 26, in 0 to 25.
int NormalizePosition(std::int64_t position);

}  // namespace valtrin
