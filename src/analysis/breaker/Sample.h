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

// Which of a text's letters lie in a run of `run` letters (at most kRepeatedRunMost) met
// before: a passage copied again, a sentence said twice, a word said over
// and over. They say nothing their first time did not.
std::vector<bool> RepeatedLetters(std::string_view letters, std::size_t run);

// What of a text is evidence: its letters that lie in no repeated run (how
// many, up to `enough`; the letters themselves), and its words that hold one.
std::size_t EvidenceLetters(const std::vector<bool>& repeated, std::size_t enough);
std::string EvidenceText(std::string_view letters, const std::vector<bool>& repeated);
std::vector<WordSpan> EvidenceWords(const std::vector<WordSpan>& words, const std::vector<bool>& repeated);
// The words that hold evidence where their evidence letters stand in EvidenceText.
std::vector<WordSpan> EvidenceSpans(const std::vector<WordSpan>& words, const std::vector<bool>& repeated);

// The text's words, when it is read as divided into words (as `layout` says,
// else as it looks); none when it is in groups.
std::vector<WordSpan> WordsOf(std::string_view ciphertext, std::optional<Layout> layout);

}  // namespace valtrin::breaker
