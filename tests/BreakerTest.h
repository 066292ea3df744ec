// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the breaker's tests share: German prose of our own, word lists and
// rows from short descriptions.
#include <QByteArray>
#include <QFile>
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "analysis/WordList.h"
#include "cipher/Keyword.h"
#include "cipher/Text.h"

namespace valtrin::test {

// Our own German prose, long enough to leave no doubt.
inline const char* const kLongText =
    "Am Abend kamen die Fischer mit ihren Booten in den kleinen Hafen zurueck. Der Wind hatte sich gelegt, "
    "und ueber dem Wasser lag ein feiner Nebel, durch den die Lichter der Haeuser schimmerten. Die Kinder "
    "liefen zum Steg hinunter, um beim Ausladen zu helfen, waehrend die Frauen auf der Mauer sassen und "
    "von den Ereignissen des Tages erzaehlten.";

// A word list from words parted by spaces; "*" is the test word list
// (two thousand frequent German words and the keywords used here), and
// "* WORD ..." that list with these words besides.
inline WordList wordListOf(const QByteArray& spaced)
{
    if (spaced == "*")
        return WordList::Load(VALTRIN_TEST_WORD_LIST).value();
    std::vector<std::string> words;
    QByteArrayList parts = spaced.split(' ');
    if (!parts.isEmpty() && parts.front() == "*") {
        QFile own(VALTRIN_TEST_WORD_LIST);
        if (own.open(QIODevice::ReadOnly))
            parts = own.readAll().split('\n') + parts.mid(1);
    }
    for (const QByteArray& w : parts)
        if (!w.isEmpty())
            words.push_back(w.toStdString());
    return WordList::FromWords(words);
}

// A keyword row, or with position -1 the 26 letters of a general alphabet.
inline Alphabet rowOf(const QByteArray& keyword, int position)
{
    if (position >= 0)
        return BuildCipherAlphabet(PrepareKeyword(keyword.toStdString()), position);
    Alphabet row{};
    std::copy(keyword.begin(), keyword.end(), row.begin());
    return row;
}

// The plain letters a text has.
inline std::array<bool, 26> plainLettersIn(const std::string& letters)
{
    std::array<bool, 26> used{};
    for (char c : letters)
        used[c - 'A'] = true;
    return used;
}

// Shorter prose: too short to break on letter counts alone.
inline const char* const kShortText = "Morgen regnet es in der ganzen Stadt und niemand geht hinaus.";

inline QByteArray bytes(const std::string& s) { return QByteArray(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace valtrin::test
