// SPDX-License-Identifier: GPL-3.0-or-later
#include "WordReading.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <unordered_set>

#include "../../cipher/KeywordRow.h"
#include "../LanguageModel.h"
#include "../Lexicon.h"

namespace valtrin::breaker {

namespace {

// The words another reading may make: the lexicon's at their cost, and the
// installed list's others at a listed word's price.
struct Vocabulary {
    const WordList* list;
    std::int32_t listedCost;
    std::size_t wholeFrom;  // words a list has when it knows nearly every word

    bool whole() const { return list && list->wordKeys().size() >= std::max<std::size_t>(wholeFrom, 1); }
    bool listed(const std::vector<std::uint8_t>& word) const { return list && list->hasWord(word.data(), word.size()); }
    // -1 for a word neither has.
    std::int32_t cost(const std::vector<std::uint8_t>& word) const
    {
        const std::int32_t lexicon = LexiconLookup(word.data(), word.size()).cost;
        if (lexicon >= 0 || !list)
            return lexicon;
        return listed(word) ? listedCost : -1;
    }
};

// A word's letters with its ends, as a cost in model units.
double LettersCost(const std::vector<std::uint8_t>& word)
{
    return -(kNextLetterFloor / kModelStep) * static_cast<double>(word.size() + 1)
           - WordLettersScore(word.data(), word.size());
}

}  // namespace

WordReading ReadWords(std::string_view plain, const std::vector<WordSpan>& words, const WordList* list,
                      const BreakParameters& parameters)
{
    WordReading reading;
    if (words.empty())
        return reading;
    const Vocabulary vocabulary{list, static_cast<std::int32_t>(std::lround(parameters.listedWordNats / kModelStep)),
                                static_cast<std::size_t>(parameters.vocabularyWords)};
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
    // A word said again tells little new of its letters (a text that names
    // a thing names it often): what pins them counts it once (JUWEL three
    // times, read JUBEL, outweighed WO read BO and was called certain). A
    // frequent word is met anywhere, and counts each time.
    std::vector<bool> firstOfForm(words.size(), false);
    {
        std::unordered_set<std::string> forms;
        for (std::size_t w = 0; w < words.size(); ++w)
            firstOfForm[w] = forms.emplace(letters[w].begin(), letters[w].end()).second
                             || (cost[w] >= 0 && cost[w] * kModelStep <= parameters.repeatedWordNats);
    }
    std::array<int, 26> times{};
    std::array<std::size_t, 26> onlyWord{};
    for (std::size_t w = 0; w < words.size(); ++w)
        if (firstOfForm[w])
            for (auto c : letters[w])
                if (++times[c] == 1)
                    onlyWord[c] = w;
    // Each letter of the text read as each letter the text lacks: when the
    // known words it stands in all stay words (of the lexicon or the list),
    // and cost little more than they do, the text cannot tell the two.
    const double margin = parameters.pinnedNats / kModelStep;
    reading.lettersPinned = true;
    for (std::uint8_t p = 0; p < 26 && reading.lettersPinned; ++p) {
        if (!(seen >> p & 1u))
            continue;
        const std::size_t only = onlyWord[p];
        const bool restsOnRareWord = times[p] == 1 && cost[only] >= 0 && cost[only] * kModelStep > parameters.rareWordNats;
        // Only a word the list knows as well: the lexicon's own rare words
        // hold old spellings and names (SEYEN, which SEVEN was read as).
        if (restsOnRareWord && !(vocabulary.whole() && vocabulary.listed(letters[only]))) {
            reading.lettersPinned = false;
            break;
        }
        const std::int32_t spelt = restsOnRareWord ? WordLettersScore(letters[only].data(), letters[only].size()) : 0;
        for (std::uint8_t q = 0; q < 26 && reading.lettersPinned; ++q) {
            if (seen >> q & 1u)
                continue;
            bool inKnown = false, stillWords = true;
            double more = 0, moreForms = 0;  // what the other reading's words cost beyond these, and its forms
            // The other reading may also make words of words the lexicon
            // lacks while it unmakes some of its own (SCHIFFER said twice
            // and RESFEKT, read for SCHIPPER and RESPEKT): what it trades,
            // each form once, a word of neither costed by its letters.
            bool makesWords = false;
            double traded = 0;
            for (std::size_t w = 0; w < words.size(); ++w) {
                if (std::find(letters[w].begin(), letters[w].end(), p) == letters[w].end())
                    continue;
                std::vector<std::uint8_t> other = letters[w];
                std::replace(other.begin(), other.end(), p, q);
                const std::int32_t otherCost = vocabulary.cost(other);
                if (cost[w] < 0) {
                    if (otherCost >= 0 && firstOfForm[w]) {
                        makesWords = true;
                        traded += otherCost - LettersCost(letters[w]);
                    }
                    continue;
                }
                inKnown = true;
                // A rare word's other spelling that reads as well may be a
                // word neither knows (FROEHNTE, an old spelling, for DROEHNTE).
                const bool stillWord =
                    otherCost >= 0
                    || (restsOnRareWord
                        && (spelt - WordLettersScore(other.data(), other.size())) * kModelStep < parameters.rareSpellingNats);
                if (!stillWord) {
                    stillWords = false;
                    if (firstOfForm[w])
                        traded += LettersCost(other) - cost[w];
                    continue;
                }
                more += otherCost - cost[w];
                if (firstOfForm[w])
                    moreForms += otherCost - cost[w];
            }
            // Pinned when the other reading unmakes a word or costs more;
            // when it also makes words, only if what it trades costs more.
            reading.lettersPinned =
                !inKnown
                || ((!stillWords || (!restsOnRareWord && more >= margin && moreForms >= margin))
                    && (!makesWords || traded + moreForms >= margin));
        }
    }
    return reading;
}

}  // namespace valtrin::breaker
