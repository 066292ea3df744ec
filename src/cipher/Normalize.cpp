#include "Normalize.h"

namespace valtrin {

namespace {

constexpr std::string_view kDigitWords[10] = {"NULL", "EINS", "ZWEI", "DREI",   "VIER",
                                              "FUENF", "SECHS", "SIEBEN", "ACHT", "NEUN"};

}  // namespace

std::string GroupOfFive(std::string_view chars)
{
    std::string out;
    out.reserve(chars.size() + chars.size() / 5);
    std::size_t i = 0;
    while (i + 5 <= chars.size()) {
        out.append(chars.data() + i, 5);
        out.push_back(' ');
        i += 5;
    }
    out.append(chars.data() + i, chars.size() - i);
    return out;
}

void AppendPlainLetters(char c, std::string& out)
{
    unsigned char u = code(c);
    if (u >= 91 && u <= 127)
        u -= 32;
    if (u >= 'A' && u <= 'Z') {
        out.push_back(static_cast<char>(u));
        return;
    }
    if (u >= '0' && u <= '9') {
        out.append(kDigitWords[u - '0']);
        return;
    }
    switch (u) {
    case 0xE4: case 0xC4: out.append("AE"); break;  // ä Ä
    case 0xF6: case 0xD6: out.append("OE"); break;  // ö Ö
    case 0xFC: case 0xDC: out.append("UE"); break;  // ü Ü
    case 0xDF: out.append("SS"); break;             // ß
    default: break;
    }
}

std::string PlainLettersOf(std::string_view text)
{
    std::string letters;
    letters.reserve(text.size() + text.size() / 4);
    for (char c : text)
        AppendPlainLetters(c, letters);
    return letters;
}

std::string CipherLettersOf(std::string_view text)
{
    std::string letters;
    letters.reserve(text.size());
    for (char c : text) {
        unsigned char u = code(c);
        if (u >= 'a' && u <= 'z')
            u -= 32;
        if (u >= 'A' && u <= 'Z')
            letters.push_back(static_cast<char>(u));
    }
    return letters;
}

std::string NormalizePlaintext(std::string_view text) { return GroupOfFive(PlainLettersOf(text)); }

std::string NormalizeCiphertext(std::string_view text) { return GroupOfFive(CipherLettersOf(text)); }

}  // namespace valtrin
