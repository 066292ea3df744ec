// SPDX-License-Identifier: GPL-3.0-or-later
#include "WordReading.h"

#include <array>

#include "../LanguageModel.h"
#include "../Lexicon.h"

namespace valtrin::breaker {

WordReading ReadWords(std::string_view plain, const std::vector<WordSpan>& words, double pinnedNats, double rareWordNats)
{
    WordReading reading;
    if (words.empty())
        return reading;
    std::vector<std::vector<std::uint8_t>> letters(words.size());
    std::vector<bool> known(words.size());
    std::uint32_t seen = 0, inKnown = 0;
    std::size_t knownCount = 0;
    for (std::size_t w = 0; w < words.size(); ++w) {
        std::uint32_t bits = 0;
        for (std::uint32_t i = words[w].start; i < words[w].start + words[w].length; ++i) {
            letters[w].push_back(static_cast<std::uint8_t>(plain[i] - 'A'));
            bits |= 1u << letters[w].back();
        }
        seen |= bits;
        known[w] = LexiconLookup(letters[w].data(), letters[w].size()).cost >= 0;
        if (known[w]) {
            ++knownCount;
            inKnown |= bits;
        }
    }
    reading.known = static_cast<double>(knownCount) / static_cast<double>(words.size());
    // A letter met once, in a rare word, rests on that word alone: DROEHNTE
    // for FROEHNTE, which the lexicon lacks.
    std::array<int, 26> times{};
    std::array<std::int32_t, 26> onlyWordCost{};
    for (std::size_t w = 0; w < words.size(); ++w)
        for (auto c : letters[w])
            if (++times[c] == 1)
                onlyWordCost[c] = known[w] ? LexiconLookup(letters[w].data(), letters[w].size()).cost : -1;
    bool rareOnce = false;
    for (int c = 0; c < 26; ++c)
        rareOnce |= times[c] == 1 && onlyWordCost[c] >= 0 && onlyWordCost[c] * kModelStep > rareWordNats;
    reading.everyLetterKnown = inKnown == seen;
    // Each letter of the text read as each letter the text lacks: when the
    // known words it stands in all stay words, and cost little more than
    // they do, the text cannot tell the two.
    const double margin = pinnedNats / kModelStep;
    reading.lettersPinned = true;
    for (std::uint8_t p = 0; p < 26 && reading.lettersPinned; ++p) {
        if (!(seen >> p & 1u))
            continue;
        for (std::uint8_t q = 0; q < 26 && reading.lettersPinned; ++q) {
            if (seen >> q & 1u)
                continue;
            bool stillWords = false;
            double more = 0;  // what the other reading's words cost beyond these
            for (std::size_t w = 0; w < words.size(); ++w) {
                if (!known[w])
                    continue;
                std::vector<std::uint8_t> other = letters[w];
                bool changed = false;
                for (auto& c : other)
                    if (c == p) {
                        c = q;
                        changed = true;
                    }
                if (!changed)
                    continue;
                const std::int32_t cost = LexiconLookup(other.data(), other.size()).cost;
                stillWords = cost >= 0;
                if (!stillWords)
                    break;
                more += cost - LexiconLookup(letters[w].data(), letters[w].size()).cost;
            }
            reading.lettersPinned = !stillWords || more >= margin;
        }
    }
    reading.lettersPinned = reading.lettersPinned && !rareOnce;
    return reading;
}

}  // namespace valtrin::breaker
