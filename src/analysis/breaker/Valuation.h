// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What an answer is worth: how German its plaintext reads, letter by letter
// (next-letter probabilities) and as a run of words, less the cost of naming
// its alphabet. Holds the ciphertext letters the searches work on.
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "../../cipher/Text.h"
#include "../Lexicon.h"
#include "Parameters.h"
#include "RowNaming.h"

namespace valtrin::breaker {

using Map = std::array<std::uint8_t, 26>;  // cipher letter -> plain letter, 0 to 25
using LetterCodes = std::vector<std::uint8_t>;  // letters 0 to 25

Map MapOfRow(const Alphabet& row);
Alphabet RowOfMap(const Map& d);

// Sum over the text of a 26^4 table's entries, each letter after the three before it.
Score TableScore(const LetterCodes& plain, const std::uint8_t* table);

// Sum over the text of each letter's log probability after the four before
// it (GermanFiveGrams; the fourth letter after three).
Score FiveGramScore(const LetterCodes& plain);

// The letter score running on (each letter's log probability after the
// three before, across any word divisions) of cipher letters decrypted by d.
Score RunningLetters(const LetterCodes& cipher, const Map& d);

// A word of a word-divided text: where its letters start, and how many;
// and the letters in it that the cipher left as they stood (umlauts and ß,
// which a tool that replaces only A to Z keeps): how many, before which of
// its cipher letters each stands (its length: at its end), and their
// plain letters (Ä as A and E, ß as S and S; a second 26 for one letter).
struct WordSpan {
    std::uint32_t start = 0, length = 0;
    static constexpr std::size_t kKeptMost = 4;
    std::uint8_t kept = 0;
    std::array<std::uint8_t, kKeptMost> keptBefore{};
    std::array<std::array<std::uint8_t, 2>, kKeptMost> keptLetters{};
};

// A word's plain letters: `letters`, its cipher letters as read (w.length
// of them), get the letters the cipher kept spelt where they stand; and
// `fromCipher` (given as w.length of true) says which of them are read.
// Most words keep none, and the valuation's climbs read words by the
// million: those cost nothing here.
void SpellKeptLetters(const WordSpan& w, LetterCodes& letters, std::vector<bool>* fromCipher);
inline void SpellWord(const WordSpan& w, LetterCodes& letters, std::vector<bool>* fromCipher = nullptr)
{
    if (w.kept != 0)
        SpellKeptLetters(w, letters, fromCipher);
}

// Letters and words together. A text in groups has its letters valued
// running on (each after the four before it) and its start read as words;
// a word-divided text has each word's letters valued with its start and end
// (WordLettersScore), and each word read whole.
struct Rating {
    Score letters = 0;
    Score words = 0;
    Score total() const { return letters + words; }
};

class Valuation {
public:
    // `letters`: capitals A to Z.
    Valuation(std::string_view letters, const WordList* words, const BreakParameters& parameters);

    std::size_t size() const { return text_.size(); }
    const LetterCodes& text() const { return text_; }
    int count(int cipher) const { return counts_[cipher]; }
    // The text's letters, most frequent first, and each letter's place there
    // (26 for a letter the text lacks).
    const std::vector<std::uint8_t>& present() const { return present_; }
    std::size_t rank(int cipher) const { return rank_[cipher]; }
    const std::vector<std::uint32_t>& places(int cipher) const { return places_[cipher]; }

    // The text decrypted under an answer, into `plain`.
    void decrypt(const Map& d, LetterCodes& plain) const;
    // The letter score running on: each letter's log probability after the
    // three before, across any word divisions. German's levels are set on it.
    Score runningLetters(const Map& d) const;
    // The text's own word divisions (none: the letters run on).
    void divide(std::vector<WordSpan> words);
    const std::vector<WordSpan>& divisions() const { return divisions_; }
    std::int32_t unknownLetterCost() const { return unknownLetterCost_; }
    // Plain letters read as a run of German words: what the cheapest such
    // reading costs, in nats a letter.
    double wordNats(const LetterCodes& plain) const;
    // See Rating. Reading a text in groups as words takes most of a search's
    // time: an answer whose letters score below `lettersAtLeast` is not read,
    // its words are kUnread (a search passes it by).
    static constexpr Score kAnyLetters = -(Score{1} << 40);
    static constexpr Score kUnread = -(Score{1} << 50);
    Rating rating(const Map& d, Score lettersAtLeast = kAnyLetters);
    Rating rating(const Alphabet& row, Score lettersAtLeast = kAnyLetters) { return rating(MapOfRow(row), lettersAtLeast); }
    // How much more an answer's words may be worth than another's, for a
    // search to judge which answers are worth reading (wordsGainNats).
    Score wordsGainMost() const { return wordsGainMost_; }
    // The rating of `d` with the plain letters of cipher letters x and y
    // exchanged, given `now`, the rating of `d`: in a text in groups only the
    // letters around their places are valued again.
    Rating swapped(const Map& d, const Rating& now, int x, int y, Score lettersAtLeast = kAnyLetters);

    // A text in groups read as words, each after the word before it (as a
    // word-divided text's are) instead of alone: what that adds to its words.
    Score pairGain(const Map& d);
    // Of d (rated `now`) and its exchanges of a letter the text has at most
    // pairLettersMost times with any other, the best valued with pairGain.
    std::pair<Map, Rating> rareExchangeWithPairs(const Map& d, const Rating& now);

    // Naming a general alphabet: a plain letter for each cipher letter of the text.
    Score generalCost() const;
    const RowNamer& namer() const { return namer_; }
    // The list arrives after the general search of a text in groups, which reads none.
    void useWords(const WordList* words) { namer_.useWords(words); }

private:
    const BreakParameters& parameters_;
    LetterCodes text_;
    LetterCodes plain_;  // scratch for rating()
    // swapped(): the text under the answer it was last given, and the
    // letter windows around the two letters' places.
    LetterCodes swapPlain_;
    Map swapMap_{};
    std::vector<std::uint32_t> windowStamp_;
    std::uint32_t stampNow_ = 0;
    std::vector<std::uint32_t> windows_;
    std::array<int, 26> counts_{};
    std::vector<std::uint8_t> present_;
    std::array<std::size_t, 26> rank_{};
    std::array<std::vector<std::uint32_t>, 26> places_;
    std::vector<std::int32_t> wordBest_;  // the reading of wordLetters_ (WordScoreFrom)
    LetterCodes wordLetters_;
    std::int32_t wordScore_ = 0;
    std::vector<WordSpan> divisions_;
    // What a word's letters are worth, whatever its place.
    struct WordValue {
        std::uint64_t key = 0;  // WordList::WordKey of its letters
        bool known = false;
        LexiconEntry entry;
        std::int32_t letterScore = 0;  // its letters with its ends (WordLettersScore)
        std::int32_t unknownCost = 0;  // its cost when the lexicon lacks it
    };
    std::vector<WordValue> wordValues_;  // a word-divided text's (divide())
    // Each word as last read: a search changes a few letters at a time, so
    // most words read as before and need no lookup.
    struct WordRead {
        std::uint32_t cipherLetters = 0;    // the cipher letters it holds, a bit each
        LetterCodes letters;                // the word's plain letters then
        WordValue value;                    // what they are worth
        std::int32_t before = -2;           // the word before it then (-2: none read yet)
        double cost = 0;                    // its cost after that word
    };
    std::vector<WordRead> read_;
    const WordValue& wordValue(const std::uint8_t* letters, std::size_t n);
    static constexpr std::uint8_t kNoLetter = 0xFF;
    Map readMap_{};  // the answer they were read under
    // The best reading of the start of a text in groups as German words.
    Score words(const LetterCodes& plain);
    Rating dividedRating(const Map& d);
    std::int32_t unknownLetterCost_ = 0;
    Score wordsGainMost_ = 0;
    std::int32_t listedWordCost_ = 0;
    std::int32_t compoundJoinCost_ = 0;
    double listedLettersLeast_ = 0;  // letter score a symbol, in model units, of a word looked for in the list
    RowNamer namer_;
};

}  // namespace valtrin::breaker
