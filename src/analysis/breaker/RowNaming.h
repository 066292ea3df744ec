// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a row is named, and what naming it costs: by a word of the list, by
// two words run together, or letter by letter. The valuation charges an
// answer this cost, and the answer shown is named the same way.
#include <array>
#include <cstdint>
#include <optional>
#include <random>

#include "../../cipher/KeywordRow.h"
#include "../WordList.h"
#include "Parameters.h"

namespace valtrin {

// What kind of name a row has.
enum class RowName {
    None,        // no keyword form (a general alphabet), or nothing was broken
    Shift,       // the empty keyword: the alphabet moved by the position
    ListedWord,  // a word of the word list
    TwoWords,    // two words of the list run together
    Letters,     // letters that are no word of the list
};

namespace breaker {

using Score = std::int64_t;  // model units (kModelStep nats)

struct Name {
    RowName kind = RowName::Letters;
    Score cost = 0;
    bool byLetters() const { return kind == RowName::Letters || kind == RowName::Shift; }
};

// A row as it is shown: among the rows that decrypt the text alike, the one
// with the cheapest name, its keyword form and its name as shown (a word of
// the list whenever one builds the row), and the cheapest name, which the
// valuation charges.
struct NamedRow {
    Alphabet row{};
    std::optional<KeywordForm> form;
    Name name;
    Name cheapest;
};

class RowNamer {
public:
    RowNamer(const WordList* words, const BreakParameters& parameters);

    // One free letter choice, and naming one word of the list.
    Score letterCost() const { return letterCost_; }
    Score wordCost() const { return wordCost_; }

    // The cheapest name of a keyword (letters 0 to 25) at its position: its
    // letters; a word of the list, which may run on into the letters that
    // follow the keyword in order, or start with a Z the keyword lacks (one
    // position back builds the same row); or two words run together. Ties go
    // to the letters.
    Name name(const std::uint8_t* keyword, std::size_t length) const;
    // Only the letters, for a keyword that cannot win even named by a word.
    Name byLetters(std::size_t length) const;

    // `plainUsed`: the plain letters the text has, whose cipher letters are
    // fixed; the others may be swapped freely. `rng` for the rows too many
    // to try all.
    NamedRow nameRow(const Alphabet& row, const std::array<bool, 26>& plainUsed, std::mt19937& rng) const;
    // Whether the row, or one that decrypts the text alike, has a keyword
    // form: the shortest keyword nameRow finds, without looking for words.
    bool hasKeywordForm(const Alphabet& row, const std::array<bool, 26>& plainUsed, std::mt19937& rng) const;
    // Only the row shown, without its name.
    Alphabet alikeRow(const Alphabet& row, const std::array<bool, 26>& plainUsed, std::mt19937& rng) const;
    const WordList* words() const { return words_; }  // the installed list, if any
    void useWords(const WordList* words);

private:
    bool hasWords() const { return words_ && words_->size() > 0; }
    Name name(std::string_view keyword) const;
    Alphabet shortestAlikeRow(Alphabet row, const std::vector<int>& free, std::mt19937& rng) const;
    std::optional<Alphabet> listedWordRow(const Alphabet& row, const std::array<bool, 26>& plainUsed, bool pairs) const;

    const WordList* words_ = nullptr;
    const BreakParameters& parameters_;
    Score letterCost_ = 0;
    Score wordCost_ = 0;
};

// The plain letters a text has under a row: those whose cipher letters it has.
std::array<bool, 26> PlainLettersUsed(const Alphabet& row, const std::array<bool, 26>& cipherPresent);

// Whether a keyword form, as letters, is a word of the list, beginning at its
// position or, for a word that starts with letters the keyword leaves to the
// end, further back: the shortest word at a position, and of those at
// different positions the longest (ZEBRA at 3 rather than EBR at 4, which
// "Eber" gives). With `pairs`, two words run together at its position
// (each second word looked for in at most `steps` steps).
std::optional<KeywordForm> WordsKeywordAt(const Alphabet& row, const KeywordForm& form, const WordList& words,
                                          bool pairs, int steps);

}  // namespace breaker
}  // namespace valtrin
