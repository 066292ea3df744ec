// SPDX-License-Identifier: GPL-3.0-or-later
// The word list's index file: the same list back, made afresh when the list
// changes, and nothing unsound taken from a damaged file.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <fstream>
#include <set>
#include <unistd.h>

#include "analysis/Breaker.h"
#include "analysis/LargeRoom.h"

using namespace valtrin;

namespace {

// The walks' limits as the breaker sets them.
const BreakParameters kSteps;

WordList fixture()
{
    return WordList::FromWords({"Fischer", "Boot", "Fischerboot", "Haus", "Hauster", "Schl\xFC" "ssel", "Caf\xE9",
                                "Zugv\xF6gel", "Boot", "ab", "x", "Ende", "Endung", "Stra\xDF" "e"});
}

void writeList(const QString& path, const char* words)
{
    std::ofstream(path.toStdString()) << words;
}

// What a loaded list must be, whatever file it came from: keywords of
// distinct letters whose rows are permutations, lookups that answer as the
// list these keywords build answers them, and words' keys in rising order
// (the sanitizer build catches any access out of bounds on the way; a key
// changed but still in order only costs a word's reading).
bool soundAsBuilt(const WordList& loaded)
{
    std::vector<std::string> keywords;
    for (std::size_t w = 0; w < loaded.size(); ++w) {
        const std::string keyword(loaded.keyword(w));
        Alphabet row = KeywordRow(keyword, 3);
        std::sort(row.begin(), row.end());
        if (std::string(row.begin(), row.end()) != "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
            || std::set<char>(keyword.begin(), keyword.end()).size() != keyword.size())
            return false;
        if (loaded.places(w) != WordList::PlacesOf(keyword))
            return false;
        keywords.push_back(keyword);
    }
    // Exactly the list its keywords build, down to the last byte of the trie.
    const WordList built = WordList::FromWords(keywords);
    if (!built.sameKeywords(loaded))
        return false;
    const auto keys = loaded.wordKeys();
    if (std::adjacent_find(keys.begin(), keys.end(), std::greater_equal<>()) != keys.end())
        return false;
    std::array<std::uint8_t, 26> mixed{};
    for (int k = 0; k < 26; ++k)
        mixed[k] = static_cast<std::uint8_t>(k);
    for (bool pairs : {false, true})
        for (std::uint32_t fixed : {0x3FFu, 0x3FFFFFFu, 0x2A5u})
            if (loaded.matching(mixed, fixed, pairs, kSteps.matchingSteps) != built.matching(mixed, fixed, pairs, kSteps.matchingSteps))
                return false;
    for (const char* probe : {"FISCHERHAUS", "FISCHERBOT", "HAUSTER", "ENDUG", "ZUGVOEL", "CAFEHAUS"}) {
        const auto letters = CapitalCodes(probe);
        if (loaded.twoWords(probe, kSteps.secondWordSteps) != built.twoWords(probe, kSteps.secondWordSteps) || loaded.contains(probe) != built.contains(probe)
            || loaded.listedStarts(letters.data(), letters.size()) != built.listedStarts(letters.data(), letters.size()))
            return false;
    }
    for (const auto& keyword : keywords) {
        const auto letters = CapitalCodes(keyword);
        if (loaded.listedStarts(letters.data(), letters.size()) != built.listedStarts(letters.data(), letters.size()))
            return false;
    }
    return true;
}

}  // namespace

class TestWordList : public QObject {
    Q_OBJECT
private slots:
    void indexGivesTheSameList();
    void wordsAsPlaintextWritesThem_data();
    void wordsAsPlaintextWritesThem();
    void indexForAnotherSourceIsNotTaken_data();
    void indexForAnotherSourceIsNotTaken();
    void damagedIndexIsNeverTrusted();
    void cacheIsMadeAndRemade();
    void emptyListAndRootlessTrie();
    void unreadableListIsNotCachedEmpty();
    void folderIsNoList();
    void indexCutShortWhileInUse();
    void largeRoomHoldsWhatWasAskedFor_data();
    void largeRoomHoldsWhatWasAskedFor();
};

void TestWordList::indexGivesTheSameList()
{
    QTemporaryDir dir;
    const WordList list = fixture();
    const std::string file = dir.filePath("list.index").toStdString();
    QVERIFY(list.saveIndex(file, 1234, 5678));
    auto loaded = WordList::LoadIndex(file, 1234, 5678);
    QVERIFY(loaded.has_value());
    QVERIFY(*loaded == list);
    // A copy keeps the loaded file's parts alive after the original is gone.
    const WordList kept = *loaded;
    loaded.reset();
    QVERIFY(kept == list);
    loaded = kept;
    QVERIFY(loaded->contains("FISCHERBOT"));
    QVERIFY(loaded->twoWords("FISCHERBOT", kSteps.secondWordSteps) == list.twoWords("FISCHERBOT", kSteps.secondWordSteps));
    QVERIFY(!loaded->contains("X"));  // single letters are no keywords
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"list.index"});  // no temporary left
}

// The words themselves, written as a plaintext writes them, from the list
// and from its index alike; a prepared keyword is no word.
void TestWordList::wordsAsPlaintextWritesThem_data()
{
    QTest::addColumn<QString>("letters");
    QTest::addColumn<bool>("listed");
    QTest::newRow("word") << "FISCHERBOOT" << true;
    QTest::newRow("umlaut as UE") << "SCHLUESSEL" << true;
    QTest::newRow("umlaut as OE") << "ZUGVOEGEL" << true;
    QTest::newRow("sharp s as SS") << "STRASSE" << true;
    QTest::newRow("accent dropped") << "CAFE" << true;
    QTest::newRow("one letter") << "X" << true;
    QTest::newRow("prepared keyword") << "FISCHERBOT" << false;
    QTest::newRow("umlaut dropped") << "SCHLSSEL" << false;
    QTest::newRow("start of a word") << "FISCH" << false;
    QTest::newRow("longer") << "BOOTE" << false;
}

void TestWordList::wordsAsPlaintextWritesThem()
{
    QFETCH(QString, letters);
    QFETCH(bool, listed);
    const auto codes = CapitalCodes(letters.toStdString());
    QTemporaryDir dir;
    const std::string file = dir.filePath("list.index").toStdString();
    QVERIFY(fixture().saveIndex(file, 1, 2));
    const auto loaded = WordList::LoadIndex(file, 1, 2);
    QVERIFY(loaded.has_value());
    QCOMPARE(fixture().hasWord(codes.data(), codes.size()), listed);
    QCOMPARE(loaded->hasWord(codes.data(), codes.size()), listed);
}

void TestWordList::indexForAnotherSourceIsNotTaken_data()
{
    QTest::addColumn<qulonglong>("size");
    QTest::addColumn<qlonglong>("time");
    QTest::newRow("other size") << qulonglong(1235) << qlonglong(5678);
    QTest::newRow("other time") << qulonglong(1234) << qlonglong(5679);
}

void TestWordList::indexForAnotherSourceIsNotTaken()
{
    QFETCH(qulonglong, size);
    QFETCH(qlonglong, time);
    QTemporaryDir dir;
    const std::string file = dir.filePath("list.index").toStdString();
    QVERIFY(fixture().saveIndex(file, 1234, 5678));
    QVERIFY(!WordList::LoadIndex(file, size, time).has_value());
}

void TestWordList::damagedIndexIsNeverTrusted()
{
    QTemporaryDir dir;
    const std::string file = dir.filePath("list.index").toStdString();
    const WordList list = fixture();
    QVERIFY(list.saveIndex(file, 1, 2));
    QFile f(QString::fromStdString(file));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray good = f.readAll();
    f.close();
    const std::string damaged = dir.filePath("damaged.index").toStdString();
    // Every byte changed in turn, and every length cut short: either the file
    // is refused, or what it gives is a list that works (the sanitizer build
    // catches any read out of bounds).
    for (qsizetype i = 0; i < good.size(); ++i) {
        for (int change : {1, 0x80}) {
            QByteArray bad = good;
            bad[i] = static_cast<char>(bad[i] ^ change);
            std::ofstream(damaged, std::ios::binary).write(bad.constData(), bad.size());
            if (const auto loaded = WordList::LoadIndex(damaged, 1, 2))
                QVERIFY2(soundAsBuilt(*loaded), qPrintable(QString("byte %1 ^ %2").arg(i).arg(change)));
        }
    }
    for (qsizetype n = 0; n < good.size(); n += 7) {
        std::ofstream(damaged, std::ios::binary | std::ios::trunc).write(good.constData(), n);
        QVERIFY(!WordList::LoadIndex(damaged, 1, 2).has_value());
    }
}

// The empty list comes back as it was; an index without even the trie's
// root (which no list has) is refused, not taken as a list unlike any built.
void TestWordList::emptyListAndRootlessTrie()
{
    QTemporaryDir dir;
    const std::string file = dir.filePath("empty.index").toStdString();
    const WordList empty = WordList::FromWords({});
    QVERIFY(empty.saveIndex(file, 1, 2));
    const auto loaded = WordList::LoadIndex(file, 1, 2);
    QVERIFY(loaded.has_value());
    QVERIFY(*loaded == empty);
    QFile f(QString::fromStdString(file));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QByteArray rootless = f.readAll();
    f.close();
    // Header: magic 8, byte order 4, node size 4, stamp 8, size 8, time 8, count 4, chars 4, nodes 4, reserved 4.
    constexpr int kNodesAt = 8 + 4 + 4 + 8 + 8 + 8 + 4 + 4;
    QCOMPARE(rootless.size() % 4, 0);
    const std::uint32_t none = 0;
    rootless.replace(kNodesAt, 4, reinterpret_cast<const char*>(&none), 4);
    rootless.chop(16);  // the root's node
    QVERIFY(!WordList::ReadIndex(std::string_view(rootless.constData(), static_cast<std::size_t>(rootless.size())), 1, 2)
                 .has_value());
}

void TestWordList::cacheIsMadeAndRemade()
{
    QTemporaryDir dir;
    const QString listPath = dir.filePath("woerter");
    const std::string cache = dir.filePath("cache/valtrin").toStdString();
    writeList(listPath, "Fischer\nBoot\n");
    const WordList first = WordList::LoadCached(listPath.toStdString(), cache).value();
    QCOMPARE(first.size(), std::size_t(2));
    QVERIFY(QFile::exists(QString::fromStdString(cache + "/woerter.index")));
    QVERIFY(WordList::LoadCached(listPath.toStdString(), cache) == first);
    // The list changes: the index is made afresh from it.
    writeList(listPath, "Fischer\nBoot\nHafen\n");
    const WordList changed = WordList::LoadCached(listPath.toStdString(), cache).value();
    QCOMPARE(changed.size(), std::size_t(3));
    QVERIFY(changed.contains("HAFEN"));
    // Without a cache folder the list is still read.
    QCOMPARE(WordList::LoadCached(listPath.toStdString(), "").value().size(), std::size_t(3));
    QVERIFY(!WordList::LoadCached(dir.filePath("fehlt").toStdString(), cache).has_value());
}

// A list that cannot be read is not kept as an empty index: once it can be
// read again (same size and time), its words are back.
void TestWordList::unreadableListIsNotCachedEmpty()
{
    QTemporaryDir dir;
    // A file that opens but fails to read (EIO at its start), as a damaged disk would.
    const std::string cache = dir.filePath("cache").toStdString();
    QVERIFY(!WordList::LoadCached("/proc/self/mem", cache).has_value());
    QVERIFY(!QFile::exists(QString::fromStdString(cache + "/mem.index")));
    if (geteuid() == 0)
        QSKIP("root reads every file; the permission cannot take effect");
    const QString listPath = dir.filePath("woerter");
    writeList(listPath, "Fischer\nBoot\n");
    QFile list(listPath);
    const auto permissions = list.permissions();
    QVERIFY(list.setPermissions(QFileDevice::Permissions()));
    QVERIFY(!WordList::LoadCached(listPath.toStdString(), cache).has_value());
    QVERIFY(list.setPermissions(permissions));
    const auto again = WordList::LoadCached(listPath.toStdString(), cache);
    QVERIFY(again.has_value());
    QCOMPARE(again->size(), std::size_t(2));
}

// A folder where the list should be reads as no list at all, and no index is made.
void TestWordList::folderIsNoList()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("woerter"));
    const std::string cache = dir.filePath("cache").toStdString();
    QVERIFY(!WordList::Load(dir.filePath("woerter").toStdString()).has_value());
    QVERIFY(!WordList::LoadCached(dir.filePath("woerter").toStdString(), cache).has_value());
    QVERIFY(!QFile::exists(QString::fromStdString(cache + "/woerter.index")));
}

// The index is read whole: another program cutting the file short while the
// list is in use changes nothing for it (a mapping of the file would end the
// program with SIGBUS here).
void TestWordList::indexCutShortWhileInUse()
{
    QTemporaryDir dir;
    const std::string file = dir.filePath("list.index").toStdString();
    const WordList list = fixture();
    QVERIFY(list.saveIndex(file, 1, 2));
    const auto loaded = WordList::LoadIndex(file, 1, 2);
    QVERIFY(loaded.has_value());
    QVERIFY(::truncate(file.c_str(), 0) == 0);
    QVERIFY(*loaded == list);
    QVERIFY(soundAsBuilt(*loaded));
}

// Room for the index and the breaker's large arrays: every byte asked for
// can be written and read back, aligned for any number, whether it came from
// huge pages or the heap, and a room handed on keeps its bytes.
void TestWordList::largeRoomHoldsWhatWasAskedFor_data()
{
    QTest::addColumn<qulonglong>("bytes");
    constexpr qulonglong huge = 2u << 20;
    for (const qulonglong bytes : {qulonglong{0}, qulonglong{1}, qulonglong{4096}, huge - 1, huge, huge + 1, 9 * huge + 7})
        QTest::addRow("%llu", bytes) << bytes;
}

void TestWordList::largeRoomHoldsWhatWasAskedFor()
{
    QFETCH(qulonglong, bytes);
    LargeRoom room(bytes);
    auto* at = static_cast<unsigned char*>(room.get());
    QVERIFY(at != nullptr);
    QCOMPARE(reinterpret_cast<std::uintptr_t>(at) % 64, std::uintptr_t{0});
    for (std::size_t i = 0; i < bytes; i += 4093)
        at[i] = static_cast<unsigned char>(i % 251);
    if (bytes > 0)
        at[bytes - 1] = 0xA5;
    LargeRoom moved(std::move(room));
    QCOMPARE(moved.get(), static_cast<void*>(at));
    QVERIFY(room.get() == nullptr);
    room = std::move(moved);
    QCOMPARE(room.get(), static_cast<void*>(at));
    for (std::size_t i = 0; i + 1 < bytes; i += 4093)
        QCOMPARE(at[i], static_cast<unsigned char>(i % 251));
    if (bytes > 0)
        QCOMPARE(at[bytes - 1], static_cast<unsigned char>(0xA5));
}

QTEST_APPLESS_MAIN(TestWordList)
#include "tst_wordlist.moc"
