// SPDX-License-Identifier: GPL-3.0-or-later
// Breaking by hand: whatever letters are assigned in whatever order, the
// guess stays a permutation, takes the last assignment, and decrypts a text
// letter for letter with all else kept.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Check.h"
#include "analysis/HandBreaking.h"

using namespace valtrin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Pairs of bytes assign letters; what follows a 0xFF byte is a text.
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t end = std::min(input.find('\xFF'), input.size());
    HandMapping mapping;
    for (std::size_t i = 0; i + 1 < end; i += 2) {
        const char cipher = static_cast<char>('A' + data[i] % 26), plain = static_cast<char>('A' + data[i + 1] % 26);
        mapping.assign(cipher, plain);
        VALTRIN_REQUIRE(mapping.plainOf(cipher) == plain);
        VALTRIN_REQUIRE(mapping.setByHand(cipher));
        Alphabet row = mapping.row();
        for (int k = 0; k < 26; ++k)
            VALTRIN_REQUIRE(mapping.plainOf(row[k]) == 'A' + k);
        std::sort(row.begin(), row.end());
        for (int k = 0; k < 26; ++k)
            VALTRIN_REQUIRE(row[k] == 'A' + k);
    }
    VALTRIN_REQUIRE(HandMapping::FromRow(mapping.row()).row() == mapping.row());
    const std::string_view text = input.substr(std::min(end + 1, input.size()));
    const std::string plain = mapping.decrypt(text);
    VALTRIN_REQUIRE(plain.size() == text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
        VALTRIN_REQUIRE(text[i] >= 'A' && text[i] <= 'Z' ? plain[i] == mapping.plainOf(text[i]) : plain[i] == text[i]);
    const NGramCounts pairs = CountNGrams(text, 2, 10);
    std::int64_t listed = 0;
    for (const auto& [gram, count] : pairs.top) {
        VALTRIN_REQUIRE(gram.size() == 2 && count > 0);
        listed += count;
    }
    VALTRIN_REQUIRE(listed <= pairs.total);
    return 0;
}
