// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Breaks a keyword substitution: searches keyword alphabets (keyword, then the
// unused letters in order, moved by a position) and general alphabets, scored
// with German quadgram statistics and a reading as frequent German words.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "../cipher/KeywordRow.h"
#include "../cipher/Normalize.h"
#include "../cipher/Layout.h"
#include "../cipher/Text.h"
#include "WordList.h"
#include "breaker/Parameters.h"
#include "breaker/RowNaming.h"

namespace valtrin {

struct BreakOptions {
    std::uint32_t seed = 1;
    const WordList* words = nullptr;  // none: keyword search without a dictionary
    // Or where to get the list from, asked only when there is something to
    // break (a text without letters needs no list).
    const WordList& (*wordList)() = nullptr;
    BreakParameters parameters;
    // In groups or divided into words; none: as the text looks (DetectLayout).
    std::optional<Layout> layout;
};

struct BreakResult {
    std::string letters;                  // the plaintext, capitals without grouping
    Alphabet row = kPlainAlphabet;        // cipher letter of each plain letter A to Z
    std::optional<KeywordForm> keyword;   // when the row has a keyword form
    RowName name = RowName::None;         // what kind of name the keyword is
    bool confident = false;               // long and German enough to trust
    bool farFromGerman = false;           // long enough for German to be clear, yet it reads far from it
    std::size_t cipherLetters = 0;        // letters of the ciphertext that were broken
    bool wordDivided = false;             // read as words, not as groups of five
    bool shortText = false;               // too short for its letter counts to say much
    bool repetitive = false;              // long, but repeating itself so that it says no more than a short text
    double wordNats = 0;                  // the answer read as a run of German words: nats a letter
    double knownWords = 0;                // of a word-divided text: the share of its words the lexicon knows,
    bool everyLetterKnown = false;        // and whether every letter stands in such a word
};

// What to tell the user about an answer that is not sure, in German
// (Windows-1252); empty when it is sure or nothing was broken.
std::string BreakJudgement(const BreakResult& result);

// The plaintext as it is shown: a word-divided ciphertext keeps its layout
// (spaces, punctuation, line breaks), any other comes in groups of five.
std::string ShownPlaintext(std::string_view ciphertext, const BreakResult& result);

// The same for a ciphertext that comes in pieces, so that a text of any size
// is shown without being held whole: the pieces' plaintext, one after the
// other, is ShownPlaintext of the whole.
class ShownPlaintextStream {
public:
    explicit ShownPlaintextStream(const BreakResult& result) : result_(result) {}
    void append(std::string_view cipherPiece, std::string& out);

private:
    const BreakResult& result_;
    FiveGroups groups_;
};

// The keyword and position that build a row, for the two fields: its
// shortest keyword form, else the row's 26 letters as the keyword at
// position 0 (which builds exactly it).
KeywordForm KeywordFields(const Alphabet& row);
// For the row found: the keyword as the breaker named it, else as above.
KeywordForm KeywordFields(const BreakResult& result);

// Breaks the letters of a ciphertext (lower case folded, all else dropped);
// a word-divided one is read word by word. Deterministic for a given seed.
BreakResult BreakCipher(std::string_view ciphertext, const BreakOptions& options = {});

// The value the breaker ranks answers by, in nats: how German the text reads
// under the row, less the cost of naming the row (by the keyword when one is
// given, else as a general alphabet). For finding out whether a wrong answer
// was missed by the search or preferred by the model.
double AnswerValue(std::string_view ciphertext, const Alphabet& row, const std::optional<KeywordForm>& keyword,
                   const BreakOptions& options = {});

}  // namespace valtrin
