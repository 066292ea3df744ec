// SPDX-License-Identifier: GPL-3.0-or-later
// A word-divided ciphertext as pasted: its layout is told, its words are the
// runs of letters in order (with the letters the cipher kept), and the
// reading of those words against the lexicon stays within its bounds, with
// and without an installed list.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Check.h"
#include "analysis/WordList.h"
#include "analysis/breaker/Sample.h"
#include "analysis/breaker/WordReading.h"
#include "cipher/Layout.h"
#include "cipher/Normalize.h"

using namespace valtrin;
using namespace valtrin::breaker;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Layout layout = DetectLayout(text);
    const std::string letters = CipherLettersOf(text);
    std::size_t total = 0;
    for (const std::uint32_t run : LetterRuns(text)) {
        VALTRIN_REQUIRE(run > 0);
        total += run;
    }
    VALTRIN_REQUIRE(total == letters.size());
    VALTRIN_REQUIRE(WordsOf(text, Layout::Groups).empty());
    VALTRIN_REQUIRE(WordsOf(text, std::nullopt).empty() == (layout == Layout::Groups || letters.empty()));
    const auto words = WordsOf(text, Layout::Words);
    std::size_t next = 0;
    for (const WordSpan& w : words) {
        VALTRIN_REQUIRE(w.length > 0 && w.start >= next && w.start + w.length <= letters.size());
        next = w.start + w.length;
        // The letters the cipher kept stand in order within the word.
        VALTRIN_REQUIRE(w.kept <= WordSpan::kKeptMost);
        for (std::size_t k = 0; k < w.kept; ++k)
            VALTRIN_REQUIRE(w.keptBefore[k] <= w.length && (k == 0 || w.keptBefore[k - 1] <= w.keptBefore[k])
                            && w.keptLetters[k][0] < 26 && w.keptLetters[k][1] <= 26);
    }
    for (std::size_t head : {std::size_t{0}, letters.size() / 2, letters.size()})
        for (const WordSpan& w : WordsWithin(words, head))
            VALTRIN_REQUIRE(w.start + w.length <= head);
    const WordReading reading = ReadWords(letters, words, nullptr, BreakParameters{});
    VALTRIN_REQUIRE(reading.known >= 0 && reading.known <= 1);
    VALTRIN_REQUIRE(!words.empty() || !reading.everyLetterKnown || letters.empty());
    // Every other word of the text as an installed list, too short to be
    // a vocabulary: it only adds other readings (its words never count as
    // known), so a letter pinned with it is pinned without it; taken as a
    // vocabulary it only lets a letter met once in a rare word be pinned.
    std::vector<std::string> listed;
    for (std::size_t k = 0; k < words.size(); k += 2)
        listed.push_back(letters.substr(words[k].start, words[k].length));
    const WordList list = WordList::FromWords(listed);
    const WordReading wider = ReadWords(letters, words, &list, BreakParameters{});
    VALTRIN_REQUIRE(wider.known == reading.known && wider.everyLetterKnown == reading.everyLetterKnown);
    VALTRIN_REQUIRE(!wider.lettersPinned || reading.lettersPinned);
    BreakParameters whole;
    whole.vocabularyWords = 0;
    VALTRIN_REQUIRE(!wider.lettersPinned || ReadWords(letters, words, &list, whole).lettersPinned);
    return 0;
}
