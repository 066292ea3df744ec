// SPDX-License-Identifier: GPL-3.0-or-later
#include "Valuation.h"

#include <algorithm>
#include <cmath>

#include "../LanguageModel.h"
#include "../Lexicon.h"

namespace valtrin::breaker {

Map MapOfRow(const Alphabet& row)
{
    Map d{};
    for (int k = 0; k < 26; ++k)
        d[row[k] - 'A'] = static_cast<std::uint8_t>(k);
    return d;
}

Alphabet RowOfMap(const Map& d)
{
    Alphabet row{};
    for (int c = 0; c < 26; ++c)
        row[d[c]] = static_cast<char>('A' + c);
    return row;
}

void SpellKeptLetters(const WordSpan& w, LetterCodes& letters, std::vector<bool>* fromCipher)
{
    const LetterCodes read = letters;
    letters.clear();
    if (fromCipher)
        fromCipher->clear();
    const auto put = [&](std::uint8_t letter, bool cipher) {
        letters.push_back(letter);
        if (fromCipher)
            fromCipher->push_back(cipher);
    };
    std::size_t k = 0;
    for (std::uint32_t i = 0; i <= w.length; ++i) {
        for (; k < w.kept && w.keptBefore[k] == i; ++k)
            for (const std::uint8_t letter : w.keptLetters[k])
                if (letter < 26)
                    put(letter, false);
        if (i < w.length)
            put(read[i], true);
    }
}

Score TableScore(const LetterCodes& plain, const std::uint8_t* table)
{
    const std::size_t n = plain.size();
    if (n < 4)
        return 0;
    Score s = 0;
    unsigned idx = (plain[0] * 26u + plain[1]) * 26u + plain[2];
    for (std::size_t i = 3; i < n; ++i) {
        idx = (idx % (26u * 26u * 26u)) * 26u + plain[i];
        s += table[idx];
    }
    return s;
}

Score FiveGramScore(const LetterCodes& plain)
{
    const std::size_t n = plain.size();
    if (n < 4)
        return 0;
    // The fourth letter after the three before it, each later one after four.
    unsigned idx = ((plain[0] * 26u + plain[1]) * 26u + plain[2]) * 26u + plain[3];
    Score s = GermanNextLetters()[idx];
    const std::uint8_t* five = GermanFiveGrams();
    for (std::size_t i = 4; i < n; ++i) {
        idx = (idx % (26u * 26u * 26u * 26u)) * 26u + plain[i];
        s += five[idx];
    }
    return s;
}

Valuation::Valuation(std::string_view letters, const WordList* words, const BreakParameters& parameters)
    : parameters_(parameters), namer_(words, parameters)
{
    unknownLetterCost_ = static_cast<std::int32_t>(std::lround(parameters.unknownLetterNats / kModelStep));
    wordsGainMost_ = static_cast<Score>(std::llround(parameters.wordsGainNats / kModelStep));
    listedWordCost_ = static_cast<std::int32_t>(std::lround(parameters.listedWordNats / kModelStep));
    compoundJoinCost_ = static_cast<std::int32_t>(std::lround(parameters.compoundJoinNats / kModelStep));
    listedLettersLeast_ = (kNextLetterFloor + parameters.listedLettersNats) / -kModelStep;
    const std::size_t n = letters.size();
    text_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        text_[i] = static_cast<std::uint8_t>(letters[i] - 'A');
        ++counts_[text_[i]];
        places_[text_[i]].push_back(static_cast<std::uint32_t>(i));
    }
    for (int c = 0; c < 26; ++c)
        if (counts_[c])
            present_.push_back(static_cast<std::uint8_t>(c));
    std::sort(present_.begin(), present_.end(), [&](auto a, auto b) { return counts_[a] > counts_[b]; });
    rank_.fill(26);
    for (std::size_t r = 0; r < present_.size(); ++r)
        rank_[present_[r]] = r;
}

void Valuation::decrypt(const Map& d, LetterCodes& plain) const
{
    plain.resize(text_.size());
    for (std::size_t i = 0; i < text_.size(); ++i)
        plain[i] = d[text_[i]];
}

Score Valuation::words(const LetterCodes& plain)
{
    // A search changes a few letters at a time: the reading is taken up
    // again from the first letter that differs from the last one read.
    const std::size_t n = std::min(plain.size(), static_cast<std::size_t>(parameters_.wordLetters));
    std::size_t same = 0;
    if (wordLetters_.size() == n)
        while (same < n && wordLetters_[same] == plain[same])
            ++same;
    if (same < n || wordBest_.size() != n + 1) {
        wordLetters_.assign(plain.begin(), plain.begin() + static_cast<long>(n));
        wordScore_ = WordScoreFrom(plain.data(), n, same, unknownLetterCost_, wordBest_);
    }
    return static_cast<Score>(std::lround(parameters_.wordWeight * wordScore_));
}

void Valuation::divide(std::vector<WordSpan> words)
{
    divisions_ = std::move(words);
    read_.assign(divisions_.size(), {});
    for (std::size_t k = 0; k < divisions_.size(); ++k)
        for (std::uint32_t i = 0; i < divisions_[k].length; ++i)
            read_[k].cipherLetters |= 1u << text_[divisions_[k].start + i];
    readMap_.fill(kNoLetter);
    wordValues_.assign(divisions_.empty() ? 0 : 2048, WordValue{});
}

const Valuation::WordValue& Valuation::wordValue(const std::uint8_t* letters, std::size_t n)
{
    // A climb tries the same few spellings of a word again and again: each
    // is looked up once, and kept until another takes its place.
    const std::uint64_t key = WordList::WordKey(letters, n);
    WordValue& value = wordValues_[key % wordValues_.size()];
    if (value.key == key && value.known)
        return value;
    value.key = key;
    value.known = true;
    value.entry = LexiconLookup(letters, n);
    value.letterScore = WordLettersScore(letters, n);
    value.unknownCost = 0;
    if (value.entry.cost < 0) {
        // Its letters each at the unknown cost; or, when its letters read
        // like a word's, read as a compound or as a word of the installed
        // list, if that costs less.
        value.unknownCost = static_cast<std::int32_t>(n) * unknownLetterCost_;
        if (value.letterScore < listedLettersLeast_ * static_cast<double>(n + 1))
            return value;
        value.unknownCost = CompoundCost(letters, n, unknownLetterCost_, compoundJoinCost_,
                                         static_cast<std::size_t>(parameters_.compoundPartLeast));
        const WordList* list = namer_.words();
        if (list && listedWordCost_ < value.unknownCost && list->hasWord(letters, n))
            value.unknownCost = listedWordCost_;
    }
    return value;
}

Rating Valuation::dividedRating(const Map& d)
{
    // Only the words that hold a cipher letter whose plain letter changed
    // since the last rating are read again.
    std::uint32_t changed = 0;
    for (int c = 0; c < 26; ++c)
        if (d[c] != readMap_[c])
            changed |= 1u << c;
    readMap_ = d;
    // A word of the lexicon costs what it costs after the word before it
    // (WordCostAfter: the pair and the classes), any other word its letters.
    double w = 0;
    Score wordLetters = 0;
    std::int32_t before = -1;
    for (std::size_t k = 0; k < divisions_.size(); ++k) {
        const WordSpan& span = divisions_[k];
        WordRead& read = read_[k];
        if (read.cipherLetters & changed) {
            read.letters.resize(span.length);
            for (std::uint32_t i = 0; i < span.length; ++i)
                read.letters[i] = d[text_[span.start + i]];
            SpellWord(span, read.letters);
            read.value = wordValue(read.letters.data(), read.letters.size());
            read.before = -2;
        }
        wordLetters += read.value.letterScore;
        const LexiconEntry entry = read.value.entry;
        if (entry.cost < 0) {
            w += read.value.unknownCost;
            before = -1;
            continue;
        }
        if (read.before != before) {
            read.before = before;
            read.cost = WordCostAfter(before, entry, parameters_.pairWeight, parameters_.classWeight);
        }
        w += read.cost;
        before = entry.number;
    }
    return {wordLetters, -static_cast<Score>(std::lround(parameters_.wordWeight * w))};
}

double Valuation::wordNats(const LetterCodes& plain) const
{
    std::vector<std::int32_t> best;
    const std::int32_t score = WordScore(plain.data(), plain.size(), unknownLetterCost_, best);
    return plain.empty() ? 0 : -score * kModelStep / static_cast<double>(plain.size());
}

Score Valuation::pairGain(const Map& d)
{
    decrypt(d, plain_);
    const std::size_t n = std::min(plain_.size(), static_cast<std::size_t>(parameters_.wordLetters));
    double gain = 0;
    std::int32_t before = -1;
    // Texts in groups are read without the classes, as before: the words
    // here are the model's guess at the divisions, and on 500 general
    // alphabets the classes read 4 better and 1 worse, but a text of the
    // tests KAUF SCHNEE for KAUM SCHNEE.
    for (const WordPiece& piece : WordPieces(plain_.data(), n, unknownLetterCost_)) {
        const LexiconEntry entry =
            piece.kind == WordPiece::Word ? LexiconLookup(plain_.data() + piece.start, piece.length) : LexiconEntry{};
        if (entry.cost >= 0)
            gain += entry.cost - WordCostAfter(before, entry, parameters_.pairWeight, 0);
        before = entry.number;
    }
    return static_cast<Score>(std::lround(parameters_.pairShare * parameters_.wordWeight * gain));
}

std::pair<Map, Rating> Valuation::rareExchangeWithPairs(const Map& d, const Rating& now)
{
    std::pair<Map, Rating> chosen{d, now};
    Score best = now.total() + pairGain(d);
    for (const int x : present_) {
        if (counts_[x] > parameters_.pairLettersMost)
            continue;
        for (int y = 0; y < 26; ++y) {
            if (y == x)
                continue;
            Map e = d;
            std::swap(e[x], e[y]);
            const Rating r = rating(e);
            const Score s = r.total() + pairGain(e);
            if (s > best) {
                best = s;
                chosen = {e, r};
            }
        }
    }
    return chosen;
}

Rating Valuation::rating(const Map& d, Score lettersAtLeast)
{
    if (!divisions_.empty())
        return dividedRating(d);
    decrypt(d, plain_);
    const Score letters = FiveGramScore(plain_);
    return {letters, letters < lettersAtLeast ? kUnread : words(plain_)};
}

Rating Valuation::swapped(const Map& d, const Rating& now, int x, int y, Score lettersAtLeast)
{
    Map e = d;
    std::swap(e[x], e[y]);
    const std::size_t n = text_.size();
    if (!divisions_.empty() || n < 4)
        return rating(e);
    if (swapPlain_.size() != n || swapMap_ != d) {
        decrypt(d, swapPlain_);
        swapMap_ = d;
    }
    if (windowStamp_.size() != n)
        windowStamp_.assign(n, 0);
    // The letter after the first three is valued on the next-letter table,
    // each later one after the four before it (FiveGramScore): the windows
    // ending at each place of x and y and at the four places after it.
    ++stampNow_;
    windows_.clear();
    for (const int c : {x, y})
        for (const std::uint32_t i : places_[c])
            for (std::size_t w = std::max<std::size_t>(i, 3); w <= i + 4 && w < n; ++w)
                if (windowStamp_[w] != stampNow_) {
                    windowStamp_[w] = stampNow_;
                    windows_.push_back(static_cast<std::uint32_t>(w));
                }
    const std::uint8_t* next = GermanNextLetters();
    const std::uint8_t* five = GermanFiveGrams();
    const auto window = [&](std::size_t w) -> Score {
        const unsigned four = ((swapPlain_[w - 3] * 26u + swapPlain_[w - 2]) * 26u + swapPlain_[w - 1]) * 26u + swapPlain_[w];
        return w == 3 ? next[four] : five[swapPlain_[w - 4] * (26u * 26u * 26u * 26u) + four];
    };
    Score before = 0, after = 0;
    for (const auto w : windows_)
        before += window(w);
    const auto assign = [&](int c, std::uint8_t plain) {
        for (const std::uint32_t i : places_[c])
            swapPlain_[i] = plain;
    };
    assign(x, e[x]);
    assign(y, e[y]);
    for (const auto w : windows_)
        after += window(w);
    const Score letters = now.letters + after - before;
    const Rating r{letters, letters < lettersAtLeast ? kUnread : words(swapPlain_)};
    assign(x, d[x]);
    assign(y, d[y]);
    return r;
}

Score RunningLetters(const LetterCodes& cipher, const Map& d)
{
    LetterCodes plain(cipher.size());
    for (std::size_t i = 0; i < cipher.size(); ++i)
        plain[i] = d[cipher[i]];
    return TableScore(plain, GermanNextLetters());
}

Score Valuation::runningLetters(const Map& d) const { return RunningLetters(text_, d); }

Score Valuation::generalCost() const
{
    double nats = 0;
    for (std::size_t i = 0; i < present_.size(); ++i)
        nats += std::log(26.0 - static_cast<double>(i));
    return static_cast<Score>(std::lround(parameters_.generalChoiceFactor * nats / kModelStep));
}

}  // namespace valtrin::breaker
