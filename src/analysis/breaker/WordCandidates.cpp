// SPDX-License-Identifier: GPL-3.0-or-later
#include "WordCandidates.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <queue>
#include <span>

#include "../../cipher/Keyword.h"
#include "../LanguageModel.h"
#include "../LargeRoom.h"
#include "OwnSearches.h"
#include "SideBySide.h"

namespace valtrin::breaker {

namespace {

// Adds an entry to a min-heap of the `keep` best entries.
template <typename Entry>
void keepBest(std::priority_queue<Entry, std::vector<Entry>, std::greater<>>& top, std::size_t keep, Entry entry)
{
    if (top.size() < keep) {
        top.push(std::move(entry));
    } else if (entry.first > top.top().first) {
        top.pop();
        top.push(std::move(entry));
    }
}

// The letter-count test of one word's row at each of the 26 positions (the
// 6 lanes after them unused): a cipher letter at place i of the mixed
// alphabet decrypts to plain letter i + p, so each of the text's letters adds
// its count times the log shares from its place on. The shifts are summed
// side by side, eight at a time where the processor has the instructions
// (the same sums, lane by lane, either way).
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_THREAD__)
__attribute__((target_clones("avx2", "default")))
#endif
void ShiftScores(const std::uint8_t* places, const std::uint8_t* present, std::size_t presentCount, const int* counts,
                 const float* logsTwice, float* out)
{
    using Float8 = float __attribute__((vector_size(32)));
    Float8 sum[4] = {};
    for (std::size_t k = 0; k < presentCount; ++k) {
        const std::uint8_t c = present[k];
        const Float8 count = Float8{} + static_cast<float>(counts[c]);
        const float* row = logsTwice + places[c];
        for (int j = 0; j < 4; ++j) {
            Float8 r;
            std::memcpy(&r, row + 8 * j, sizeof r);
            sum[j] += count * r;
        }
    }
    std::memcpy(out, sum, sizeof sum);
}

}  // namespace

WordCandidates::WordCandidates(Valuation& probe, const WordList& words, const BreakParameters& parameters)
    : probe_(probe), words_(words), parameters_(parameters), general_(probe, rng_, parameters),
      keywords_(probe, rng_, parameters)
{
}

std::vector<KeyState> WordCandidates::listed(std::size_t keep)
{
    const auto threads = static_cast<unsigned>(parameters_.threads);
    const auto& uni = GermanLetterLogs();
    std::array<float, 58> uni2{};
    for (int i = 0; i < 58; ++i)
        uni2[i] = uni[i % 26];
    struct Candidate {
        float unigram;
        std::uint32_t word;
        int position;
    };
    const std::size_t n = probe_.size();
    const bool shortText = n < static_cast<std::size_t>(parameters_.shortText);
    const std::size_t perWord = shortText ? 2 : 1;  // a long text's best position is clear
    // A candidate for every word and position kept: many megabytes, each
    // written once (below), so in huge pages.
    const std::size_t all = words_.size() * perWord;
    LargeRoom room(all * sizeof(Candidate));
    std::span<Candidate> candidates(static_cast<Candidate*>(room.get()), all);
    std::uninitialized_default_construct(candidates.begin(), candidates.end());
    const std::vector<std::uint8_t>& present = probe_.present();
    std::array<int, 26> counts{};
    for (int c = 0; c < 26; ++c)
        counts[c] = probe_.count(c);
    PartsSideBySide(words_.size(), threads, [&](std::size_t from, std::size_t to) {
        for (auto w = static_cast<std::uint32_t>(from); w < to; ++w) {
            float u[32];
            ShiftScores(words_.places(w).data(), present.data(), present.size(), counts.data(), uni2.data(), u);
            float best1 = -1e30f, best2 = -1e30f;
            int p1 = 0, p2 = 0;
            for (int p = 0; p < 26; ++p) {
                if (u[p] > best1) {
                    best2 = best1, p2 = p1;
                    best1 = u[p], p1 = p;
                } else if (u[p] > best2) {
                    best2 = u[p], p2 = p;
                }
            }
            candidates[w * perWord] = {best1, w, p1};
            if (perWord == 2)
                candidates[w * perWord + 1] = {best2, w, p2};
        }
    });
    const std::size_t wanted = static_cast<std::size_t>(
        shortText ? parameters_.shortlist : parameters_.shortlist / parameters_.shortlistLongDivisor);
    const std::size_t shortlist = std::min(candidates.size(), wanted);
    std::nth_element(candidates.begin(), candidates.begin() + static_cast<long>(shortlist), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.unigram > b.unigram; });
    candidates = candidates.first(shortlist);

    const std::size_t m = std::min<std::size_t>(n, static_cast<std::size_t>(parameters_.shortlistQuadgramLetters));
    const std::uint8_t* quadgrams = GermanQuadgrams();
    std::vector<Score> ranks(candidates.size());
    PartsSideBySide(candidates.size(), threads, [&](std::size_t from, std::size_t to) {
        std::vector<std::uint8_t> t(m);
        for (std::size_t k = from; k < to; ++k) {
            const auto& pos = words_.places(candidates[k].word);
            for (std::size_t i = 0; i < m; ++i) {
                const unsigned v = pos[probe_.text()[i]] + static_cast<unsigned>(candidates[k].position);
                t[i] = static_cast<std::uint8_t>(v >= 26 ? v - 26 : v);
            }
            Score s = 0;
            for (std::size_t i = 0; i + 3 < m; ++i)
                s += quadgrams[((t[i] * 26u + t[i + 1]) * 26u + t[i + 2]) * 26u + t[i + 3]];
            ranks[k] = s;
        }
    });
    using Entry = std::pair<Score, std::pair<std::uint32_t, int>>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> top;
    for (std::size_t k = 0; k < candidates.size(); ++k)
        keepBest(top, keep * static_cast<std::size_t>(parameters_.rankedPerCandidate),
                 Entry{ranks[k], {candidates[k].word, candidates[k].position}});
    std::vector<KeyState> found;
    for (; !top.empty(); top.pop())
        found.push_back(KeyStateOf(words_.keyword(top.top().second.first), top.top().second.second));
    EachOnOwnSearches(found.size(), probe_, parameters_, [&](std::size_t k, OwnSearches& own) { own.keywords.rate(found[k]); });
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.value() > b.value(); });
    if (found.size() > keep)
        found.resize(keep);
    EachOnOwnSearches(found.size(), probe_, parameters_, [&](std::size_t k, OwnSearches& own) {
        own.keywords.climb(found[k]);
        if (parameters_.extendCandidates)
            found[k] = extend(found[k], own.general, own.keywords);
    });
    return found;
}

// A word that is only the start of the real keyword (a word of a longer
// one): its letters stay, the rest of the row is searched freely, and the
// result is read back as a keyword.
KeyState WordCandidates::extend(const KeyState& st, GeneralSearch& general, KeywordSearch& keywords)
{
    std::array<bool, 26> fixed{};
    for (auto k : st.keyword)
        fixed[k] = true;
    Map d = MapOfRow(st.row());
    general.climb(d, fixed);
    KeyState next = keywords.project(RowOfMap(d));
    keywords.climb(next);
    return next.value() > st.value() ? next : st;
}

// How the text's occurrences of cipher letter c vote on a row that puts it
// at index i of the mixed alphabet at a position, against answer d.
int WordCandidates::agreement(int c, int i, int position, const Map& d) const
{
    return d[c] == (i + position) % 26 ? probe_.count(c) : -probe_.count(c);
}

std::vector<KeyState> WordCandidates::twoWords(const Map& general)
{
    const std::vector<KeyState> firsts = agreeing(general, static_cast<std::size_t>(parameters_.firstWords));
    std::vector<KeyState> pairs(firsts.size());
    EachOnOwnSearches(firsts.size(), probe_, parameters_, [&](std::size_t k, OwnSearches& own) {
        pairs[k] = secondWord(firsts[k], general, static_cast<std::size_t>(parameters_.secondWords), own.keywords);
    });
    return pairs;
}

// Words of the list whose letters the best general answer already decrypts
// as the word would, each at the position its first letters give: the first
// word of a two-word keyword, whose row alone decrypts too little of a short
// text to stand out.
std::vector<KeyState> WordCandidates::agreeing(const Map& d, std::size_t keep)
{
    struct Agreeing {
        int agree;
        int position = -1;  // -1: too short, or none of its letters in the text
    };
    std::vector<Agreeing> votes(words_.size());
    PartsSideBySide(words_.size(), static_cast<unsigned>(parameters_.threads), [&](std::size_t from, std::size_t to) {
        for (std::size_t w = from; w < to; ++w) {
            const std::string_view k = words_.keyword(static_cast<std::uint32_t>(w));
            if (k.size() < static_cast<std::size_t>(parameters_.firstWordMinLength))
                continue;
            std::size_t first = 0;  // the first letter of the word that the text has
            while (first < k.size() && !probe_.count(k[first] - 'A'))
                ++first;
            if (first == k.size())
                continue;
            const int p = NormalizePosition(d[k[first] - 'A'] - static_cast<std::int64_t>(first));
            int agree = 0;
            for (std::size_t i = first; i < k.size(); ++i)
                agree += agreement(k[i] - 'A', static_cast<int>(i), p, d);
            votes[w] = {agree, p};
        }
    });
    using Entry = std::pair<int, std::pair<std::uint32_t, int>>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> top;
    for (std::uint32_t w = 0; w < words_.size(); ++w)
        if (votes[w].position >= 0)
            keepBest(top, keep, Entry{votes[w].agree, {w, votes[w].position}});
    std::vector<KeyState> found;
    for (; !top.empty(); top.pop()) {
        KeyState st = KeyStateOf(words_.keyword(top.top().second.first), top.top().second.second);
        keywords_.rate(st);
        found.push_back(std::move(st));
    }
    return found;
}

// The second word after a first one: every word of the list, its letters
// that the first has left out, ranked by how many letters of the text its
// row decrypts as the best general answer does; the best few are rated.
KeyState WordCandidates::secondWord(const KeyState& first, const Map& d, std::size_t keep, KeywordSearch& keywords) const
{
    std::uint32_t inFirst = 0;
    for (auto c : first.keyword)
        inFirst |= 1u << c;
    // The first word, then the letters of word w that it lacks.
    const auto pair = [&](std::uint32_t w, auto& out, std::size_t& len) {
        std::uint32_t used = inFirst;
        len = first.keyword.size();
        std::copy(first.keyword.begin(), first.keyword.end(), out.begin());
        for (char ch : words_.keyword(w)) {
            const int c = ch - 'A';
            if (!(used >> c & 1u) && len < kKeywordFormMaxLength) {
                out[len++] = static_cast<std::uint8_t>(c);
                used |= 1u << c;
            }
        }
        return used;
    };
    using Entry = std::pair<int, std::uint32_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> top;
    std::array<std::uint8_t, 26> mixed{};
    // Every word is tried at the first word's position: each letter's vote
    // at each index once, and the first word's own votes, the same for all.
    std::array<std::array<int, 26>, 26> vote{};
    for (int c = 0; c < 26; ++c)
        for (int i = 0; i < 26; ++i)
            vote[c][i] = agreement(c, i, first.position, d);
    const std::size_t firstLength = first.keyword.size();
    int firstVotes = 0;
    for (std::size_t i = 0; i < firstLength; ++i)
        firstVotes += vote[first.keyword[i]][i];
    for (std::uint32_t w = 0; w < words_.size(); ++w) {
        // The row's letters after the first word, voted on as they are
        // placed: the word's letters that the first lacks, then the rest in
        // letter order.
        std::uint32_t used = inFirst;
        std::size_t len = firstLength;
        int agree = firstVotes;
        for (char ch : words_.keyword(w)) {
            const int c = ch - 'A';
            if (!(used >> c & 1u) && len < kKeywordFormMaxLength) {
                agree += vote[c][len++];
                used |= 1u << c;
            }
        }
        if (len == firstLength)
            continue;
        for (std::uint32_t rest = ~used & ((1u << 26) - 1); rest != 0; rest &= rest - 1)
            agree += vote[__builtin_ctz(rest)][len++];
        keepBest(top, keep, Entry{agree, w});
    }
    KeyState best = first;
    for (; !top.empty(); top.pop()) {
        KeyState st = first;
        std::size_t len = 0;
        pair(top.top().second, mixed, len);
        st.keyword.assign(mixed.begin(), mixed.begin() + static_cast<long>(len));
        keywords.rate(st, best.value(), best.wordScore);
        if (st.value() > best.value())
            best = std::move(st);
    }
    return best;
}

}  // namespace valtrin::breaker
