// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What of a ciphertext the searches work on: its letters, sampled, and its
// words when it is divided into words.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "../../cipher/Layout.h"
#include "Parameters.h"
#include "Valuation.h"

namespace valtrin::breaker {

// The letters the search works on: the start of the text, and short contexts
// of the letters that occur only later, so that every letter has its say.
std::string SampleLetters(std::string_view letters, std::size_t head, const BreakParameters& parameters);

// The words of a word-divided text that lie wholly within its first `head` letters.
std::vector<WordSpan> WordsWithin(const std::vector<WordSpan>& words, std::size_t head);

// How many of a text's letters count as evidence, up to `enough`: a letter
// that only continues a run of `run` letters (at most 12) met before says
// nothing its first time did not (a passage copied again, a word said over
// and over).
std::size_t EvidenceLetters(std::string_view letters, std::size_t run, std::size_t enough);

// The text's words, when it is read as divided into words (as `layout` says,
// else as it looks); none when it is in groups.
std::vector<WordSpan> WordsOf(std::string_view ciphertext, std::optional<Layout> layout);

}  // namespace valtrin::breaker
