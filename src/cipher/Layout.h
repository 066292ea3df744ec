// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a ciphertext is laid out: in groups of five, as "Chiffrieren" writes
// them, or divided into words with punctuation, as cryptograms come from
// puzzle pages and riddles. The letters are a-z and A-Z; all else divides.
#include <cstdint>
#include <string_view>
#include <vector>

namespace valtrin {

enum class Layout { Groups, Words };

// In groups when the letters stand in runs of exactly five divided only by
// spaces (no-break ones too) and line breaks (the last run may be shorter),
// or in one run; or in at least six runs of another one size from four to
// ten letters, so laid out; or in ten runs or more of which all but one in
// ten have one such size. Otherwise divided into words, unless the runs are
// too long for words or the text holds control characters (binary junk).
Layout DetectLayout(std::string_view text);

// The lengths of the runs of letters, in order: the words of a word-divided text.
std::vector<std::uint32_t> LetterRuns(std::string_view text);

}  // namespace valtrin
