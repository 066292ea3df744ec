// SPDX-License-Identifier: GPL-3.0-or-later
#include "WordReading.h"

#include <algorithm>
#include <array>

#include "../../cipher/KeywordRow.h"
#include "../LanguageModel.h"
#include "../Lexicon.h"

namespace valtrin::breaker {

WordReading ReadWords(std::string_view plain, const std::vector<WordSpan>& words, double pinnedNats, double rareWordNats)
{
    WordReading reading;
    if (words.empty())
        return reading;
    std::vector<std::vector<std::uint8_t>> letters(words.size());
    std::vector<std::int32_t> cost(words.size());  // -1: a word the lexicon lacks
    std::uint32_t seen = 0, inKnown = 0;
    std::size_t knownCount = 0;
    for (std::size_t w = 0; w < words.size(); ++w) {
        letters[w] = CapitalCodes(plain.substr(words[w].start, words[w].length));
        std::uint32_t bits = 0;
        for (auto c : letters[w])
            bits |= 1u << c;
        seen |= bits;
        cost[w] = LexiconLookup(letters[w].data(), letters[w].size()).cost;
        if (cost[w] >= 0) {
            ++knownCount;
            inKnown |= bits;
        }
    }
    reading.known = static_cast<double>(knownCount) / static_cast<double>(words.size());
    reading.everyLetterKnown = inKnown == seen;
    // A letter met once, in a rare word, rests on that word alone: DROEHNTE
    // for FROEHNTE, which the lexicon lacks.
    std::array<int, 26> times{};
    std::array<std::int32_t, 26> onlyWordCost{};
    for (std::size_t w = 0; w < words.size(); ++w)
        for (auto c : letters[w])
            if (++times[c] == 1)
                onlyWordCost[c] = cost[w];
    bool rareOnce = false;
    for (int c = 0; c < 26; ++c)
        rareOnce |= times[c] == 1 && onlyWordCost[c] >= 0 && onlyWordCost[c] * kModelStep > rareWordNats;
    // Each letter of the text read as each letter the text lacks: when the
    // known words it stands in all stay words, and cost little more than
    // they do, the text cannot tell the two.
    const double margin = pinnedNats / kModelStep;
    reading.lettersPinned = !rareOnce;
    for (std::uint8_t p = 0; p < 26 && reading.lettersPinned; ++p) {
        if (!(seen >> p & 1u))
            continue;
        for (std::uint8_t q = 0; q < 26 && reading.lettersPinned; ++q) {
            if (seen >> q & 1u)
                continue;
            bool stillWords = false;
            double more = 0;  // what the other reading's words cost beyond these
            for (std::size_t w = 0; w < words.size(); ++w) {
                if (cost[w] < 0 || std::find(letters[w].begin(), letters[w].end(), p) == letters[w].end())
                    continue;
                std::vector<std::uint8_t> other = letters[w];
                std::replace(other.begin(), other.end(), p, q);
                const std::int32_t otherCost = LexiconLookup(other.data(), other.size()).cost;
                stillWords = otherCost >= 0;
                if (!stillWords)
                    break;
                more += otherCost - cost[w];
            }
            reading.lettersPinned = !stillWords || more >= margin;
        }
    }
    return reading;
}

}  // namespace valtrin::breaker
