#include "LanguageModel.h"

// The model file is linked in as it is.
__asm__(".section .rodata\n"
        ".balign 64\n"
        ".globl valtrin_german_quadgrams\n"
        ".hidden valtrin_german_quadgrams\n"
        "valtrin_german_quadgrams:\n"
        ".incbin \"" VALTRIN_MODEL_FILE "\"\n"
        ".previous\n");
extern "C" const std::uint8_t valtrin_german_quadgrams[];

namespace valtrin {

const std::uint8_t* GermanQuadgrams() { return valtrin_german_quadgrams; }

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
