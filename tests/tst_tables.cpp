// SPDX-License-Identifier: GPL-3.0-or-later
// Tables the program is built on: German's reference shares, and the bit
// count the tries find their children by.
#include <QTest>
#include <algorithm>
#include <bit>

#include "analysis/GermanReference.h"
#include "analysis/WordTrie.h"

using namespace valtrin;

class TestTables : public QObject {
    Q_OBJECT
private slots:
    void germanReferenceAgrees();
    void countBitsAsTheLibrary();
};

// German's reference table: each share as shown is its number, each list
// falls, and the letters are A to Z once each.
void TestTables::germanReferenceAgrees()
{
    const auto check = [](const auto& table, std::size_t runLength) {
        double before = 100;
        for (const ReferenceShare& r : table) {
            QCOMPARE(r.run.size(), runLength);
            QString shown = QString::fromLatin1(r.shown.data(), static_cast<qsizetype>(r.shown.size()));
            QVERIFY(shown.startsWith("~ ") && shown.endsWith(" %"));
            QCOMPARE(shown.mid(2, shown.size() - 4).replace(',', '.').toDouble(), r.percent);
            QVERIFY(r.percent <= before);
            before = r.percent;
        }
    };
    check(kGermanLetters, 1);
    check(kGermanPairs, 2);
    check(kGermanTriples, 3);
    Letters sorted = kGermanOrder;
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(QByteArray(sorted.data(), 26), QByteArray("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
}

// The tries' bit count against the library's, on every pattern of the low
// bits a node can have and on words with high bits.
void TestTables::countBitsAsTheLibrary()
{
    std::uint32_t x = 0x9E3779B9u;
    for (int i = 0; i < 100000; ++i, x = x * 1664525u + 1013904223u) {
        QCOMPARE(CountBits(x), static_cast<std::uint32_t>(std::popcount(x)));
        QCOMPARE(CountBits(x & 0x3FFFFFFu), static_cast<std::uint32_t>(std::popcount(x & 0x3FFFFFFu)));
    }
    for (std::uint32_t edge : {0u, 1u, 0x80000000u, 0xFFFFFFFFu, 0x3FFFFFFu})
        QCOMPARE(CountBits(edge), static_cast<std::uint32_t>(std::popcount(edge)));
}

QTEST_APPLESS_MAIN(TestTables)
#include "tst_tables.moc"
