// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's text: 8-bit Windows-1252 characters in a std::string.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace valtrin {

// Cipher alphabet: entry k is the cipher letter of the plain letter 'A' + k.
using Alphabet = std::array<char, 26>;
using Counts = std::array<std::int64_t, 26>;  // 64-bit: a stream may hold more than 2^31 letters
using Letters = std::array<char, 26>;

inline constexpr Alphabet kPlainAlphabet = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I',
                                            'J', 'K', 'L', 'M', 'N', 'O', 'P', 'Q', 'R',
                                            'S', 'T', 'U', 'V', 'W', 'X', 'Y', 'Z'};

inline constexpr unsigned char code(char c) { return static_cast<unsigned char>(c); }
inline constexpr bool isCapital(char c) { return c >= 'A' && c <= 'Z'; }

}  // namespace valtrin
