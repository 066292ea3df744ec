#include "Breaker.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <queue>
#include <random>

#include "../cipher/Encoding.h"
#include "../cipher/Keyword.h"
#include "../cipher/Normalize.h"
#include "../cipher/Substitution.h"
#include "LanguageModel.h"
#include "RankBreaking.h"

namespace valtrin {

namespace {

using Map = std::array<std::uint8_t, 26>;  // cipher letter -> plain letter, 0 to 25
using Score = std::int64_t;

// Cost of one free choice among 26 letters in model units: log 26 nats, and a
// quarter more, as a searched keyword fits a short text a little better than
// chance would (measured on held-out novels).
const Score kLetterCost = static_cast<Score>(std::lround(1.25 * std::log(26.0) / kModelStep));

// Word-list positions that pass the letter-frequency test to be scored with quadgrams.
constexpr std::size_t kDictionaryShortlist = 40000;

// Keywords up to this length, found without the word list in a long text, are
// taken as they are.
constexpr std::size_t kSettledKeywordLength = 12;

// A general alphabet this far ahead of the best keyword found: about the
// cost of naming a keyword of 20 letters.
const Score kSettledGeneralMargin = 20 * kLetterCost;

// Words of the list are tried on this many letters at most.
constexpr std::size_t kProbeLetters = 150;

// Longer texts are broken on their first letters (and the contexts of letters
// that occur only later); the rest follows from the alphabet.
constexpr std::size_t kMaxSearchLetters = 300;
// The answer found is then checked, and mended, on this many: letters rare in
// German (J, X, Q, Y) occur too seldom in the first few hundred to be told
// apart for certain.
constexpr std::size_t kCheckLetters = 3000;

// Weight of the word reading against the letter score (measured on held-out
// novels), and the cost of a letter outside known words: 5 nats.
constexpr double kWordWeight = 1.0;
const std::int32_t kUnknownLetterCost = static_cast<std::int32_t>(std::lround(5.0 / kModelStep));

// Short texts: kicks of the best general answer, this many letters' worth
// divided by the text's length; ended early after this many without gain.
constexpr std::size_t kKickLetters = 6000;
constexpr int kKickPatience = 40;
constexpr std::size_t kKeywordKickLetters = 2500;
// Texts from this length on read clearly enough without kicks.
constexpr std::size_t kKickBelow = 100;
// Below this, kicks start from this many of the best general answers.
constexpr std::size_t kKickStartsBelow = 60;
constexpr std::size_t kKickStarts = 3;
constexpr std::size_t kKeywordKickBelow = 150;

// Two-word keywords of short texts: first words taken from the general
// answer, and second words rated after each.
constexpr std::size_t kFirstWords = 4;
constexpr std::size_t kSecondWords = 4;

// Words are read in this many letters at most.
constexpr std::size_t kWordLetters = 150;

Map mapOfRow(const Alphabet& row)
{
    Map d{};
    for (int k = 0; k < 26; ++k)
        d[row[k] - 'A'] = static_cast<std::uint8_t>(k);
    return d;
}

Alphabet rowOfMap(const Map& d)
{
    Alphabet row{};
    for (int c = 0; c < 26; ++c)
        row[d[c]] = static_cast<char>('A' + c);
    return row;
}

// Row of a keyword (distinct letters 0 to 25) at a position.
Alphabet keywordRow(const std::vector<std::uint8_t>& keyword, int position)
{
    std::array<char, 26> mixed{};
    bool used[26] = {};
    std::size_t n = 0;
    for (auto k : keyword) {
        mixed[n++] = static_cast<char>('A' + k);
        used[k] = true;
    }
    for (int c = 0; c < 26; ++c)
        if (!used[c])
            mixed[n++] = static_cast<char>('A' + c);
    Alphabet row{};
    for (int i = 0; i < 26; ++i)
        row[(i + position) % 26] = mixed[i];
    return row;
}

// Unigram log probabilities, summed out of the quadgram model.
const std::array<float, 26>& unigramLogs()
{
    static const std::array<float, 26> logs = [] {
        std::array<double, 26> p{};
        const std::uint8_t* q = GermanQuadgrams();
        for (int i = 0; i < kQuadgrams; ++i)
            p[i / (26 * 26 * 26)] += std::exp(kModelFloor + q[i] * kModelStep);
        double total = 0;
        for (double x : p)
            total += x;
        std::array<float, 26> l{};
        for (int a = 0; a < 26; ++a)
            l[a] = static_cast<float>(std::log(p[a] / total) / kModelStep);
        return l;
    }();
    return logs;
}

// Length of the keyword that builds a row at a position: the row, moved back,
// is the keyword followed by an ascending tail.
std::size_t keywordLengthAt(const Alphabet& row, int position)
{
    std::size_t len = 25;
    while (len > 0 && row[(len - 1 + position) % 26] < row[(len + position) % 26])
        --len;
    if (len == 1 && row[position] == 'A')  // "A" then B to Z needs no keyword
        len = 0;
    return len;
}

// Length of the shortest keyword that builds a row (25 at most).
std::size_t keywordLength(const Alphabet& row)
{
    std::size_t best = 25;
    for (int p = 0; p < 26 && best > 0; ++p)
        best = std::min(best, keywordLengthAt(row, p));
    return best;
}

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

class Search {
public:
    Search(std::string_view letters, std::uint32_t seed, const WordList* words) : words_(words), rng_(seed)
    {
        if (words_ && words_->size() > 0)
            wordCost_ = std::max<Score>(1, std::lround(std::log(static_cast<double>(words_->size())) / kModelStep));
        const std::size_t n = letters.size();
        text_.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            text_[i] = static_cast<std::uint8_t>(letters[i] - 'A');
            ++counts_[text_[i]];
        }
        plain_.resize(n);
        stamp_.assign(n, 0);
        for (std::size_t i = 0; i < n; ++i)
            positions_[text_[i]].push_back(static_cast<std::uint32_t>(i));
        for (int c = 0; c < 26; ++c)
            if (counts_[c])
                present_.push_back(static_cast<std::uint8_t>(c));
        std::sort(present_.begin(), present_.end(), [&](auto a, auto b) { return counts_[a] > counts_[b]; });
        rank_.fill(26);
        for (std::size_t r = 0; r < present_.size(); ++r)
            rank_[present_[r]] = r;
    }

    std::size_t size() const { return text_.size(); }

    // Cost of naming a general alphabet: a plain letter for each cipher letter of the text.
    Score generalCost() const
    {
        // The search picks the best of very many general alphabets, so a short
        // text fits one of them better than chance alone would: half again.
        double nats = 0;
        for (std::size_t i = 0; i < present_.size(); ++i)
            nats += std::log(26.0 - static_cast<double>(i));
        return static_cast<Score>(std::lround(1.5 * nats / kModelStep));
    }

    // Each letter's log probability after the three before it: the score an
    // answer is valued by.
    Score score(const Map& d) { return score(d, next_); }
    Score score(const Map& d, const std::uint8_t* q)
    {
        const std::size_t n = text_.size();
        if (n < 4)
            return 0;
        for (std::size_t i = 0; i < n; ++i)
            plain_[i] = d[text_[i]];
        Score s = 0;
        unsigned idx = (plain_[0] * 26u + plain_[1]) * 26u + plain_[2];
        for (std::size_t i = 3; i < n; ++i) {
            idx = (idx % (26u * 26u * 26u)) * 26u + plain_[i];
            s += q[idx];
        }
        return s;
    }

    Score scoreRow(const Alphabet& row) { return score(mapOfRow(row)); }

    // The word reading of the text last decrypted by score().
    Score words()
    {
        const std::int32_t w = WordScore(plain_.data(), std::min(plain_.size(), kWordLetters), kUnknownLetterCost, wordBest_);
        return static_cast<Score>(std::lround(kWordWeight * w));
    }

    // Letters and words together.
    struct Rating {
        Score letters = 0;
        Score words = 0;
        Score total() const { return letters + words; }
    };
    Rating rating(const Map& d)
    {
        Rating r;
        r.letters = score(d);
        r.words = words();
        return r;
    }

    // Swaps until none helps, each rated on letters and words in full.
    Rating polish(Map& d)
    {
        Rating best = rating(d);
        for (bool improved = true; improved;) {
            improved = false;
            for (std::size_t a = 0; a < present_.size(); ++a)
                for (int b = 0; b < 26; ++b) {
                    const int x = present_[a];
                    if (b == x || rank_[b] < a)
                        continue;
                    std::swap(d[x], d[b]);
                    const Rating r = rating(d);
                    if (r.total() > best.total()) {
                        best = r;
                        improved = true;
                    } else {
                        std::swap(d[x], d[b]);
                    }
                }
        }
        return best;
    }

    // Two to four random swaps, each moving a letter of the text.
    void kick(Map& d)
    {
        const int swaps = 2 + static_cast<int>(rng_() % 3);
        for (int k = 0; k < swaps && present_.size() > 1; ++k)
            std::swap(d[present_[rng_() % present_.size()]], d[rng_() % 26]);
    }

    // Iterated local search on the full valuation: a few random swaps of the
    // best general answer, then a polish; kept when better.
    Rating kickGeneral(Map& best, Rating bestRating, int rounds, int patience)
    {
        int since = 0;  // rounds since the last better answer
        for (int round = 0; round < rounds && since < patience && present_.size() > 1; ++round, ++since) {
            Map d = best;
            kick(d);
            const Rating r = polish(d);
            if (r.total() > bestRating.total()) {
                best = d;
                bestRating = r;
                since = 0;
            }
        }
        return bestRating;
    }

    // Letters by falling count matched to German letters by falling frequency.
    Map frequencyStart() const
    {
        std::array<std::uint8_t, 26> order{};
        for (int c = 0; c < 26; ++c)
            order[c] = static_cast<std::uint8_t>(c);
        std::stable_sort(order.begin(), order.end(), [&](auto a, auto b) { return counts_[a] > counts_[b]; });
        Map d{};
        for (int r = 0; r < 26; ++r)
            d[order[r]] = static_cast<std::uint8_t>(kGermanOrder[r] - 'A');
        return d;
    }

    // Swaps of two cipher letters' plain letters until none helps. Cipher
    // letters in `fixed` keep their plain letters. A swap is scored by the
    // quadgrams around the two letters' places only.
    Score climb(Map& d, const std::array<bool, 26>& fixed = {})
    {
        Score s = score(d, guide_);  // also decrypts into plain_
        if (text_.size() < 4)
            return s;
        const auto window = [&](std::size_t w) {
            return guide_[((plain_[w] * 26u + plain_[w + 1]) * 26u + plain_[w + 2]) * 26u + plain_[w + 3]];
        };
        const std::size_t lastWindow = text_.size() - 4;
        for (bool improved = true; improved;) {
            improved = false;
            for (std::size_t a = 0; a < present_.size(); ++a) {
                for (int b = 0; b < 26; ++b) {
                    const int x = present_[a];
                    if (b == x || rank_[b] < a || fixed[x] || fixed[b])  // each pair once
                        continue;
                    // The windows that hold x or b, each once.
                    ++stampNow_;
                    windows_.clear();
                    for (const auto* places : {&positions_[x], &positions_[b]})
                        for (std::uint32_t i : *places)
                            for (std::size_t w = i >= 3 ? i - 3 : 0; w <= i && w <= lastWindow; ++w)
                                if (stamp_[w] != stampNow_) {
                                    stamp_[w] = stampNow_;
                                    windows_.push_back(static_cast<std::uint32_t>(w));
                                }
                    Score before = 0, after = 0;
                    for (auto w : windows_)
                        before += window(w);
                    const auto assign = [&](int letter, std::uint8_t plain) {
                        for (std::uint32_t i : positions_[letter])
                            plain_[i] = plain;
                    };
                    assign(x, d[b]);
                    assign(b, d[x]);
                    for (auto w : windows_)
                        after += window(w);
                    if (after > before) {
                        std::swap(d[x], d[b]);
                        s += after - before;
                        improved = true;
                    } else {
                        assign(x, d[x]);
                        assign(b, d[b]);
                    }
                }
            }
        }
        return s;
    }

    // Iterated local search over general alphabets; stops when the same best
    // comes back often enough.
    Map general(Score& bestScore, int rounds, int needHits, std::vector<std::pair<Score, Map>>& optima)
    {
        Map best = frequencyStart();
        bestScore = climb(best);
        const auto remember = [&](const Map& d, Score s) {
            for (const auto& o : optima)
                if (o.first == s)
                    return;
            optima.emplace_back(s, d);
        };
        remember(best, bestScore);
        int hits = 0;
        // Below this the search goes on even when its best keeps coming back.
        const auto germanEnough = [&](Score s) {
            return text_.size() < 100 || static_cast<double>(s) >= GermanLevel(0.3) * static_cast<double>(text_.size() - 3);
        };
        for (int round = 0; round < std::max(rounds * 4, 120); ++round) {
            if (round >= rounds && germanEnough(bestScore))
                break;
            if (hits >= needHits && germanEnough(bestScore))
                break;
            Map d = best;
            if (round % 8 == 7 || hits >= needHits) {
                hits = 0;
                std::shuffle(d.begin(), d.end(), rng_);
            } else {
                kick(d);
            }
            const Score s = climb(d);
            remember(d, s);
            if (s > bestScore) {
                best = d;
                bestScore = s;
                hits = 0;
            } else if (s == bestScore) {
                ++hits;
            }
        }
        return best;
    }

    // A keyword row is worth its score less the cost of naming its keyword
    // and position: letter by letter, or as a word of the list.
    struct KeyState {
        std::vector<std::uint8_t> keyword;
        int position = 0;
        Score score = 0;
        Score cost = 0;
        Score wordScore = 0;
        Score value() const { return score + wordScore - cost; }
    };

    // A keyword that cannot beat `mustBeat` even at the lowest cost is only
    // charged letter by letter (looking it up in the word list takes time).
    void rate(KeyState& st, Score mustBeat = std::numeric_limits<Score>::min())
    {
        st.score = scoreKey(st.keyword, st.position);
        st.wordScore = words();
        if (st.score + st.wordScore - (wordCost_ + kLetterCost) <= mustBeat)
            st.cost = letterCost(st.keyword);
        else
            st.cost = keywordCost(st.keyword);
    }

    Score letterCost(const std::vector<std::uint8_t>& keyword) const
    {
        return kLetterCost * static_cast<Score>(keyword.size() + 1);
    }

    // Two words of the list and a position. The search picks among very many
    // pairs, so a pair that fits by chance is common: two letters more.
    Score twoWordsCost() const { return 2 * wordCost_ + 3 * kLetterCost; }

    // Naming a keyword and its position: letter by letter, as a word of the
    // list, or as two words run together. The word may run on into the
    // letters that follow the keyword in order, and may start with a Z that
    // the keyword lacks (one position back), as both build the same row.
    Score keywordCost(const std::vector<std::uint8_t>& keyword) const
    {
        const std::size_t len = keyword.size();
        const Score cost = letterCost(keyword);
        if (!wordCost_ || len < 2)
            return cost;
        constexpr std::uint8_t kZ = 25;
        std::array<std::uint8_t, kKeywordFormMaxLength + 1> runOn{};  // a Z, then the keyword and what follows
        runOn[0] = kZ;
        std::uint32_t used = 0;
        for (std::size_t i = 0; i < len && i < kKeywordFormMaxLength; ++i) {
            runOn[i + 1] = keyword[i];
            used |= 1u << keyword[i];
        }
        std::size_t runLength = std::min(len, kKeywordFormMaxLength);
        for (std::uint8_t c = 0; c < 26 && runLength < kKeywordFormMaxLength; ++c)
            if (!(used >> c & 1u))
                runOn[1 + runLength++] = c;
        if (words_->listedStarts(runOn.data() + 1, runLength) >> len
            || (!(used >> kZ & 1u) && words_->listedStarts(runOn.data(), runLength + 1) >> (len + 1)))
            return std::min(cost, wordCost_ + kLetterCost);
        if (twoWordsCost() < cost && words_->twoWords(keyword.data(), len))
            return twoWordsCost();
        return cost;
    }

    Score scoreKey(const std::vector<std::uint8_t>& keyword, int position)
    {
        return scoreRow(keywordRow(keyword, position));
    }

    // The best keyword row near a row: every position, every prefix as keyword.
    KeyState project(const Alphabet& row)
    {
        KeyState best;
        best.score = -1;
        for (int p = 0; p < 26; ++p) {
            std::vector<std::uint8_t> mixed(26);
            for (int i = 0; i < 26; ++i)
                mixed[i] = static_cast<std::uint8_t>(row[(i + p) % 26] - 'A');
            for (std::size_t len = 0; len <= kKeywordFormMaxLength; ++len) {
                std::vector<std::uint8_t> keyword(mixed.begin(), mixed.begin() + static_cast<long>(len));
                KeyState st{std::move(keyword), p, 0, 0, 0};
                rate(st);
                if (best.score < 0 || st.value() > best.value())
                    best = std::move(st);
            }
        }
        return best;
    }

    // A keyword that is only the start of the real one (a word of a longer
    // keyword): its letters stay, the rest of the row is searched freely, and
    // the result is read back as a keyword.
    KeyState extend(const KeyState& st)
    {
        std::array<bool, 26> fixed{};
        for (auto k : st.keyword)
            fixed[k] = true;
        Map d = mapOfRow(keywordRow(st.keyword, st.position));
        climb(d, fixed);
        KeyState next = project(rowOfMap(d));
        climbKeyword(next);
        return next.value() > st.value() ? next : st;
    }

    // Hill climbing in keyword space: change, insert, delete or swap letters
    // of the keyword, or move it.
    void climbKeyword(KeyState& st)
    {
        KeyState cand;  // reused, so that trying a move allocates nothing
        cand.keyword.reserve(32);
        for (bool improved = true; improved;) {
            improved = false;
            KeyState next = st;
            const auto consider = [&](int position) {
                cand.position = position;
                rate(cand, next.value());
                if (cand.value() > next.value())
                    next = cand;
            };
            const auto from = [&] { cand.keyword.assign(st.keyword.begin(), st.keyword.end()); };
            from();
            for (int p = 0; p < 26; ++p)
                if (p != st.position)
                    consider(p);
            bool used[26] = {};
            for (auto k : st.keyword)
                used[k] = true;
            const std::size_t len = st.keyword.size();
            const auto at = [](std::size_t i) { return static_cast<long>(i); };
            for (std::size_t i = 0; i <= len; ++i) {
                for (std::uint8_t c = 0; c < 26; ++c) {
                    if (used[c])
                        continue;
                    if (len < kKeywordFormMaxLength) {
                        from();
                        cand.keyword.insert(cand.keyword.begin() + at(i), c);
                        consider(st.position);
                    }
                    if (i < len) {
                        from();
                        cand.keyword[i] = c;
                        consider(st.position);
                    }
                }
                if (i < len) {
                    from();
                    cand.keyword.erase(cand.keyword.begin() + at(i));
                    consider(st.position);
                    for (std::size_t j = i + 1; j < len; ++j) {
                        from();
                        std::swap(cand.keyword[i], cand.keyword[j]);
                        consider(st.position);
                    }
                }
            }
            if (next.value() > st.value()) {
                st = std::move(next);
                improved = true;
            }
        }
    }

    // The shortest keyword at a position whose row decrypts the text as this
    // row does: letters the text lacks may take any place, so they fill the
    // tail in order where they can. False when it is longer than the longest
    // keyword searched.
    bool shortestKeywordAt(const Alphabet& row, int position, std::vector<std::uint8_t>& keyword) const
    {
        std::array<std::uint8_t, 26> mixed{};
        for (int i = 0; i < 26; ++i)
            mixed[i] = static_cast<std::uint8_t>(row[(i + position) % 26] - 'A');
        std::array<std::uint8_t, 26> pool{};  // the cipher letters the text lacks, ascending
        std::size_t poolSize = 0;
        for (int c = 0; c < 26; ++c)
            if (!counts_[c])
                pool[poolSize++] = static_cast<std::uint8_t>(c);
        // The row's own keyword, unless a shorter one decrypts alike.
        const std::size_t own = keywordLengthAt(row, position);
        for (std::size_t len = 0; len <= kKeywordFormMaxLength; ++len) {
            if (len == own) {
                keyword.assign(mixed.begin(), mixed.begin() + static_cast<long>(len));
                return true;
            }
            // The tail from len on: the text's letters as they stand, the
            // others the smallest that keep it ascending.
            std::array<bool, 26> taken{};
            bool ok = true;
            int last = -1;
            for (std::size_t i = len; i < 26 && ok; ++i) {
                if (counts_[mixed[i]]) {
                    ok = mixed[i] > last;
                    last = mixed[i];
                } else {
                    int next = 26;  // the next letter of the text in the tail
                    for (std::size_t j = i + 1; j < 26; ++j)
                        if (counts_[mixed[j]]) {
                            next = mixed[j];
                            break;
                        }
                    ok = false;
                    for (std::size_t k = 0; k < poolSize; ++k)
                        if (!taken[k] && pool[k] > last && pool[k] < next) {
                            taken[k] = true;
                            last = pool[k];
                            ok = true;
                            break;
                        }
                }
            }
            if (!ok)
                continue;
            // The keyword: the text's letters as they stand, the rest of the
            // lacking letters in order.
            keyword.clear();
            std::size_t k = 0;
            for (std::size_t i = 0; i < len; ++i) {
                if (counts_[mixed[i]]) {
                    keyword.push_back(mixed[i]);
                } else {
                    while (taken[k])
                        ++k;
                    taken[k] = true;
                    keyword.push_back(pool[k]);
                }
            }
            // Its last letters may already run on into the tail.
            Alphabet r = keywordRow(keyword, position);
            keyword.resize(keywordLengthAt(r, position));
            return true;
        }
        return false;
    }

    // Hill climbing on the row: swap the plain letters of two cipher letters
    // and read the row back as the shortest keyword at the same position.
    // Reaches rows that are many keyword moves apart.
    void climbRowSwaps(KeyState& st)
    {
        KeyState cand;
        cand.position = st.position;
        if (shortestKeywordAt(keywordRow(st.keyword, st.position), st.position, cand.keyword)) {
            rate(cand);
            if (cand.value() > st.value())
                st = cand;
        }
        for (bool improved = true; improved;) {
            improved = false;
            const Alphabet row = keywordRow(st.keyword, st.position);
            KeyState next = st;
            for (std::size_t a = 0; a < present_.size(); ++a)
                for (int b = 0; b < 26; ++b) {
                    const int x = present_[a];
                    if (b == x || rank_[b] < a)
                        continue;
                    Alphabet r = row;
                    // Cipher letters x and b trade their plain letters.
                    for (auto& c : r)
                        if (c == 'A' + x)
                            c = static_cast<char>('A' + b);
                        else if (c == 'A' + b)
                            c = static_cast<char>('A' + x);
                    if (!shortestKeywordAt(r, st.position, cand.keyword))
                        continue;
                    cand.position = st.position;
                    rate(cand, next.value());
                    if (cand.value() > next.value())
                        next = cand;
                }
            if (next.value() > st.value()) {
                st = std::move(next);
                climbKeyword(st);
                improved = true;
            }
        }
    }

    // Iterated local search in keyword space: a few random changes to the
    // best keyword, then a climb; kept when better.
    void kickKeyword(KeyState& best, int rounds, int patience)
    {
        int since = 0;  // rounds since the last better keyword
        for (int round = 0; round < rounds && since < patience; ++round, ++since) {
            KeyState st = best;
            const int changes = 1 + static_cast<int>(rng_() % 3);
            for (int k = 0; k < changes; ++k) {
                bool used[26] = {};
                for (auto c : st.keyword)
                    used[c] = true;
                std::uint8_t c = static_cast<std::uint8_t>(rng_() % 26);
                while (used[c])
                    c = static_cast<std::uint8_t>((c + 1) % 26);
                const std::size_t len = st.keyword.size();
                const unsigned kind = rng_() % 4;
                if (kind == 0 && len > 0)
                    st.keyword[rng_() % len] = c;
                else if (kind == 1 && len < kKeywordFormMaxLength)
                    st.keyword.insert(st.keyword.begin() + static_cast<long>(rng_() % (len + 1)), c);
                else if (kind == 2 && len > 0)
                    st.keyword.erase(st.keyword.begin() + static_cast<long>(rng_() % len));
                else if (len > 1)
                    std::swap(st.keyword[rng_() % len], st.keyword[rng_() % len]);
            }
            rate(st);
            climbKeyword(st);
            if (st.value() > best.value()) {
                best = std::move(st);
                since = 0;
            }
        }
    }

    // How the text's occurrences of cipher letter c vote on a row that puts
    // it at index i of the mixed alphabet at a position, against answer d.
    int agreement(int c, int i, int position, const Map& d) const
    {
        return d[c] == (i + position) % 26 ? counts_[c] : -counts_[c];
    }

    // Words of the list whose letters the best general answer already
    // decrypts as the word would, each at the position its first letters
    // give: the first word of a two-word keyword, whose row alone decrypts
    // too little of a short text to stand out.
    std::vector<KeyState> agreeing(const WordList& words, const Map& d, std::size_t keep)
    {
        using Entry = std::pair<int, std::pair<std::uint32_t, int>>;
        std::priority_queue<Entry, std::vector<Entry>, std::greater<>> top;
        for (std::uint32_t w = 0; w < words.size(); ++w) {
            const std::string& k = words.keyword(w);
            if (k.size() < 4)
                continue;
            std::size_t first = 0;  // the first letter of the word that the text has
            while (first < k.size() && !counts_[k[first] - 'A'])
                ++first;
            if (first == k.size())
                continue;
            const int p = (d[k[first] - 'A'] - static_cast<int>(first) + 52) % 26;
            int agree = 0;
            for (std::size_t i = first; i < k.size(); ++i) {
                const int c = k[i] - 'A';
                agree += agreement(c, static_cast<int>(i), p, d);
            }
            keepBest(top, keep, Entry{agree, {w, p}});
        }
        std::vector<KeyState> found;
        for (; !top.empty(); top.pop()) {
            KeyState st;
            for (char c : words.keyword(top.top().second.first))
                st.keyword.push_back(static_cast<std::uint8_t>(c - 'A'));
            st.position = top.top().second.second;
            rate(st);
            found.push_back(std::move(st));
        }
        return found;
    }

    // The second word after a first one: every word of the list, its
    // letters that the first has left out, ranked by how many letters of the
    // text its row decrypts as the best general answer does; the best few
    // are rated.
    KeyState secondWord(const KeyState& first, const WordList& words, const Map& d, std::size_t keep)
    {
        std::uint32_t inFirst = 0;
        for (auto c : first.keyword)
            inFirst |= 1u << c;
        // The first word, then the letters of word w that it lacks.
        const auto pair = [&](std::uint32_t w, auto& out, std::size_t& len) {
            std::uint32_t used = inFirst;
            len = first.keyword.size();
            std::copy(first.keyword.begin(), first.keyword.end(), out.begin());
            for (char ch : words.keyword(w)) {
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
        for (std::uint32_t w = 0; w < words.size(); ++w) {
            std::size_t len = 0;
            const std::uint32_t used = pair(w, mixed, len);
            if (len == first.keyword.size())
                continue;
            for (int c = 0; c < 26; ++c)
                if (!(used >> c & 1u))
                    mixed[len++] = static_cast<std::uint8_t>(c);
            int agree = 0;
            for (int i = 0; i < 26; ++i)
                agree += agreement(mixed[i], i, first.position, d);
            keepBest(top, keep, Entry{agree, w});
        }
        KeyState best = first;
        for (; !top.empty(); top.pop()) {
            KeyState st = first;
            std::size_t len = 0;
            pair(top.top().second, mixed, len);
            st.keyword.assign(mixed.begin(), mixed.begin() + static_cast<long>(len));
            rate(st);
            if (st.value() > best.value())
                best = std::move(st);
        }
        return best;
    }

    // Every word of the list at every position. A cheap letter-frequency test
    // keeps the two likeliest positions of each word, quadgrams on the first
    // letters rank the best of those, and the best few are scored in full.
    std::vector<KeyState> dictionary(const WordList& words, std::size_t keep)
    {
        const auto& uni = unigramLogs();
        std::array<float, 58> uni2{};
        for (int i = 0; i < 58; ++i)
            uni2[i] = uni[i % 26];
        struct Candidate {
            float unigram;
            std::uint32_t word;
            int position;
        };
        std::vector<Candidate> candidates;
        candidates.reserve(words.size() * 2);
        for (std::uint32_t w = 0; w < words.size(); ++w) {
            const auto& pos = words.places(w);
            // A cipher letter at place i of the mixed alphabet decrypts to plain
            // letter i + p; the 26 shifts are summed side by side.
            // Four shifts at a time (vector arithmetic of the compiler).
            using Float4 = float __attribute__((vector_size(16)));
            Float4 sum[8] = {};
            for (auto c : present_) {
                const Float4 count = Float4{} + static_cast<float>(counts_[c]);
                const float* row = uni2.data() + pos[c];
                for (int k = 0; k < 8; ++k) {
                    Float4 r;
                    std::memcpy(&r, row + 4 * k, sizeof r);
                    sum[k] += count * r;
                }
            }
            float u[32];
            std::memcpy(u, sum, sizeof u);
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
            candidates.push_back({best1, w, p1});
            if (text_.size() < 150)  // a long text's best position is clear
                candidates.push_back({best2, w, p2});
        }
        // A long text's letter counts say more, so fewer need the quadgram test.
        const std::size_t shortlist = std::min(candidates.size(), text_.size() < 150 ? kDictionaryShortlist : kDictionaryShortlist / 8);
        std::nth_element(candidates.begin(), candidates.begin() + static_cast<long>(shortlist), candidates.end(),
                         [](const Candidate& a, const Candidate& b) { return a.unigram > b.unigram; });
        candidates.resize(shortlist);

        const std::size_t m = std::min<std::size_t>(text_.size(), 48);
        using Entry = std::pair<Score, std::pair<std::uint32_t, int>>;
        std::priority_queue<Entry, std::vector<Entry>, std::greater<>> top;
        const std::size_t topSize = keep * 8;
        std::vector<std::uint8_t> t(m);
        for (const Candidate& cand : candidates) {
            const auto& pos = words.places(cand.word);
            for (std::size_t i = 0; i < m; ++i) {
                const unsigned v = pos[text_[i]] + static_cast<unsigned>(cand.position);
                t[i] = static_cast<std::uint8_t>(v >= 26 ? v - 26 : v);
            }
            Score s = 0;
            for (std::size_t i = 0; i + 3 < m; ++i)
                s += guide_[((t[i] * 26u + t[i + 1]) * 26u + t[i + 2]) * 26u + t[i + 3]];
            keepBest(top, topSize, Entry{s, {cand.word, cand.position}});
        }
        std::vector<KeyState> found;
        while (!top.empty()) {
            const auto [w, p] = top.top().second;
            top.pop();
            KeyState st;
            for (char c : words.keyword(w))
                st.keyword.push_back(static_cast<std::uint8_t>(c - 'A'));
            st.position = p;
            rate(st);
            found.push_back(std::move(st));
        }
        std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.value() > b.value(); });
        if (found.size() > keep)
            found.resize(keep);
        return found;
    }

private:
    std::vector<std::uint8_t> text_;
    std::vector<std::uint8_t> plain_;
    std::array<int, 26> counts_{};
    std::vector<std::uint8_t> present_;  // letters of the text, most frequent first
    std::array<std::size_t, 26> rank_{};   // place in present_, 26 for absent letters
    std::array<std::vector<std::uint32_t>, 26> positions_;  // where each cipher letter stands
    std::vector<std::uint32_t> stamp_;     // per window: the swap that last counted it
    std::uint32_t stampNow_ = 0;
    std::vector<std::uint32_t> windows_;
    std::vector<std::int32_t> wordBest_;
    // Quadgram probabilities guide the swaps and the word-list test: they
    // climb better than next-letter probabilities, which value the answers.
    const std::uint8_t* guide_ = GermanQuadgrams();
    const std::uint8_t* next_ = GermanNextLetters();
    const WordList* words_ = nullptr;
    Score wordCost_ = 0;  // naming one word of the list
    std::mt19937 rng_;
};

// A keyword that builds this row and is a word of the list: the row's keyword
// at its position or a longer one there (the letters it adds run on in
// order), else a word at another position, as a word that starts with Z
// builds the same row as the rest of it one position on. With `pairs`, two
// words run together instead, at the row's position only.
std::optional<KeywordForm> wordsKeywordAt(const Alphabet& row, const KeywordForm& form, const WordList& words,
                                          bool pairs)
{
    for (int shift = 0; shift < (pairs ? 1 : 26); ++shift) {
        const int position = (form.position + 26 - shift) % 26;
        std::string keyword;
        for (std::size_t i = 0; i < kKeywordFormMaxLength; ++i) {
            keyword.push_back(row[(i + static_cast<std::size_t>(position)) % 26]);
            if (keyword.size() < (shift ? 2 : form.keyword.size()))
                continue;
            if ((pairs ? words.twoWords(keyword) : words.contains(keyword))
                && (shift == 0 || BuildCipherAlphabet(keyword, position) == row))
                return KeywordForm{keyword, position};
        }
    }
    return std::nullopt;
}

// A row whose keyword is a word of the list (or with `pairs`, two run
// together) is most likely the one used; so is such a row that decrypts the
// text alike: the shortest word at the row's position, else at another one
// (two words only at the row's position).
std::optional<Alphabet> listedWordRow(const Alphabet& row, const std::array<bool, 26>& plainUsed,
                                      const WordList& words, bool pairs)
{
    const auto form = RecoverKeyword(row, kKeywordFormMaxLength);
    if (!form)
        return std::nullopt;
    if (wordsKeywordAt(row, *form, words, pairs))
        return row;
    for (int shift = 0; shift < (pairs ? 1 : 26); ++shift) {
        // Rows at this position that decrypt the text alike: their letters
        // agree wherever the text has the plain letter.
        const int p = (form->position + 26 - shift) % 26;
        std::array<std::uint8_t, 26> mixed{};
        std::uint32_t fixed = 0;
        for (int i = 0; i < 26; ++i) {
            mixed[i] = static_cast<std::uint8_t>(row[(i + p) % 26] - 'A');
            if (plainUsed[(i + p) % 26])
                fixed |= 1u << i;
        }
        if (const auto match = words.matching(mixed, fixed, pairs))
            return BuildCipherAlphabet(*match, p);
    }
    return std::nullopt;
}

// Among the rows that differ from this one only at the plain letters `free`,
// the one with the shortest keyword; among equally short ones, one whose
// keyword is a word of the list.
Alphabet shortestAlikeRow(Alphabet row, const std::vector<int>& free, const WordList* words, std::mt19937& rng)
{
    // Rank: keyword length, doubled, plus one when the keyword is no word.
    const auto rank = [&](const Alphabet& r) {
        const std::size_t len = keywordLength(r);
        std::size_t value = 2 * len + 1;
        if (words && words->size() > 0 && len <= kKeywordFormMaxLength) {
            const auto form = RecoverKeyword(r, len);
            if (form && words->contains(form->keyword))
                --value;
        }
        return value;
    };
    Alphabet best = row;
    std::size_t bestRank = rank(row);
    const auto consider = [&](const Alphabet& r) {
        // The word test only matters among the shortest keywords.
        if (2 * keywordLength(r) + 1 > bestRank)
            return false;
        const std::size_t value = rank(r);
        if (value >= bestRank)
            return false;
        bestRank = value;
        best = r;
        return true;
    };
    if (free.size() <= 7) {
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
    for (int start = 0; start < 8; ++start) {
        Alphabet r = best;
        if (start > 0)
            for (int k = 0; k < 4; ++k)
                std::swap(r[free[rng() % free.size()]], r[free[rng() % free.size()]]);
        std::size_t len = keywordLength(r);
        for (bool improved = true; improved;) {
            improved = false;
            for (std::size_t i = 0; i < free.size(); ++i)
                for (std::size_t j = i + 1; j < free.size(); ++j) {
                    std::swap(r[free[i]], r[free[j]]);
                    const std::size_t l = keywordLength(r);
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

// Among the rows that decrypt the text alike (they differ only in the letters
// that the text lacks), one whose keyword is a word of the list or two run
// together, at the position of the row or of its shortest alike row; else the
// one with the shortest keyword.
Alphabet shortestKeywordRow(const Alphabet& row, const std::array<bool, 26>& plainUsed, const WordList* words,
                            std::mt19937& rng)
{
    std::vector<int> free;
    for (int k = 0; k < 26; ++k)
        if (!plainUsed[k])
            free.push_back(k);
    if (free.size() < 2)
        return row;
    const Alphabet shortest = shortestAlikeRow(row, free, words, rng);
    if (words && words->size() > 0)
        for (const bool pairs : {false, true}) {
            if (const auto r = listedWordRow(row, plainUsed, *words, pairs))
                return *r;
            if (shortest != row)
                if (const auto r = listedWordRow(shortest, plainUsed, *words, pairs))
                    return *r;
        }
    return shortest;
}

// The letters the search works on: the start of the text, and short contexts
// of the letters that occur only later, so that every letter has its say.
std::string searchLetters(std::string_view letters, std::size_t head = kMaxSearchLetters)
{
    if (letters.size() <= head)
        return std::string(letters);
    std::string searched(letters.substr(0, head));
    std::array<bool, 26> seen{};
    for (char c : searched)
        seen[c - 'A'] = true;
    constexpr std::size_t kContext = 8, kSnippets = 4;
    std::array<std::size_t, 26> taken{};
    std::size_t covered = head;  // no stretch of the text is taken twice
    for (std::size_t i = head; i < letters.size(); ++i) {
        const int c = letters[i] - 'A';
        if (seen[c] || taken[c] >= kSnippets)
            continue;
        ++taken[c];
        const std::size_t from = std::max(covered, i - kContext);
        const std::size_t to = std::min(letters.size(), i + kContext + 1);
        searched.append(letters.substr(from, to - from));
        covered = to;
    }
    return searched;
}

}  // namespace

std::optional<KeywordForm> RecoverKeyword(const Alphabet& row, std::size_t maxLength)
{
    std::optional<KeywordForm> best;
    for (int p = 0; p < 26; ++p) {
        const std::size_t len = keywordLengthAt(row, p);
        if (len > maxLength || (best && best->keyword.size() <= len))
            continue;
        std::string keyword;
        for (std::size_t i = 0; i < len; ++i)
            keyword.push_back(row[(i + p) % 26]);
        best = KeywordForm{keyword, p};
    }
    return best;
}

WordList WordList::FromWords(const std::vector<std::string>& ansiWords)
{
    WordList list;
    for (const auto& w : ansiWords)
        list.add(PrepareKeyword(w));
    std::sort(list.keywords_.begin(), list.keywords_.end());
    list.keywords_.erase(std::unique(list.keywords_.begin(), list.keywords_.end()), list.keywords_.end());
    list.places_.reserve(list.keywords_.size());
    for (const auto& kw : list.keywords_) {
        std::array<std::uint8_t, 26> pos{};
        bool used[26] = {};
        std::uint8_t n = 0;
        for (char c : kw) {
            pos[c - 'A'] = n++;
            used[c - 'A'] = true;
        }
        for (int c = 0; c < 26; ++c)
            if (!used[c])
                pos[c] = n++;
        list.places_.push_back(pos);
    }
    list.buildTrie();
    return list;
}

void WordList::buildTrie()
{
    trie_.assign(1, Node{});
    addNodes(0, 0, keywords_.size(), 0);
}

// The node for keywords_[from, to), which share their first `depth` letters:
// whether one ends there, and its children side by side at the end of trie_.
void WordList::addNodes(std::uint32_t node, std::size_t from, std::size_t to, std::size_t depth)
{
    std::size_t i = from;
    if (i < to && keywords_[i].size() == depth) {
        trie_[node].end = true;
        ++i;
    }
    std::vector<std::pair<std::size_t, std::size_t>> groups;  // by next letter
    while (i < to) {
        std::size_t j = i + 1;
        while (j < to && keywords_[j][depth] == keywords_[i][depth])
            ++j;
        groups.emplace_back(i, j);
        i = j;
    }
    const auto first = static_cast<std::uint32_t>(trie_.size());
    trie_[node].firstChild = first;
    trie_[node].children = static_cast<std::uint8_t>(groups.size());
    for (const auto& group : groups) {
        Node child;
        child.letter = static_cast<std::uint8_t>(keywords_[group.first][depth] - 'A');
        trie_.push_back(child);
    }
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const std::uint32_t child = first + static_cast<std::uint32_t>(g);
        addNodes(child, groups[g].first, groups[g].second, depth + 1);
        trie_[node].below |= trie_[child].below | (1u << trie_[child].letter);
    }
}

std::uint32_t WordList::listedStarts(const std::uint8_t* keyword, std::size_t length) const
{
    std::uint32_t starts = 0;
    if (trie_.empty())
        return starts;
    std::uint32_t node = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const Node& n = trie_[node];
        std::uint32_t next = 0;
        for (std::uint32_t c = n.firstChild; c < n.firstChild + n.children; ++c)
            if (trie_[c].letter == keyword[i]) {
                next = c;
                break;
            }
        if (!next)
            break;
        node = next;
        if (trie_[node].end && i + 1 >= 2)
            starts |= 1u << (i + 1);
    }
    return starts;
}

bool WordList::twoWords(std::string_view prepared) const
{
    std::vector<std::uint8_t> k;
    for (char c : prepared)
        k.push_back(static_cast<std::uint8_t>(c - 'A'));
    return twoWords(k.data(), k.size());
}

bool WordList::twoWords(const std::uint8_t* keyword, std::size_t length) const
{
    const std::uint32_t starts = listedStarts(keyword, length);
    std::uint32_t dropped = 0;
    for (std::size_t i = 0; i + 1 < length; ++i) {
        dropped |= 1u << keyword[i];
        if ((starts >> (i + 1) & 1u) && listedWithout(keyword + i + 1, length - i - 1, dropped))
            return true;
    }
    return false;
}

struct WordList::Match {
    std::array<std::uint8_t, 26> mixed{};
    std::uint32_t fixed = 0;
    std::array<int, 26> fixedAt{};  // index of a letter where that index is fixed, else -1
    std::string keyword;            // letters 'A' to 'Z', the one being built
    std::optional<std::string> one, two;
    bool pairs = false;  // two words run together, else single words
    int budget = 200000;

    // Letter c may stand at index i.
    bool allowed(std::uint8_t c, std::size_t i) const
    {
        return (fixed >> i & 1u) ? mixed[i] == c : fixedAt[c] < 0;
    }
    // The other letters in order after the keyword agree at the fixed indices.
    bool tailAgrees() const
    {
        bool used[26] = {};
        for (char c : keyword)
            used[c - 'A'] = true;
        std::size_t i = keyword.size();
        for (std::uint8_t c = 0; c < 26; ++c)
            if (!used[c]) {
                if ((fixed >> i & 1u) && mixed[i] != c)
                    return false;
                ++i;
            }
        return true;
    }
};

std::optional<std::string> WordList::matching(const std::array<std::uint8_t, 26>& mixed, std::uint32_t fixed,
                                              bool pairs) const
{
    if (trie_.empty())
        return std::nullopt;
    Match m;
    m.mixed = mixed;
    m.fixed = fixed;
    m.pairs = pairs;
    m.fixedAt.fill(-1);
    for (int i = 0; i < 26; ++i)
        if (fixed >> i & 1u)
            m.fixedAt[mixed[i]] = i;
    matchFirst(m, 0);
    return pairs ? m.two : m.one;
}

void WordList::matchFirst(Match& m, std::uint32_t node) const
{
    const Node& n = trie_[node];
    const std::size_t i = m.keyword.size();
    if (i >= kKeywordFormMaxLength)
        return;
    for (std::uint32_t c = n.firstChild; c < n.firstChild + n.children && --m.budget > 0; ++c) {
        const std::uint8_t letter = trie_[c].letter;
        if (!m.allowed(letter, i))
            continue;
        m.keyword.push_back(static_cast<char>('A' + letter));
        if (!m.pairs && trie_[c].end && m.keyword.size() >= 2 && m.tailAgrees()
            && (!m.one || m.one->size() > m.keyword.size()))
            m.one = m.keyword;
        if (m.pairs && trie_[c].end) {
            std::uint32_t dropped = 0;
            for (char k : m.keyword)
                dropped |= 1u << (k - 'A');
            matchSecond(m, 0, dropped, false);
        }
        matchFirst(m, c);
        m.keyword.pop_back();
    }
}

// The second word: its letters that the first has are left out.
void WordList::matchSecond(Match& m, std::uint32_t node, std::uint32_t dropped, bool consumed) const
{
    const Node& n = trie_[node];
    const std::size_t i = m.keyword.size();
    for (std::uint32_t c = n.firstChild; c < n.firstChild + n.children && --m.budget > 0; ++c) {
        const std::uint8_t letter = trie_[c].letter;
        const bool skip = dropped >> letter & 1u;
        if (!skip && (i >= kKeywordFormMaxLength || !m.allowed(letter, i)))
            continue;
        if (!skip)
            m.keyword.push_back(static_cast<char>('A' + letter));
        if (trie_[c].end && (consumed || !skip) && m.tailAgrees() && (!m.two || m.two->size() > m.keyword.size()))
            m.two = m.keyword;
        matchSecond(m, c, skip ? dropped & ~(1u << letter) : dropped, consumed || !skip);
        if (!skip)
            m.keyword.pop_back();
    }
}

bool WordList::listedWithout(const std::uint8_t* letters, std::size_t length, std::uint32_t dropped) const
{
    // Long first words leave many letters to skip, and the words made of
    // those alone are many: the walk is cut short after this many steps.
    int budget = 4000;
    std::uint32_t needed = 0;
    for (std::size_t i = 0; i < length; ++i)
        needed |= 1u << letters[i];
    return !trie_.empty() && length > 0 && listedWithoutFrom(0, letters, length, needed, dropped, budget);
}

bool WordList::listedWithoutFrom(std::uint32_t node, const std::uint8_t* letters, std::size_t length,
                                 std::uint32_t needed, std::uint32_t dropped, int& budget) const
{
    const Node& n = trie_[node];
    if (length == 0 && n.end)
        return true;
    // Every letter still to come must occur below.
    if ((needed & ~n.below) || --budget < 0)
        return false;
    for (std::uint32_t c = n.firstChild; c < n.firstChild + n.children; ++c) {
        const std::uint8_t letter = trie_[c].letter;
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

WordList WordList::Load(const std::string& path)
{
    std::ifstream file(path);
    std::vector<std::string> words;
    for (std::string line; std::getline(file, line);)
        words.push_back(Utf8ToAnsi(line));
    return FromWords(words);
}

bool WordList::contains(std::string_view prepared) const
{
    return std::binary_search(keywords_.begin(), keywords_.end(), prepared,
                              [](std::string_view a, std::string_view b) { return a < b; });
}

void WordList::add(const std::string& prepared)
{
    if (prepared.size() >= 2 && prepared.size() <= kKeywordFormMaxLength)
        keywords_.push_back(prepared);
}

double AnswerValue(std::string_view ciphertext, const Alphabet& row, const std::optional<KeywordForm>& keyword,
                   const BreakOptions& options)
{
    const std::string letters = CipherLettersOf(ciphertext);
    if (letters.empty())
        return 0;
    Search search(searchLetters(letters), options.seed, options.words);
    if (keyword) {
        Search::KeyState st;
        for (char c : keyword->keyword)
            st.keyword.push_back(static_cast<std::uint8_t>(c - 'A'));
        st.position = keyword->position;
        search.rate(st);
        return static_cast<double>(st.value()) * kModelStep;
    }
    const Search::Rating r = search.rating(mapOfRow(row));
    return static_cast<double>(r.total() - search.generalCost()) * kModelStep;
}

BreakResult BreakCipher(std::string_view ciphertext, const BreakOptions& given)
{
    BreakResult result;
    const std::string letters = CipherLettersOf(ciphertext);
    result.cipherLetters = letters.size();
    if (letters.empty()) {
        result.keyword = KeywordForm{};
        return result;
    }
    BreakOptions options = given;
    if (!options.words && options.wordList)
        options.words = &options.wordList();
    const std::string searched = searchLetters(letters);
    Search search(searched, options.seed, options.words);
    const std::size_t n = search.size();

    // General alphabets: fewer rounds suffice for longer texts.
    Score generalGuide = 0;
    std::vector<std::pair<Score, Map>> optima;
    Map general = search.general(generalGuide, n < 150 ? 200 : n < 300 ? 20 : 10, n < 150 ? 12 : 2, optima);

    // Keyword alphabets: near the best general answers, and from the word list.
    std::sort(optima.begin(), optima.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    if (optima.size() > (n < 150 ? 8u : 2u))
        optima.resize(n < 150 ? 8 : 2);
    // The best general answers, read for words too.
    Search::Rating generalRating = search.rating(general);
    std::vector<std::pair<Search::Rating, Map>> polishedOptima{{generalRating, general}};
    for (auto& [s, d] : optima) {
        Map polished = d;
        const Search::Rating r = search.polish(polished);
        if (std::none_of(polishedOptima.begin(), polishedOptima.end(), [&](const auto& p) { return p.second == polished; }))
            polishedOptima.emplace_back(r, polished);
        if (r.total() > generalRating.total()) {
            generalRating = r;
            general = polished;
        }
    }
    // Short texts: more general answers on the full valuation, as far as time
    // allows. The shortest start from several of the best answers, as the
    // letter score that ranked them is a poor guide there.
    if (n < kKickBelow) {
        std::stable_sort(polishedOptima.begin(), polishedOptima.end(),
                         [](const auto& a, const auto& b) { return a.first.total() > b.first.total(); });
        const std::size_t starts = n < kKickStartsBelow ? kKickStarts : 1;
        if (polishedOptima.size() > starts)
            polishedOptima.resize(starts);
        for (auto& [r, d] : polishedOptima) {
            const Search::Rating kicked = search.kickGeneral(d, r, static_cast<int>(kKickLetters / n), kKickPatience);
            if (kicked.total() > generalRating.total()) {
                generalRating = kicked;
                general = d;
            }
        }
    }
    Score generalScore = generalRating.letters;
    Search::KeyState bestKey = search.project(rowOfMap(general));
    std::vector<Alphabet> climbed{keywordRow(bestKey.keyword, bestKey.position)};
    search.climbKeyword(bestKey);
    for (const auto& [s, d] : optima) {
        Search::KeyState st = search.project(rowOfMap(d));
        const Alphabet start = keywordRow(st.keyword, st.position);
        if (std::find(climbed.begin(), climbed.end(), start) != climbed.end())
            continue;  // the same climb again
        climbed.push_back(start);
        search.climbKeyword(st);
        if (st.value() > bestKey.value())
            bestKey = std::move(st);
    }
    // Each answer is worth its score less the cost of naming its alphabet:
    // a keyword row has far fewer free choices to fit a short text by chance.
    Score generalValue = generalRating.total() - search.generalCost();
    std::mt19937 rng(options.seed);
    // The row to show: among the rows that decrypt the text alike, one whose
    // keyword is a listed word, else the one with the shortest keyword.
    std::array<bool, 26> cipherPresent{};
    for (char c : letters)
        cipherPresent[c - 'A'] = true;
    const auto finalRow = [&](const Alphabet& row) {
        // Plain letter k occurs in the text when its cipher letter does.
        std::array<bool, 26> plainUsed{};
        for (int k = 0; k < 26; ++k)
            plainUsed[k] = cipherPresent[row[k] - 'A'];
        return shortestKeywordRow(row, plainUsed, options.words, rng);
    };
    // A long text that reads like German under a short keyword needs no word
    // list, nor one that a general alphabet explains far better than any
    // keyword found (a listed word saves less than the margin).
    const bool settled = (n >= 150 && bestKey.value() >= generalValue
                         && static_cast<double>(bestKey.score) >= NextLetterLevel(0.55) * static_cast<double>(n - 3)
                         && keywordLength(finalRow(keywordRow(bestKey.keyword, bestKey.position))) <= kSettledKeywordLength)
                        || (n >= 150 && generalValue - bestKey.value() > kSettledGeneralMargin
                            && static_cast<double>(generalScore) >= NextLetterLevel(0.55) * static_cast<double>(n - 3));
    if (options.words && options.words->size() > 0 && !settled) {
        // The first few hundred letters are enough to try words on; the
        // keywords found are then rated on all the searched letters.
        Search probe(std::string_view(searched).substr(0, kProbeLetters), options.seed, options.words);
        for (auto& st : probe.dictionary(*options.words, n < 150 ? 16 : 2)) {
            probe.climbKeyword(st);
            st = probe.extend(st);
            search.rate(st);
            if (st.value() > bestKey.value())
                bestKey = std::move(st);
        }
        // A short text whose best keyword is still no word of the list nor
        // two: perhaps two words whose first alone decrypts too little.
        if (n < 150 && bestKey.cost == search.letterCost(bestKey.keyword)) {
            Search::KeyState pair;
            pair.score = std::numeric_limits<Score>::min() / 4;
            for (auto& first : probe.agreeing(*options.words, general, kFirstWords)) {
                Search::KeyState st = probe.secondWord(first, *options.words, general, kSecondWords);
                search.rate(st);
                if (st.value() > pair.value())
                    pair = std::move(st);
            }
            if (!pair.keyword.empty()) {
                search.climbKeyword(pair);
                if (pair.value() > bestKey.value())
                    bestKey = std::move(pair);
            }
        }
    }
    search.climbRowSwaps(bestKey);
    // Short texts: random changes to the best keyword, as far as time allows.
    if (n < kKeywordKickBelow)
        search.kickKeyword(bestKey, static_cast<int>(kKeywordKickLetters / n), kKickPatience);
    std::size_t judged = n;  // letters the answers are valued on
    if (letters.size() > searched.size()) {
        Search wide(searchLetters(letters, kCheckLetters), options.seed, options.words);
        wide.rate(bestKey);
        wide.climbKeyword(bestKey);
        generalRating = wide.polish(general);
        generalScore = generalRating.letters;
        generalValue = generalRating.total() - wide.generalCost();
        judged = wide.size();
    }
    const bool keywordWins = bestKey.value() >= generalValue;
    Alphabet row = keywordWins ? keywordRow(bestKey.keyword, bestKey.position) : rowOfMap(general);
    result.row = finalRow(row);
    const Score chosen = keywordWins ? bestKey.score : generalScore;
    result.keyword = RecoverKeyword(result.row, kKeywordFormMaxLength);
    // Shown as the words it was most likely made of (a single word before
    // two, as it costs less to name), when they build the same row.
    if (result.keyword && options.words && options.words->size() > 0)
        for (const bool pairs : {false, true})
            if (auto named = wordsKeywordAt(result.row, *result.keyword, *options.words, pairs)) {
                result.keyword = std::move(*named);
                break;
            }
    result.letters = InverseSubstituteLetters(letters, result.row);

    // Short texts fit wrong rows by chance: below 150 letters trust only a
    // keyword row whose keyword is a word of the list (from 40 letters on), and
    // never a row that reads far less like German than prose does.
    const double perLetter = judged > 3 ? static_cast<double>(chosen) / static_cast<double>(judged - 3) : 0.0;
    const bool wordKeyword = result.keyword && options.words && options.words->contains(result.keyword->keyword);
    const bool readsGerman = perLetter >= NextLetterLevel(1.5);
    result.confident = readsGerman && (n >= 150 || (keywordWins && wordKeyword && n >= 40));
    result.farFromGerman = !readsGerman && n >= 150;
    if (result.keyword)
        result.name = result.keyword->keyword.empty()        ? RowName::Shift
                      : wordKeyword                           ? RowName::ListedWord
                      : options.words && options.words->twoWords(result.keyword->keyword) ? RowName::TwoWords
                                                              : RowName::Letters;
    return result;
}

KeywordForm KeywordFields(const Alphabet& row)
{
    if (auto form = RecoverKeyword(row, kKeywordFormMaxLength))
        return *form;
    return {std::string(row.begin(), row.end()), 0};
}

KeywordForm KeywordFields(const BreakResult& result)
{
    return result.keyword ? *result.keyword : KeywordFields(result.row);
}

}  // namespace valtrin
