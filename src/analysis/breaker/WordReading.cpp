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

// What a word the lexicon lacks costs, as the valuation has it: its letters
// with its ends, and each letter at the unknown cost (model units).
double UnknownWordCost(const std::vector<std::uint8_t>& word, const BreakParameters& parameters)
{
    return -(kNextLetterFloor / kModelStep) * static_cast<double>(word.size() + 1)
           - WordLettersScore(word.data(), word.size())
           + static_cast<double>(word.size()) * parameters.unknownLetterNats / kModelStep;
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
    std::vector<std::vector<bool>> read(words.size());  // which of them the cipher's letters are read as
    std::vector<std::uint32_t> readBits(words.size());
    std::vector<std::int32_t> cost(words.size());  // -1: a word the lexicon lacks
    std::vector<std::int32_t> number(words.size());
    std::uint32_t seen = 0, inKnown = 0;
    std::size_t knownCount = 0;
    for (std::size_t w = 0; w < words.size(); ++w) {
        letters[w] = CapitalCodes(plain.substr(words[w].start, words[w].length));
        std::uint32_t bits = 0;
        for (auto c : letters[w])
            bits |= 1u << c;
        read[w].assign(letters[w].size(), true);
        SpellWord(words[w], letters[w], &read[w]);
        readBits[w] = bits;
        seen |= bits;
        const LexiconEntry entry = LexiconLookup(letters[w].data(), letters[w].size());
        cost[w] = entry.cost;
        number[w] = entry.number;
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
            for (std::size_t i = 0; i < letters[w].size(); ++i)
                if (read[w][i] && ++times[letters[w][i]] == 1)
                    onlyWord[letters[w][i]] = w;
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
            // The words of the text with p read as q (the words without p
            // stay empty), and their lexicon numbers, for the words after them.
            std::vector<std::vector<std::uint8_t>> exchanged(words.size());
            std::vector<std::int32_t> otherNumber(number);
            for (std::size_t w = 0; w < words.size(); ++w)
                if (readBits[w] >> p & 1u) {
                    exchanged[w] = letters[w];
                    for (std::size_t i = 0; i < exchanged[w].size(); ++i)
                        if (read[w][i] && exchanged[w][i] == p)
                            exchanged[w][i] = q;
                    otherNumber[w] = LexiconLookup(exchanged[w].data(), exchanged[w].size()).number;
                }
            bool inKnownWord = false, stillWords = true, makesWords = false;
            double more = 0, moreForms = 0;  // what the other reading's words cost beyond these, and its forms
            // A known word's cost after the word before it, in either reading.
            const auto inContext = [&](std::size_t w, const std::vector<std::int32_t>& numbers, std::int32_t own) {
                if (!parameters.judgeInContext || w == 0)
                    return static_cast<double>(own);
                return WordCostAfter(numbers[w - 1], LexiconEntry{numbers[w], own}, parameters.pairWeight,
                                     parameters.classWeight);
            };
            for (std::size_t w = 0; w < words.size(); ++w) {
                if (!(readBits[w] >> p & 1u)) {
                    // Its own letters stay; what stands before it may not.
                    if (parameters.judgeInContext && w > 0 && cost[w] >= 0 && otherNumber[w - 1] != number[w - 1]
                        && otherNumber[w - 1] >= 0 && number[w - 1] >= 0) {
                        const double change = inContext(w, otherNumber, cost[w]) - inContext(w, number, cost[w]);
                        more += change;
                        if (firstOfForm[w])
                            moreForms += change;
                    }
                    continue;
                }
                const std::vector<std::uint8_t>& other = exchanged[w];
                const std::int32_t otherCost = vocabulary.cost(other);
                if (cost[w] < 0) {
                    makesWords = makesWords || (otherCost >= 0 && firstOfForm[w]);
                    continue;
                }
                inKnownWord = true;
                // A rare word's other spelling that reads as well may be a
                // word neither knows (FROEHNTE, an old spelling, for DROEHNTE).
                const bool stillWord =
                    otherCost >= 0
                    || (restsOnRareWord
                        && (spelt - WordLettersScore(other.data(), other.size())) * kModelStep < parameters.rareSpellingNats);
                if (!stillWord) {
                    stillWords = false;
                    continue;
                }
                // In context where both are the lexicon's words.
                const double change = otherNumber[w] >= 0 ? inContext(w, otherNumber, otherCost) - inContext(w, number, cost[w])
                                                           : otherCost - cost[w];
                more += change;
                if (firstOfForm[w])
                    moreForms += change;
            }
            // The other reading may also make words of words the lexicon
            // lacks while it unmakes some of its own (SCHIFFER said twice
            // and RESFEKT, read for SCHIPPER and RESPEKT): what it trades,
            // each form once, a word of neither costed as the valuation
            // costs a word the lexicon lacks, each word at the cheaper of
            // its costs; a word it makes never speaks for this reading.
            double traded = 0;
            for (std::size_t w = 0; makesWords && w < words.size(); ++w) {
                if (!(readBits[w] >> p & 1u) || !firstOfForm[w])
                    continue;
                const std::vector<std::uint8_t>& other = exchanged[w];
                const std::int32_t otherCost = vocabulary.cost(other);
                const double asNone = UnknownWordCost(other, parameters);
                const double otherPays = otherCost >= 0 ? std::min<double>(otherCost, asNone) : asNone;
                if (cost[w] >= 0)
                    traded += otherPays - cost[w];
                else if (otherCost >= 0)
                    traded += std::min(0.0, otherPays - UnknownWordCost(letters[w], parameters));
            }
            // Pinned when the other reading unmakes a word or costs more;
            // when it also makes words, only if what it trades costs more.
            reading.lettersPinned =
                !inKnownWord
                || ((!stillWords || (!restsOnRareWord && more >= margin && moreForms >= margin))
                    && (!makesWords || traded >= margin));
        }
    }
    return reading;
}

}  // namespace valtrin::breaker
