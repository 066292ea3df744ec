// SPDX-License-Identifier: GPL-3.0-or-later
#include "RowNaming.h"

#include <algorithm>
#include <cmath>

#include "../../cipher/Keyword.h"
#include "../LanguageModel.h"

namespace valtrin::breaker {

RowNamer::RowNamer(const WordList* words, const BreakParameters& parameters)
    : parameters_(parameters)
{
    letterCost_ = static_cast<Score>(std::lround(parameters.letterChoiceFactor * std::log(26.0) / kModelStep));
    useWords(words);
}

void RowNamer::useWords(const WordList* words)
{
    words_ = words;
    wordCost_ = hasWords() ? std::max<Score>(1, std::lround(std::log(static_cast<double>(words_->size())) / kModelStep)) : 0;
}

Name RowNamer::byLetters(std::size_t length) const
{
    return {length == 0 ? RowName::Shift : RowName::Letters, letterCost_ * static_cast<Score>(length + 1)};
}

Name RowNamer::name(const std::uint8_t* keyword, std::size_t length) const
{
    const Name letters = byLetters(length);
    if (!wordCost_ || length < 2)
        return letters;
    constexpr std::uint8_t kZ = 25;
    std::array<std::uint8_t, kKeywordFormMaxLength + 1> runOn{};  // a Z, then the keyword and what follows
    runOn[0] = kZ;
    std::uint32_t used = 0;
    for (std::size_t i = 0; i < length && i < kKeywordFormMaxLength; ++i) {
        runOn[i + 1] = keyword[i];
        used |= 1u << keyword[i];
    }
    std::size_t runLength = std::min(length, kKeywordFormMaxLength);
    for (std::uint8_t c = 0; c < 26 && runLength < kKeywordFormMaxLength; ++c)
        if (!(used >> c & 1u))
            runOn[1 + runLength++] = c;
    if (words_->listedStarts(runOn.data() + 1, runLength) >> length
        || (!(used >> kZ & 1u) && words_->listedStarts(runOn.data(), runLength + 1) >> (length + 1))) {
        const Score word = wordCost_ + letterCost_;
        return word < letters.cost ? Name{RowName::ListedWord, word} : letters;
    }
    const Score twoWords = 2 * wordCost_ + parameters_.twoWordsExtraLetters * letterCost_;
    if (twoWords < letters.cost && words_->twoWords(keyword, length, parameters_.secondWordSteps))
        return {RowName::TwoWords, twoWords};
    return letters;
}

Name RowNamer::name(std::string_view keyword) const
{
    const auto letters = CapitalCodes(keyword);
    return name(letters.data(), letters.size());
}

std::array<bool, 26> PlainLettersUsed(const Alphabet& row, const std::array<bool, 26>& cipherPresent)
{
    std::array<bool, 26> used{};
    for (int k = 0; k < 26; ++k)
        used[k] = cipherPresent[row[k] - 'A'];
    return used;
}

NamedRow RowNamer::nameRow(const Alphabet& row, const std::array<bool, 26>& plainUsed, std::mt19937& rng) const
{
    NamedRow named;
    named.row = alikeRow(row, plainUsed, rng);
    named.form = RecoverKeyword(named.row, kKeywordFormMaxLength);
    if (!named.form) {
        named.name = {RowName::None, 0};
        return named;
    }
    named.name = named.cheapest = name(named.form->keyword);
    // Shown as the words it was most likely made of: a single word of the
    // list whenever one builds the row, even where its letters cost less to
    // name; two words when they cost no more. A shift stays a shift.
    if (hasWords() && named.name.kind != RowName::Shift)
        for (const bool pairs : {false, true})
            if (auto words = WordsKeywordAt(named.row, *named.form, *words_, pairs, parameters_.secondWordSteps)) {
                const Name n = name(words->keyword);
                if (!pairs || n.cost <= named.name.cost) {
                    named.form = std::move(*words);
                    named.name = pairs ? n : Name{RowName::ListedWord, n.cost};
                    named.cheapest = n.cost < named.cheapest.cost ? n : named.cheapest;
                    break;
                }
            }
    return named;
}

std::optional<KeywordForm> WordsKeywordAt(const Alphabet& row, const KeywordForm& form, const WordList& words,
                                          bool pairs, int steps)
{
    std::optional<KeywordForm> found;
    for (int shift = 0; shift < (pairs ? 1 : 26); ++shift) {
        const int position = NormalizePosition(form.position - shift);
        const Alphabet mixed = MixedAt(row, position);
        std::string keyword;
        for (std::size_t i = 0; i < kKeywordFormMaxLength; ++i) {
            keyword.push_back(mixed[i]);
            if (keyword.size() < (shift ? 2 : form.keyword.size()))
                continue;
            if ((pairs ? words.twoWords(keyword, steps) : words.contains(keyword))
                && (shift == 0 || KeywordRow(keyword, position) == row)) {
                if (pairs)
                    return KeywordForm{keyword, position};
                if (!found || found->keyword.size() < keyword.size())
                    found = KeywordForm{keyword, position};
                break;  // at one position, the shortest word
            }
        }
    }
    return found;
}

// A row whose keyword is a word of the list (or with `pairs`, two run
// together) is most likely the one used; so is such a row that decrypts the
// text alike: the shortest word at the row's position, else at another one
// (two words only at the row's position).
std::optional<Alphabet> RowNamer::listedWordRow(const Alphabet& row, const std::array<bool, 26>& plainUsed,
                                                bool pairs) const
{
    const auto form = RecoverKeyword(row, kKeywordFormMaxLength);
    if (!form)
        return std::nullopt;
    if (WordsKeywordAt(row, *form, *words_, pairs, parameters_.secondWordSteps))
        return row;
    for (int shift = 0; shift < (pairs ? 1 : 26); ++shift) {
        // Rows at this position that decrypt the text alike: their letters
        // agree wherever the text has the plain letter.
        const int p = NormalizePosition(form->position - shift);
        const Alphabet letters = MixedAt(row, p);
        std::array<std::uint8_t, 26> mixed{};
        std::uint32_t fixed = 0;
        for (int i = 0; i < 26; ++i) {
            mixed[i] = static_cast<std::uint8_t>(letters[i] - 'A');
            if (plainUsed[(i + p) % 26])
                fixed |= 1u << i;
        }
        if (const auto match = words_->matching(mixed, fixed, pairs, parameters_.matchingSteps))
            return KeywordRow(*match, p);
    }
    return std::nullopt;
}

// Among the rows that differ from this one only at the plain letters `free`,
// the one with the shortest keyword; among equally short ones, one whose
// keyword is a word of the list.
Alphabet RowNamer::shortestAlikeRow(Alphabet row, const std::vector<int>& free, std::mt19937& rng) const
{
    // Rank: keyword length, doubled, plus one when the keyword is no word.
    const auto rank = [&](const Alphabet& r) {
        const std::size_t len = ShortestKeywordLength(r);
        std::size_t value = 2 * len + 1;
        if (hasWords() && len <= kKeywordFormMaxLength) {
            const auto form = RecoverKeyword(r, len);
            if (form && words_->contains(form->keyword))
                --value;
        }
        return value;
    };
    Alphabet best = row;
    std::size_t bestRank = rank(row);
    const auto consider = [&](const Alphabet& r) {
        // The word test only matters among the shortest keywords.
        if (2 * ShortestKeywordLength(r) + 1 > bestRank)
            return;
        const std::size_t value = rank(r);
        if (value < bestRank) {
            bestRank = value;
            best = r;
        }
    };
    if (free.size() <= static_cast<std::size_t>(parameters_.alikeExhaustiveUpTo)) {
        std::vector<char> letters;
        for (int k : free)
            letters.push_back(row[k]);
        std::sort(letters.begin(), letters.end());
        do {
            for (std::size_t i = 0; i < free.size(); ++i)
                row[free[i]] = letters[i];
            consider(row);
        } while (std::next_permutation(letters.begin(), letters.end()));
        return best;
    }
    // Too many to try all: swap descent from a few shuffles.
    for (int start = 0; start < parameters_.alikeStarts; ++start) {
        Alphabet r = best;
        if (start > 0)
            for (int k = 0; k < parameters_.alikeShuffleSwaps; ++k)
                std::swap(r[free[rng() % free.size()]], r[free[rng() % free.size()]]);
        std::size_t len = ShortestKeywordLength(r);
        for (bool improved = true; improved;) {
            improved = false;
            for (std::size_t i = 0; i < free.size(); ++i)
                for (std::size_t j = i + 1; j < free.size(); ++j) {
                    std::swap(r[free[i]], r[free[j]]);
                    const std::size_t l = ShortestKeywordLength(r);
                    if (l < len) {
                        len = l;
                        improved = true;
                    } else {
                        std::swap(r[free[i]], r[free[j]]);
                    }
                }
        }
        consider(r);
    }
    return best;
}

namespace {

// The plain letters a text lacks: their cipher letters may be exchanged
// without changing what the row makes of the text.
std::vector<int> LackedLetters(const std::array<bool, 26>& plainUsed)
{
    std::vector<int> lacked;
    for (int k = 0; k < 26; ++k)
        if (!plainUsed[k])
            lacked.push_back(k);
    return lacked;
}

}  // namespace

bool RowNamer::hasKeywordForm(const Alphabet& row, const std::array<bool, 26>& plainUsed, std::mt19937& rng) const
{
    const std::vector<int> free = LackedLetters(plainUsed);
    const Alphabet shortest = free.size() < 2 ? row : shortestAlikeRow(row, free, rng);
    return RecoverKeyword(shortest, kKeywordFormMaxLength).has_value();
}

// Among the rows that decrypt the text alike (they differ only in the letters
// that the text lacks), one whose keyword is a word of the list or two run
// together, at the position of the row or of its shortest alike row; else the
// one with the shortest keyword.
Alphabet RowNamer::alikeRow(const Alphabet& row, const std::array<bool, 26>& plainUsed, std::mt19937& rng) const
{
    const std::vector<int> free = LackedLetters(plainUsed);
    if (free.size() < 2)
        return row;
    const Alphabet shortest = shortestAlikeRow(row, free, rng);
    if (hasWords())
        for (const bool pairs : {false, true}) {
            if (const auto r = listedWordRow(row, plainUsed, pairs))
                return *r;
            if (shortest != row)
                if (const auto r = listedWordRow(shortest, plainUsed, pairs))
                    return *r;
        }
    return shortest;
}

}  // namespace valtrin::breaker
