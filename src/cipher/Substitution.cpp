// SPDX-License-Identifier: GPL-3.0-or-later
#include "Substitution.h"

#include "Normalize.h"

namespace valtrin {

namespace {

// 256-entry lookup; 0 means "drop".
using Table = std::array<char, 256>;

// A slot not named by the plain alphabet stays 0, so small letters, spaces and digits are dropped
// by apply().
Table encryptionTable(const Alphabet& alphabet)
{
    Table t{};
    for (int k = 0; k < 26; ++k)
        t[code(kPlainAlphabet[k])] = alphabet[k];
    return t;
}

Table decryptionTable(const Alphabet& alphabet)
{
    Table t{};
    // Walking down lets the smaller k write last: if columns 3 and 7 both hold 'X', t['X'] is
    // first 'H' and ends as 'D'.
    for (int k = 25; k >= 0; --k)  // leftmost column wins
        t[code(alphabet[k])] = kPlainAlphabet[k];
    // A row entry of 0 would have given NUL a plain letter; clearing the slot keeps 0 a dropped
    // character.
    t[0] = 0;
    return t;
}

std::string apply(std::string_view text, const Table& t)
{
    // Each input character yields at most one output character, so the string is sized once and
    // cut to length at the end.
    std::string out(text.size(), '\0');
    char* to = out.data();
    for (char c : text) {
        *to = t[code(c)];
        to += *to != 0;  // a dropped character is overwritten by the next
    }
    out.resize(static_cast<std::size_t>(to - out.data()));
    return out;
}

}  // namespace

std::string SubstituteLetters(std::string_view letters, const Alphabet& alphabet)
{
    return apply(letters, encryptionTable(alphabet));
}

std::string InverseSubstituteLetters(std::string_view letters, const Alphabet& alphabet)
{
    return apply(letters, decryptionTable(alphabet));
}

std::string DecryptLaidOut(std::string_view ciphertext, const Alphabet& alphabet)
{
    const Table letters = decryptionTable(alphabet);
    Table t{};
    // Starting from the identity keeps every character that is not a letter as it is.
    for (int c = 0; c < 256; ++c)
        t[c] = static_cast<char>(c);
    for (int k = 0; k < 26; ++k) {
        t['A' + k] = letters['A' + k];
        // Carries the plain letter over to the small ones: 'D' is 68, 68 - 65 + 97 = 100, which is
        // 'd'.
        t['a' + k] = static_cast<char>(letters['A' + k] - 'A' + 'a');
    }
    std::string out(ciphertext);
    for (char& c : out)
        c = t[code(c)];
    return out;
}

std::string EncryptText(std::string_view text, const Alphabet& alphabet)
{
    return GroupOfFive(SubstituteLetters(text, alphabet));
}

std::string DecryptText(std::string_view text, const Alphabet& alphabet)
{
    return GroupOfFive(InverseSubstituteLetters(text, alphabet));
}

}  // namespace valtrin
