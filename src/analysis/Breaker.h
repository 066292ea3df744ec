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

#include "../cipher/Text.h"

namespace valtrin {

struct KeywordForm {
    std::string keyword;  // capitals, no repeats
    int position = 0;     // 0 to 25
};

// The shortest keyword, and its position, that builds exactly this row through
// PrepareKeyword and BuildCipherAlphabet; none when that keyword would be
// longer than maxLength (every row has one of at most 25 letters).
std::optional<KeywordForm> RecoverKeyword(const Alphabet& row, std::size_t maxLength = 25);

// Candidate keywords: the prepared, distinct forms of a word list's words.
class WordList {
public:
    WordList() = default;
    // One word a line, UTF-8; a missing file gives an empty list.
    static WordList Load(const std::string& path);
    static WordList FromWords(const std::vector<std::string>& ansiWords);
    // Debian's German word list, read once on first use.
    static const WordList& System();

    std::size_t size() const { return keywords_.size(); }
    const std::string& keyword(std::size_t i) const { return keywords_[i]; }
    // Place of each letter A to Z in the mixed alphabet of keyword i.
    const std::array<std::uint8_t, 26>& places(std::size_t i) const { return places_[i]; }
    bool contains(std::string_view prepared) const;

private:
    void add(const std::string& prepared);
    std::vector<std::string> keywords_;
    std::vector<std::array<std::uint8_t, 26>> places_;
};

struct BreakOptions {
    std::uint32_t seed = 1;
    const WordList* words = nullptr;  // none: keyword search without a dictionary
};

struct BreakResult {
    std::string letters;                  // the plaintext, capitals without grouping
    Alphabet row = kPlainAlphabet;        // cipher letter of each plain letter A to Z
    std::optional<KeywordForm> keyword;   // when the row has a keyword form
    bool confident = false;               // long and German enough to trust
    std::size_t cipherLetters = 0;        // letters of the ciphertext that were broken
};

// Breaks the letters of a ciphertext (lower case folded, all else dropped).
// Deterministic for a given seed.
BreakResult BreakCipher(std::string_view ciphertext, const BreakOptions& options = {});

// The keyword rows are searched by keyword length only up to this.
inline constexpr std::size_t kKeywordFormMaxLength = 20;

}  // namespace valtrin
