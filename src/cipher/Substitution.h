// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <string_view>

#include "Text.h"

namespace valtrin {

// Replaces every capital A-Z by its cipher letter and drops everything else;
// the result is grouped afresh in fives.
std::string EncryptText(std::string_view text, const Alphabet& alphabet);

// Replaces every character that stands in the row by the plain letter of its
// leftmost column and drops everything else; grouped afresh in fives.
std::string DecryptText(std::string_view text, const Alphabet& alphabet);

// Substitution without grouping, for callers that work on bare letters.
std::string SubstituteLetters(std::string_view letters, const Alphabet& alphabet);
std::string InverseSubstituteLetters(std::string_view letters, const Alphabet& alphabet);

// The ciphertext with each letter replaced by its plain letter under the row
// (a small letter by a small one); spaces, punctuation and line breaks stay
// where they are: a word-divided text decrypted in its own layout.
std::string DecryptLaidOut(std::string_view ciphertext, const Alphabet& alphabet);

}  // namespace valtrin
