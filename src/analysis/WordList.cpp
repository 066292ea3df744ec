// SPDX-License-Identifier: GPL-3.0-or-later
#include "WordList.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "../cipher/Encoding.h"
#include "../cipher/Keyword.h"
#include "../cipher/KeywordRow.h"
#include "../cipher/Normalize.h"
#include "WordListStorage.h"

namespace valtrin {

// Builds a searchable word list and answers whether words, keywords or pairs of keywords are in
// it. FromWords fills one shared Storage with sorted keywords, their alphabets, a trie and sorted
// hash keys, then points the list's members into it; Load reads a file and ends there too. The
// trie serves the searches for one or two keywords, the hash keys serve hasWord. The recursive
// searches count down a budget of steps, so finding nothing can also mean that the budget ran out.
std::array<std::uint8_t, 26> WordList::PlacesOf(std::string_view keyword)
{
    // The keyword's letters are numbered first, then the unused ones in alphabetical order: BAD
    // gives B 0, A 1, D 2, C 3, E 4. The keyword must consist of different capitals, as a repeated
    // letter would use up two numbers.
    std::array<std::uint8_t, 26> places{};
    std::uint32_t used = 0;
    std::uint8_t n = 0;
    for (char c : keyword) {
        places[c - 'A'] = n++;
        used |= 1u << (c - 'A');
    }
    for (int c = 0; c < 26; ++c)
        if (!(used >> c & 1u))
            places[c] = n++;
    return places;
}

WordList WordList::FromWords(const std::vector<std::string>& ansiWords)
{
    std::vector<std::string> keywords;
    auto storage = std::make_shared<Storage>();
    for (const auto& w : ansiWords) {
        // The keyword form and the hash key are made independently, so a word may enter one
        // collection and not the other.
        if (std::string prepared = PrepareKeyword(w); prepared.size() >= 2 && prepared.size() <= kKeywordFormMaxLength)
            keywords.push_back(std::move(prepared));
        // The word as a text's plaintext writes it, when it is letters only.
        std::string written;
        bool onlyLetters = !w.empty();
        for (const char c : w) {
            const std::size_t before = written.size();
            AppendPlainLetters(c, written);
            // A character that adds nothing to written is no letter and rules the word out.
            onlyLetters = onlyLetters && written.size() > before;
        }
        if (onlyLetters) {
            const auto letters = CapitalCodes(written);
            storage->wordKeys.push_back(WordKey(letters.data(), letters.size()));
        }
    }
    // contains() searches the keywords by halves, so they must be sorted; removing repeats gives
    // each one a single index.
    std::sort(keywords.begin(), keywords.end());
    keywords.erase(std::unique(keywords.begin(), keywords.end()), keywords.end());
    std::sort(storage->wordKeys.begin(), storage->wordKeys.end());
    storage->wordKeys.erase(std::unique(storage->wordKeys.begin(), storage->wordKeys.end()), storage->wordKeys.end());
    storage->places.reserve(keywords.size());
    for (const auto& kw : keywords) {
        storage->chars += kw;
        // The end of this keyword is also the start of the next.
        storage->offsets.push_back(static_cast<std::uint32_t>(storage->chars.size()));
        storage->places.push_back(PlacesOf(kw));
    }
    auto& trie = storage->trie;
    trie = WordTrie<Facts>(
        keywords.size(), [&](std::size_t i) -> std::string_view { return keywords[i]; },
        [](WordTrie<Facts>::Node& node, std::size_t) { node.facts.end = 1; });
    // Children stand after their parents: the letters below, children first.
    for (std::size_t k = trie.nodes.size(); k-- > 0;)
        for (const auto [child, letter] : Children(trie, static_cast<std::uint32_t>(k)))
            trie.nodes[k].facts.below |= trie.nodes[child].facts.below | (1u << letter);

    WordList list;
    list.chars_ = storage->chars;
    list.offsets_ = storage->offsets.data();
    list.count_ = keywords.size();
    list.places_ = storage->places.data();
    list.trie_ = {trie.nodes.data(), trie.nodes.size()};
    list.wordKeys_ = storage->wordKeys.data();
    list.wordKeyCount_ = storage->wordKeys.size();
    // Moving the shared pointer leaves the Storage object where it is, so the pointers taken above
    // stay valid for as long as a list holds it.
    list.storage_ = std::move(storage);
    return list;
}

std::uint64_t WordList::WordKey(const std::uint8_t* letters, std::size_t length)
{
    // The mixing spreads the hash over the top bits, which choose the bucket in wordFinder(). Each
    // of its steps can be undone, so it never makes two different hashes equal.
    std::uint64_t h = Fnv1a(letters, length);  // then a final mix of the bits
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    return h;
}

const WordList::WordFinder& WordList::wordFinder() const
{
    // Made at the first question and once only, even when several threads ask together. The flag
    // and the result lie in the shared storage, so lists that share it also share the finder.
    std::call_once(storage_->wordFinderMade, [this] {
        auto f = std::make_unique<WordFinder>();
        for (std::size_t k = 0; k < wordKeyCount_; ++k) {
            std::uint64_t* block = f->filter.data() + WordFinder::block(wordKeys_[k]);
            WordFinder::eachBit(wordKeys_[k], [&](unsigned word, std::uint64_t bit) { block[word] |= bit; });
        }
        // One entry more than there are buckets, so bucket b always runs from buckets[b] up to
        // buckets[b + 1].
        f->buckets.assign((std::size_t{1} << WordFinder::kBucketBits) + 1, 0);
        std::size_t k = 0;
        // One pass is enough because the keys rise. Keys whose top bits are 0, 0 and 2 give the
        // starts 0, 2, 2, 3: bucket 1 is empty.
        for (std::size_t b = 0; b + 1 < f->buckets.size(); ++b) {
            f->buckets[b] = static_cast<std::uint32_t>(k);
            while (k < wordKeyCount_ && wordKeys_[k] >> (64 - WordFinder::kBucketBits) == b)
                ++k;
        }
        f->buckets.back() = static_cast<std::uint32_t>(k);
        storage_->wordFinder = std::move(f);
    });
    return *storage_->wordFinder;
}

bool WordList::hasWord(const std::uint8_t* letters, std::size_t length) const
{
    if (wordKeyCount_ == 0)
        return false;
    const std::uint64_t key = WordKey(letters, length);
    const WordFinder& f = wordFinder();
    const std::uint64_t* block = f.filter.data() + WordFinder::block(key);
    bool passes = true;
    // These are the bits that wordFinder() set for each listed key, so one missing bit proves the
    // word absent. With all of them set, the bucket decides.
    WordFinder::eachBit(key, [&](unsigned word, std::uint64_t bit) { passes = passes && (block[word] & bit); });
    if (!passes)
        return false;
    const std::size_t bucket = key >> (64 - WordFinder::kBucketBits);
    // The keys rise, so the first one not below the key settles the answer.
    for (std::uint32_t k = f.buckets[bucket]; k < f.buckets[bucket + 1]; ++k)
        if (wordKeys_[k] >= key)
            return wordKeys_[k] == key;
    return false;
}

bool WordList::wordKeysRise() const
{
    for (std::size_t i = 1; i < wordKeyCount_; ++i)
        if (wordKeys_[i] <= wordKeys_[i - 1])
            return false;
    return true;
}

bool WordList::operator==(const WordList& o) const
{
    return sameKeywords(o) && std::equal(wordKeys_, wordKeys_ + wordKeyCount_, o.wordKeys_, o.wordKeys_ + o.wordKeyCount_);
}

bool WordList::sameKeywords(const WordList& o) const
{
    // The counts are compared before the arrays they measure, so no comparison runs past the other
    // list's end. There is one more offset than there are keywords.
    return count_ == o.count_ && chars_ == o.chars_ && std::equal(offsets_, offsets_ + count_ + 1, o.offsets_)
           && std::equal(places_, places_ + count_, o.places_) && trie_.size == o.trie_.size
           && std::equal(trie_.nodes, trie_.nodes + trie_.size, o.trie_.nodes);
}

std::uint32_t WordList::listedStarts(const std::uint8_t* keyword, std::size_t length) const
{
    // Bit n is set when the first n letters are a listed keyword: for ABCD with AB and ABCD
    // listed, bits 2 and 4 are set, which is 20.
    std::uint32_t starts = 0;
    if (trie_.size == 0)
        return starts;
    std::uint32_t node = 0;
    for (std::size_t i = 0; i < length; ++i) {
        node = trie_.child(node, keyword[i]);
        if (!node)
            break;
        if (trie_.nodes[node].facts.end && i + 1 >= 2)
            starts |= 1u << (i + 1);
    }
    return starts;
}

bool WordList::twoWords(std::string_view prepared, int steps) const
{
    const auto letters = CapitalCodes(prepared);
    return twoWords(letters.data(), letters.size(), steps);
}

bool WordList::twoWords(const std::uint8_t* keyword, std::size_t length, int steps) const
{
    const std::uint32_t starts = listedStarts(keyword, length);
    std::uint32_t dropped = 0;
    // Tries each place where a listed first word can end, with at least one letter left for the
    // second. ROT and TON run together as ROTN: after ROT the rest is N, and TON without the
    // dropped T and O gives just that. Each split starts with the full number of steps.
    for (std::size_t i = 0; i + 1 < length; ++i) {
        dropped |= 1u << keyword[i];
        if ((starts >> (i + 1) & 1u) && listedWithout(keyword + i + 1, length - i - 1, dropped, steps))
            return true;
    }
    return false;
}

// The state of one search, shared by all its recursive calls. keyword grows and shrinks with the
// descent, while one and two keep the shortest result so far.
struct WordList::Match {
    std::array<std::uint8_t, 26> mixed{};
    std::uint32_t fixed = 0;
    std::array<int, 26> fixedAt{};  // index of a letter where that index is fixed, else -1
    std::string keyword;            // letters 'A' to 'Z', the one being built
    std::optional<std::string> one, two;
    bool pairs = false;  // two words run together, else single words
    int budget = 0;

    // Letter c may stand at index i.
    bool allowed(std::uint8_t c, std::size_t i) const
    {
        // A fixed index takes its own letter only; an open index takes any letter that is not
        // fixed elsewhere.
        return (fixed >> i & 1u) ? mixed[i] == c : fixedAt[c] < 0;
    }
    // The other letters in order after the keyword agree at the fixed indices.
    bool tailAgrees() const
    {
        // After the keyword BAD the unused letters follow as C, E, F from index 3 on, so a fixed
        // index 3 must hold C.
        bool used[26] = {};
        for (char c : keyword)
            used[c - 'A'] = true;
        std::size_t i = keyword.size();
        for (std::uint8_t c = 0; c < 26 && i < 26; ++c)
            if (!used[c]) {
                if ((fixed >> i & 1u) && mixed[i] != c)
                    return false;
                ++i;
            }
        return true;
    }
};

std::optional<std::string> WordList::matching(const std::array<std::uint8_t, 26>& mixed, std::uint32_t fixed,
                                              bool pairs, int steps) const
{
    if (trie_.size == 0)
        return std::nullopt;
    Match m;
    m.mixed = mixed;
    m.fixed = fixed;
    m.pairs = pairs;
    m.budget = steps;
    // Turns the fixed indices round, so that allowed() can tell at once whether a letter belongs
    // to another place.
    m.fixedAt.fill(-1);
    for (int i = 0; i < 26; ++i)
        if (fixed >> i & 1u)
            m.fixedAt[mixed[i]] = i;
    matchFirst(m, 0);
    return pairs ? m.two : m.one;
}

void WordList::matchFirst(Match& m, std::uint32_t node) const
{
    const std::size_t i = m.keyword.size();
    if (i >= kKeywordFormMaxLength)
        return;
    for (const auto [c, letter] : Children(trie_, node)) {
        // A child costs a step even if it is then rejected. Once the budget is spent it stays
        // spent, so every level above stops at its next child too.
        if (--m.budget <= 0)
            break;
        if (!m.allowed(letter, i))
            continue;
        m.keyword.push_back(static_cast<char>('A' + letter));
        const bool end = trie_.nodes[c].facts.end;
        // Only a strictly shorter keyword replaces the one found, so among equals the first in the
        // walk stays.
        if (!m.pairs && end && m.keyword.size() >= 2 && m.tailAgrees()
            && (!m.one || m.one->size() > m.keyword.size()))
            m.one = m.keyword;
        if (m.pairs && end) {
            std::uint32_t dropped = 0;
            for (char k : m.keyword)
                dropped |= 1u << (k - 'A');
            // The second word starts again at the root, with all letters of the first marked to be
            // left out.
            matchSecond(m, 0, dropped, false);
        }
        matchFirst(m, c);
        m.keyword.pop_back();
    }
}

// The second word: its letters that the first has are left out.
void WordList::matchSecond(Match& m, std::uint32_t node, std::uint32_t dropped, bool consumed) const
{
    const std::size_t i = m.keyword.size();
    for (const auto [c, letter] : Children(trie_, node)) {
        if (--m.budget <= 0)
            break;
        // A letter the first word already has moves down the trie without being added to the
        // keyword, so it needs no free index.
        const bool skip = dropped >> letter & 1u;
        if (!skip && (i >= kKeywordFormMaxLength || !m.allowed(letter, i)))
            continue;
        if (!skip)
            m.keyword.push_back(static_cast<char>('A' + letter));
        // consumed makes sure that the second word adds at least one letter of its own; otherwise
        // the result would be the first word alone.
        if (trie_.nodes[c].facts.end && (consumed || !skip) && m.tailAgrees() && (!m.two || m.two->size() > m.keyword.size()))
            m.two = m.keyword;
        matchSecond(m, c, skip ? dropped & ~(1u << letter) : dropped, consumed || !skip);
        if (!skip)
            m.keyword.pop_back();
    }
}

bool WordList::listedWithout(const std::uint8_t* letters, std::size_t length, std::uint32_t dropped,
                             int steps) const
{
    int budget = steps;
    // The set of letters still to be matched, which lets the search give up on a branch that lacks
    // one of them.
    std::uint32_t needed = 0;
    for (std::size_t i = 0; i < length; ++i)
        needed |= 1u << letters[i];
    return trie_.size != 0 && length > 0 && listedWithoutFrom(0, letters, length, needed, dropped, budget);
}

bool WordList::listedWithoutFrom(std::uint32_t node, const std::uint8_t* letters, std::size_t length,
                                 std::uint32_t needed, std::uint32_t dropped, int& budget) const
{
    const auto& facts = trie_.nodes[node].facts;
    // Tested before the budget is touched, so a word completed on the last step still counts.
    // Dropped letters may remain, as the second word need not contain all of the first one's
    // letters.
    if (length == 0 && facts.end)
        return true;
    // Every letter still to come must occur below.
    if ((needed & ~facts.below) || --budget < 0)
        return false;
    for (const auto [c, letter] : Children(trie_, node)) {
        if (dropped & (1u << letter)) {
            // A letter the first word has: left out, and not again further on.
            if (listedWithoutFrom(c, letters, length, needed, dropped & ~(1u << letter), budget))
                return true;
        } else if (length > 0 && letter == letters[0]) {
            if (listedWithoutFrom(c, letters + 1, length - 1, needed & ~(1u << letter), dropped, budget))
                return true;
        }
    }
    return false;
}

std::optional<WordList> WordList::Load(const std::string& path)
{
    // Read with the system's calls, which report a failed read (a stream
    // takes it for the end of the file).
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat info {};
    std::string text;
    // Directories, pipes and devices are refused before anything is read.
    bool whole = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    for (char piece[1 << 16]; whole;) {
        const ssize_t n = read(fd, piece, sizeof piece);
        if (n == 0)
            break;
        // A read interrupted by a signal takes neither branch and is simply tried again; any other
        // error gives up the whole file, not just the rest of it.
        if (n < 0 && errno != EINTR)
            whole = false;
        else if (n > 0)
            text.append(piece, static_cast<std::size_t>(n));
    }
    close(fd);
    if (!whole)
        return std::nullopt;
    std::vector<std::string> words;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        words.push_back(Utf8ToAnsi(std::string_view(text).substr(at, end - at)));
        // The last line needs no line break: end is then the size of the text, and the loop stops.
        // A break at the very end adds no empty word.
        at = end + 1;
    }
    return FromWords(words);
}

bool WordList::contains(std::string_view prepared) const
{
    // Everything before low is smaller than the word and nothing from high on is, so low ends at
    // the first keyword not below it, or at size() when there is none.
    std::size_t low = 0, high = size();
    while (low < high) {
        const std::size_t mid = low + (high - low) / 2;
        if (keyword(mid) < prepared)
            low = mid + 1;
        else
            high = mid;
    }
    return low < size() && keyword(low) == prepared;
}

}  // namespace valtrin
