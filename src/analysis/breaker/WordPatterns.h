// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Word-divided ciphertexts: each cipher word is read as a German word of the
// same length and the same pattern of repeated letters (PRD as DER or UND,
// HXPFYYFR as SCHNEEN...), or, at a cost a letter, as a name or rare word.
// A search over the cipher words, the most constrained first, keeps the
// cheapest consistent readings.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "../Lexicon.h"
#include "Valuation.h"

namespace valtrin::breaker {

// A map's entry for a cipher letter no word reading fixes.
inline constexpr std::uint8_t kUnset = 26;

class WordPatterns {
public:
    WordPatterns(const LetterCodes& text, const std::vector<WordSpan>& words, const BreakParameters& parameters,
                 std::int32_t unknownLetterCost);
    // The cheapest readings found, cheapest first: cipher letter -> plain
    // letter, kUnset where no word read fixes it.
    std::vector<Map> readings();

private:
    // A distinct word of the text.
    struct Slot {
        std::vector<std::uint8_t> cipher;
        std::int64_t count = 0;                      // how often it stands in the text
        const std::vector<const LexiconWord*>* words;  // German words of its pattern, cheapest first
        std::int64_t unknownCost = 0;                // read as no word of the model
        std::int64_t leastCost() const;
    };
    struct Reading {
        std::int64_t cost;
        Map map;
    };
    void search(std::size_t depth, std::int64_t cost);
    void keep(std::int64_t cost);

    const BreakParameters& parameters_;
    // The lexicon's words by the patterns of the text's words, cheapest first.
    std::map<std::string, std::vector<const LexiconWord*>> candidates_;
    std::vector<Slot> slots_;
    std::vector<std::int64_t> boundFrom_;  // least cost of the slots from here on
    Map map_{};
    std::uint32_t usedPlain_ = 0;
    std::vector<Reading> best_;
    long steps_ = 0;
};

}  // namespace valtrin::breaker
