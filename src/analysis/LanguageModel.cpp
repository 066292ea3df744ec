#include "LanguageModel.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "WordTrie.h"

// The model files are linked in as they are.
__asm__(".section .rodata\n"
        ".balign 64\n"
        ".globl valtrin_german_quadgrams\n"
        ".hidden valtrin_german_quadgrams\n"
        "valtrin_german_quadgrams:\n"
        ".incbin \"" VALTRIN_MODEL_FILE "\"\n"
        ".globl valtrin_german_words\n"
        ".hidden valtrin_german_words\n"
        "valtrin_german_words:\n"
        ".incbin \"" VALTRIN_WORDS_FILE "\"\n"
        ".globl valtrin_german_words_end\n"
        ".hidden valtrin_german_words_end\n"
        "valtrin_german_words_end:\n"
        ".previous\n");
extern "C" const std::uint8_t valtrin_german_quadgrams[];
extern "C" const std::uint8_t valtrin_german_words[];
extern "C" const std::uint8_t valtrin_german_words_end[];

namespace valtrin {

const double kGermanMeanUnits = VALTRIN_QUADGRAM_MEAN;
const double kGermanNextMeanUnits = VALTRIN_NEXT_LETTER_MEAN;

namespace {

// Word ends at the start of a text are looked for up to this length.
constexpr std::size_t kLongestWordEnd = 24;

using Words = std::vector<std::pair<std::string, int>>;  // letters and cost, sorted by letters

// The embedded front-coded word list.
Words ReadWords()
{
    Words words;
    std::string word;
    for (const std::uint8_t* p = valtrin_german_words; p + 2 <= valtrin_german_words_end;) {
        const std::size_t shared = p[0], added = p[1];
        if (shared > word.size() || p + 3 + added > valtrin_german_words_end)
            break;
        word.resize(shared);
        word.append(reinterpret_cast<const char*>(p + 2), added);
        if (!word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
            words.emplace_back(word, p[2 + added]);
        p += 3 + added;
    }
    return words;
}

// What the word model knows at a node of its trie.
struct Costs {
    std::int32_t cost = -1;     // the word's cost when a word ends here
    std::int32_t partCost = 0;  // cost of all words through this node together
    bool operator==(const Costs&) const = default;
};
using CostTrie = WordTrie<Costs>;

CostTrie costTrie(const Words& words)
{
    CostTrie trie(
        words.size(), [&](std::size_t i) -> std::string_view { return words[i].first; },
        [&](CostTrie::Node& node, std::size_t i) { node.facts.cost = words[i].second; });
    // Probability of all words through a node, children first.
    std::vector<double> p(trie.nodes.size());
    for (std::size_t k = trie.nodes.size(); k-- > 0;) {
        auto& node = trie.nodes[k];
        if (node.facts.cost >= 0)
            p[k] += std::exp(-node.facts.cost * kModelStep);
        const int count = __builtin_popcount(node.children);
        for (int c = 0; c < count; ++c)
            p[k] += p[node.first + c];
        node.facts.partCost = p[k] > 0 ? static_cast<std::int32_t>(std::lround(-std::log(p[k]) / kModelStep)) : 0;
    }
    return trie;
}

struct WordTries {
    CostTrie forward;   // the words
    CostTrie backward;  // the words spelt backwards, for word ends
    WordTries() : WordTries(ReadWords()) {}
    explicit WordTries(Words words) : forward(costTrie(words)), backward(costTrie(reversed(std::move(words)))) {}
    static Words reversed(Words words)
    {
        for (auto& w : words)
            std::reverse(w.first.begin(), w.first.end());
        std::sort(words.begin(), words.end());
        return words;
    }
};

const WordTries& Tries()
{
    static const WordTries tries;
    return tries;
}

}  // namespace

// The popcount instruction where the processor has it (this is the breaker's
// innermost loop); a portable version elsewhere.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
__attribute__((target_clones("popcnt", "default")))
#endif
std::int32_t WordScore(const std::uint8_t* letters, std::size_t n, std::int32_t unknownCost,
                       std::vector<std::int32_t>& best)
{
    const CostTrie& words = Tries().forward;
    const CostTrie& ends = Tries().backward;
    constexpr std::int32_t kNone = -(1 << 30);
    best.assign(n + 1, kNone);
    best[0] = 0;
    if (n == 0)
        return 0;
    // A text usually starts inside a word: its first letters may be the end of one.
    for (std::size_t i = 1; i < std::min<std::size_t>(n, kLongestWordEnd); ++i) {
        std::uint32_t node = 0;
        std::size_t j = i;
        while (j > 0 && (node = ends.child(node, letters[j - 1])) != 0)
            --j;
        if (j == 0)
            best[i] = -ends.nodes[node].facts.partCost;
    }
    for (std::size_t i = 0; i < n; ++i) {
        const std::int32_t here = best[i];
        best[i + 1] = std::max(best[i + 1], here - unknownCost);
        std::uint32_t node = 0;
        for (std::size_t j = i; j < n; ++j) {
            node = words.child(node, letters[j]);
            if (node == 0)
                break;
            if (words.nodes[node].facts.cost >= 0)
                best[j + 1] = std::max(best[j + 1], here - words.nodes[node].facts.cost);
            if (j + 1 == n)  // and it may end inside a word
                best[n] = std::max(best[n], here - words.nodes[node].facts.partCost);
        }
    }
    return best[n];
}

const std::uint8_t* GermanQuadgrams() { return valtrin_german_quadgrams; }

const std::uint8_t* GermanNextLetters()
{
    static const std::vector<std::uint8_t> table = [] {
        std::vector<std::uint8_t> t(kQuadgrams);
        DeriveNextLetters(valtrin_german_quadgrams, t.data());
        return t;
    }();
    return table.data();
}

std::int64_t QuadgramScore(std::string_view letters)
{
    const std::uint8_t* q = GermanQuadgrams();
    std::int64_t score = 0;
    for (std::size_t i = 0; i + 3 < letters.size(); ++i)
        score += q[(((letters[i] - 'A') * 26 + (letters[i + 1] - 'A')) * 26 + (letters[i + 2] - 'A')) * 26
                   + (letters[i + 3] - 'A')];
    return score;
}

}  // namespace valtrin
