// SPDX-License-Identifier: GPL-3.0-or-later
// Keyword and position as typed, and the text: the cipher alphabet of the
// prepared keyword is always a permutation, decryption undoes encryption, and a position is either a
// number within 32 bits or refused with a message.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Check.h"
#include "cipher/Keyword.h"
#include "cipher/KeywordRow.h"
#include "cipher/Normalize.h"
#include "cipher/Substitution.h"

using namespace valtrin;

namespace {

bool permutation(const Alphabet& row)
{
    Alphabet sorted = row;
    std::sort(sorted.begin(), sorted.end());
    for (int k = 0; k < 26; ++k)
        if (sorted[k] != 'A' + k)
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // keyword NUL position NUL text
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t first = std::min(input.find('\0'), input.size());
    const std::string_view keyword = input.substr(0, first);
    const std::string_view rest = input.substr(std::min(first + 1, input.size()));
    const std::size_t second = std::min(rest.find('\0'), rest.size());
    const std::string_view positionText = rest.substr(0, second);
    const std::string_view text = rest.substr(std::min(second + 1, rest.size()));

    std::int32_t position = 0;
    try {
        position = StrToInt(positionText);
    } catch (const ConvertError& e) {
        VALTRIN_REQUIRE(std::string_view(e.what()).find("ist kein g\xFCltiger Integerwert") != std::string_view::npos);
    }
    VALTRIN_REQUIRE(NormalizePosition(position) >= 0 && NormalizePosition(position) < 26);
    // The commands prepare the keyword before they build the row from it;
    // the row of a keyword as typed may repeat a letter or hold another
    // character (each column stands as the keyword gives it), and is only
    // built here to see that it is built safely.
    BuildCipherAlphabet(keyword, position);
    const std::string prepared = PrepareKeyword(keyword);
    Alphabet mixed{};
    const Alphabet row = BuildCipherAlphabet(prepared, position, &mixed);
    VALTRIN_REQUIRE(permutation(row));
    VALTRIN_REQUIRE(permutation(mixed));
    VALTRIN_REQUIRE(KeywordRow(prepared, NormalizePosition(position)) == row);
    const std::string plain = NormalizePlaintext(text);
    const std::string cipher = EncryptText(plain, row);
    VALTRIN_REQUIRE(cipher.size() == plain.size());
    VALTRIN_REQUIRE(DecryptText(cipher, row) == plain);
    VALTRIN_REQUIRE(InverseSubstituteLetters(SubstituteLetters(PlainLettersOf(text), row), row) == PlainLettersOf(text));
    // Laid out: only the letters change, each case kept.
    const std::string laidOut = DecryptLaidOut(text, row);
    VALTRIN_REQUIRE(laidOut.size() == text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        VALTRIN_REQUIRE(letter ? ((laidOut[i] >= 'A' && laidOut[i] <= 'Z') == (c >= 'A' && c <= 'Z')) : laidOut[i] == c);
    }
    return 0;
}
