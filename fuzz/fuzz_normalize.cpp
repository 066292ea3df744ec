// SPDX-License-Identifier: GPL-3.0-or-later
// Normalising and grouping: only capitals in groups of five come out, doing
// it again changes nothing, and text that comes in pieces is grouped as if
// it came whole.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Check.h"
#include "cipher/Normalize.h"

using namespace valtrin;

namespace {

// Capitals in groups of five, one space after each full group.
bool grouped(std::string_view text)
{
    std::size_t inGroup = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ' ') {
            if (inGroup != 5)
                return false;
            inGroup = 0;
        } else if (text[i] >= 'A' && text[i] <= 'Z' && inGroup < 5) {
            ++inGroup;
        } else {
            return false;
        }
    }
    return inGroup < 5;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string plain = NormalizePlaintext(text);
    const std::string cipher = NormalizeCiphertext(text);
    VALTRIN_REQUIRE(grouped(plain));
    VALTRIN_REQUIRE(grouped(cipher));
    VALTRIN_REQUIRE(NormalizePlaintext(plain) == plain);
    VALTRIN_REQUIRE(NormalizeCiphertext(plain) == plain);
    VALTRIN_REQUIRE(NormalizeCiphertext(cipher) == cipher);
    VALTRIN_REQUIRE(CipherLettersOf(cipher) == CipherLettersOf(text));
    const std::string letters = PlainLettersOf(text);
    VALTRIN_REQUIRE(GroupOfFive(letters) == plain);
    // The same letters grouped as they come, in pieces of every third size.
    FiveGroups groups;
    std::string pieces;
    const std::size_t step = 1 + size % 3;
    for (std::size_t at = 0; at < letters.size(); at += step)
        groups.append(std::string_view(letters).substr(at, step), pieces);
    VALTRIN_REQUIRE(pieces == plain);
    return 0;
}
