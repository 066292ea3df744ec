// SPDX-License-Identifier: GPL-3.0-or-later
// The word list's index, as another program or a damaged disk may leave it
// in the cache: whatever the loader takes is exactly the list its keywords
// build, with words' keys in rising order, and the lookups and the breaker
// (on a text in groups and on a word-divided one) then run clean on it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "Check.h"
#include "analysis/Breaker.h"
#include "analysis/WordList.h"
#include "cipher/KeywordRow.h"
#include "cipher/Normalize.h"
#include "cipher/Substitution.h"

using namespace valtrin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The stamp is put in and the source's size and time taken from the
    // input, so that the search reaches the checks after them.
    std::string bytes(reinterpret_cast<const char*>(data), size);
    std::uint64_t sourceSize = 0;
    std::int64_t sourceTime = 0;
    if (bytes.size() >= WordList::kIndexTimeAt + 8) {
        const std::uint64_t stamp = WordList::IndexStamp();
        std::memcpy(bytes.data() + WordList::kIndexStampAt, &stamp, 8);
        std::memcpy(&sourceSize, bytes.data() + WordList::kIndexSizeAt, 8);
        std::memcpy(&sourceTime, bytes.data() + WordList::kIndexTimeAt, 8);
    }
    const auto list = WordList::ReadIndex(bytes, sourceSize, sourceTime);
    if (!list)
        return 0;
    std::vector<std::string> keywords;
    for (std::size_t w = 0; w < list->size(); ++w) {
        const std::string keyword(list->keyword(w));
        VALTRIN_REQUIRE(keyword.size() >= 2 && keyword.size() <= kKeywordFormMaxLength);
        VALTRIN_REQUIRE(std::set<char>(keyword.begin(), keyword.end()).size() == keyword.size());
        VALTRIN_REQUIRE(list->places(w) == WordList::PlacesOf(keyword));
        VALTRIN_REQUIRE(list->contains(keyword));
        keywords.push_back(keyword);
    }
    VALTRIN_REQUIRE(WordList::FromWords(keywords).sameKeywords(*list));
    const auto keys = list->wordKeys();
    VALTRIN_REQUIRE(std::adjacent_find(keys.begin(), keys.end(), std::greater_equal<>()) == keys.end());
    std::array<std::uint8_t, 26> mixed{};
    for (int k = 0; k < 26; ++k)
        mixed[k] = static_cast<std::uint8_t>(k);
    for (bool pairs : {false, true})
        for (std::uint32_t fixed : {0x3FFu, 0x3FFFFFFu, 0x2A5u})
            if (const auto found = list->matching(mixed, fixed, pairs, BreakParameters().matchingSteps))
                VALTRIN_REQUIRE(!found->empty());
    for (const std::string& keyword : keywords) {
        const auto letters = CapitalCodes(keyword);
        list->listedStarts(letters.data(), letters.size());
        list->listedWithout(letters.data(), letters.size(), 1u, BreakParameters().secondWordSteps);
        list->twoWords(keyword + keyword, BreakParameters().secondWordSteps);
        list->hasWord(letters.data(), letters.size());
    }
    // The breaker on a text under the list's first keyword, once for each
    // list (many inputs differ only where the loader does not look).
    static std::set<std::size_t> broken;
    if (keywords.empty() || !broken.insert(std::hash<std::string>{}(std::string(list->keyword(0)) + "|"
                                                                     + std::to_string(list->size())))
                                .second)
        return 0;
    const std::string cipher = EncryptText(
        NormalizePlaintext("Am Abend kamen die Fischer mit ihren Booten in den kleinen Hafen"),
        KeywordRow(keywords.front(), 3));
    BreakOptions options;
    options.words = &*list;
    // The list's part of the breaker, with the searches cut short: at full
    // length one break under the fuzzer's instrumentation outlasts its
    // timeout. On one thread: under the instrumentation's comparison hooks
    // threads side by side ran a break seven times as long (the answer is the
    // same on any number of threads, which the tests check).
    for (const auto& [name, value] : {std::pair{"generalRoundsShort", 4.0}, {"generalMinRounds", 0.0}, {"kickLetters", 0.0},
                                      {"keywordKickLetters", 0.0}, {"threads", 1.0}})
        VALTRIN_REQUIRE(SetBreakParameter(options.parameters, name, value));
    const BreakResult result = BreakCipher(cipher, options);
    VALTRIN_REQUIRE(result.letters.size() == CipherLettersOf(cipher).size());
    // Word-divided, where the words are looked up in the list.
    std::string divided = "AM ABEND KAMEN DIE FISCHER MIT IHREN BOOTEN IN DEN HAFEN";
    const Alphabet row = KeywordRow(keywords.front(), 3);
    for (char& c : divided)
        if (c >= 'A' && c <= 'Z')
            c = row[c - 'A'];
    VALTRIN_REQUIRE(BreakCipher(divided, options).wordDivided);
    return 0;
}
