// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Candidate keywords for the breaker: the prepared, distinct forms of a word
// list's words, with a trie for the searches that walk them; and the words
// themselves as plaintext writes them, for reading word-divided texts.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "../cipher/KeywordRow.h"
#include "WordTrie.h"

namespace valtrin {

// Candidate keywords: the prepared, distinct forms of a word list's words.
class WordList {
public:
    WordList() = default;
    // One word a line, UTF-8; none when the file is missing or cannot be read.
    static std::optional<WordList> Load(const std::string& path);
    static WordList FromWords(const std::vector<std::string>& ansiWords);
    // Load(path) through a compact index file in `cacheDir`, which loads in a
    // few milliseconds; the index is made afresh when the list's size or time
    // changed, or the way keywords are prepared. Without a usable cache
    // folder the list is read as Load does. A list that cannot be read gives
    // none and leaves the index as it was: it is never kept as empty.
    static std::optional<WordList> LoadCached(const std::string& path, const std::string& cacheDir);
    // The index file itself: written whole or not at all; read back only when
    // it is sound throughout and made for this source and this program.
    bool saveIndex(const std::string& file, std::uint64_t sourceSize, std::int64_t sourceTime) const;
    static std::optional<WordList> LoadIndex(const std::string& file, std::uint64_t sourceSize, std::int64_t sourceTime);
    // The same for an index's bytes, wherever they come from.
    static std::optional<WordList> ReadIndex(std::string_view bytes, std::uint64_t sourceSize, std::int64_t sourceTime);
    // What an index says about how its keywords were prepared; one made by
    // another way of preparing them is refused.
    static std::uint64_t IndexStamp();
    // Where the stamp, the source's size and its time stand in an index.
    static constexpr std::size_t kIndexStampAt = 16, kIndexSizeAt = 24, kIndexTimeAt = 32;

    std::size_t size() const { return count_; }
    std::string_view keyword(std::size_t i) const { return chars_.substr(offsets_[i], offsets_[i + 1] - offsets_[i]); }
    // Place of each letter A to Z in the mixed alphabet of keyword i.
    const std::array<std::uint8_t, 26>& places(std::size_t i) const { return places_[i]; }
    // The same for any keyword of distinct capitals.
    static std::array<std::uint8_t, 26> PlacesOf(std::string_view keyword);
    bool contains(std::string_view prepared) const;
    // Whether a word of the list is written with these letters (0 to 25) as
    // plaintext writes it (umlauts as AE, OE, UE, sharp s as SS): kept as a key of
    // 64 bits each, so a word it lacks passes once in about 2^45 tries.
    bool hasWord(const std::uint8_t* letters, std::size_t length) const;
    static std::uint64_t WordKey(const std::uint8_t* letters, std::size_t length);

    // Keyword letters as 0 to 25. Each length n >= 2 at which the start of
    // a keyword is a keyword of the list, as a bit (1 << n).
    std::uint32_t listedStarts(const std::uint8_t* keyword, std::size_t length) const;
    // Whether some keyword of the list, with the letters of `dropped` (bit
    // 1 << letter) left out, reads exactly as these letters: the second of two
    // words run together, whose letters that the first already has are gone.
    // The walk gives up (false) after `steps` steps.
    bool listedWithout(const std::uint8_t* letters, std::size_t length, std::uint32_t dropped, int steps) const;
    // Whether a prepared keyword is two keywords of the list run together
    // (`steps` for each second word, as listedWithout).
    bool twoWords(std::string_view prepared, int steps) const;
    bool twoWords(const std::uint8_t* keyword, std::size_t length, int steps) const;
    // The shortest keyword of the list, or with `pairs` the shortest two run
    // together, whose mixed alphabet (keyword, then the other letters in
    // order) has the letters of `mixed` at every index whose bit is set in
    // `fixed`. The search gives up (none) after `steps` steps.
    std::optional<std::string> matching(const std::array<std::uint8_t, 26>& mixed, std::uint32_t fixed, bool pairs,
                                        int steps) const;

private:
    struct Match;
    void matchFirst(Match& m, std::uint32_t node) const;
    void matchSecond(Match& m, std::uint32_t node, std::uint32_t dropped, bool consumed) const;
    bool trieIsTheKeywords() const;
    bool placesAreTheKeywords() const;
    bool listedWithoutFrom(std::uint32_t node, const std::uint8_t* letters, std::size_t length,
                           std::uint32_t needed, std::uint32_t dropped, int& budget) const;
    // What a node of the keywords' trie knows.
    struct Facts {
        std::uint32_t below = 0;  // the letters of the keywords below, as bits
        std::uint32_t end = 0;    // 1: a keyword ends here
        bool operator==(const Facts&) const = default;
    };
    // Where the parts are kept: built in memory, or an index file read whole
    // (not mapped: another program may cut the file short while it is used).
    // Shared by copies of the list.
    struct Storage;
    std::shared_ptr<const Storage> storage_;
    // An index's bytes, kept in `storage`, checked throughout.
    static std::optional<WordList> FromIndex(std::shared_ptr<Storage> storage, std::uint64_t fileSize,
                                             std::uint64_t sourceSize, std::int64_t sourceTime);
    // The parts: the keywords in rising order, one after the other (keyword i
    // runs from offsets_[i] to offsets_[i + 1]); each keyword's places; the
    // keywords' trie.
    static constexpr std::uint32_t kNoOffsets[1] = {0};
    std::string_view chars_;
    const std::uint32_t* offsets_ = kNoOffsets;
    std::size_t count_ = 0;
    const std::array<std::uint8_t, 26>* places_ = nullptr;
    TrieView<Facts> trie_;
    // The words' keys (WordKey), in strictly rising order.
    const std::uint64_t* wordKeys_ = nullptr;
    std::size_t wordKeyCount_ = 0;
    bool wordKeysRise() const;
    struct WordFinder;
    const WordFinder& wordFinder() const;

public:
    // The same keywords, places and trie, however each is kept; and the
    // same words' keys too.
    bool sameKeywords(const WordList& other) const;
    bool operator==(const WordList& other) const;
    std::span<const std::uint64_t> wordKeys() const { return {wordKeys_, wordKeyCount_}; }
};

}  // namespace valtrin
