// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// German prose in Windows-1252 with digits, umlauts, quotes and line breaks,
// repeated to the size asked for: what the cipher benchmarks feed the window.
#include <string>

inline std::string germanText(std::size_t bytes)
{
    const std::string sentence =
        "Am 3. M\xE4rz 1888 zogen 12 Reiter \xFC" "ber die Br\xFC" "cke nach K\xF6ln; die Stra\xDF" "e war nass.\r\n"
        "Sie fragten: \x84Wo ist das Gasthaus?\x93 \x96 und niemand wusste es genau. ";
    std::string text;
    text.reserve(bytes + sentence.size());
    while (text.size() < bytes)
        text += sentence;
    text.resize(bytes);
    return text;
}
