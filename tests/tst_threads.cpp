// SPDX-License-Identifier: GPL-3.0-or-later
// Work done side by side on several threads gives what one thread gives.
#include <QTest>
#include <new>
#include <random>
#include <thread>

#include <sched.h>

#include "BreakerTest.h"
#include "CryptogramTest.h"
#include "analysis/Breaker.h"
#include "analysis/breaker/KeywordSearch.h"
#include "analysis/breaker/SideBySide.h"
#include "cipher/Normalize.h"
#include "cipher/Substitution.h"

using namespace valtrin;
using namespace valtrin::test;

class TestThreads : public QObject {
    Q_OBJECT
private slots:
    void sameAnswerOnAnyNumberOfThreads_data();
    void sameAnswerOnAnyNumberOfThreads();
    void keywordKicksAsOneThread_data();
    void keywordKicksAsOneThread();
    void threadsAsTheProcessMayUse();
    void listReadBesideTheSearch_data();
    void listReadBesideTheSearch();
    void listThatCannotBeReadStopsTheBreak();
};

namespace {

const WordList& testList()
{
    static const WordList list = wordListOf("*");
    return list;
}

const WordList& failingList() { throw std::bad_alloc(); }

}  // namespace

void TestThreads::sameAnswerOnAnyNumberOfThreads_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("threads");
    QTest::addColumn<QByteArray>("words");
    const Alphabet general = rowOf("QWERTZUIOPASDFGHJKLYXCVBNM", -1);
    const QByteArray shortGeneral = bytes(EncryptText(PlainLettersOf(kShortText), general));
    const QByteArray longer = bytes(EncryptText(PlainLettersOf(kLongText).substr(0, 80), general));
    // Under 50 letters more starts follow when the first ones end apart, and
    // the annealings after them.
    const QByteArray shortest = bytes(EncryptText(PlainLettersOf(kLongText).substr(0, 30), general));
    // An answer of the first starts that reads poorly as words: many more follow.
    const QByteArray poor = bytes(EncryptText("TDIESERCATILINAEINGEISTREICHERSCHWAERMERGUTWAGTERSABERMEINDO",
                                              rowOf("LGBFDYPQOMVXAUNRZCWISTEJHK", 0)));
    // The word list's candidates and two-word keywords are searched side by side too.
    const QByteArray twoWords = bytes(EncryptText(PlainLettersOf(kShortText), rowOf("Sommerregen", 20)));
    for (int threads : {2, 3}) {
        QTest::addRow("general, %d threads", threads) << shortGeneral << threads << QByteArray();
        QTest::addRow("general, 80 letters, %d threads", threads) << longer << threads << QByteArray();
        QTest::addRow("general, 30 letters, %d threads", threads) << shortest << threads << QByteArray();
        QTest::addRow("general, reads poorly, %d threads", threads) << poor << threads << QByteArray();
        QTest::addRow("general, word list, %d threads", threads) << shortGeneral << threads << QByteArray("*");
        QTest::addRow("two words, word list, %d threads", threads) << twoWords << threads << QByteArray("*");
    }
}

// The general search's starts and the word list's candidates give the
// answer they give in one thread, however many threads share them.
void TestThreads::sameAnswerOnAnyNumberOfThreads()
{
    QFETCH(QByteArray, text);
    QFETCH(int, threads);
    QFETCH(QByteArray, words);
    const WordList list = wordListOf(words);
    BreakOptions options;
    options.words = &list;
    QVERIFY(SetBreakParameter(options.parameters, "generalStarts", 3));
    QVERIFY(SetBreakParameter(options.parameters, "threads", 1));
    const BreakResult alone = BreakCipher(text.toStdString(), options);
    QVERIFY(SetBreakParameter(options.parameters, "threads", threads));
    const BreakResult shared = BreakCipher(text.toStdString(), options);
    QCOMPARE(bytes(shared.letters), bytes(alone.letters));
    QVERIFY(shared.row == alone.row);
    QCOMPARE(shared.confident, alone.confident);
}

void TestThreads::keywordKicksAsOneThread_data()
{
    QTest::addColumn<QByteArray>("keyword");  // the text's
    QTest::addColumn<QByteArray>("start");    // the kicks', at the same position
    QTest::addColumn<int>("threads");
    for (int threads : {2, 3, 5}) {
        QTest::addRow("from a wrong keyword, %d threads", threads) << QByteArray("Wolkenbruch") << QByteArray("QXV") << threads;
        QTest::addRow("from the keyword's start, %d threads", threads) << QByteArray("Wolkenbruch") << QByteArray("WOLK") << threads;
        QTest::addRow("from letters mixed up, %d threads", threads) << QByteArray("Sommerregen") << QByteArray("MOSERGN") << threads;
    }
}

// Rounds kicked side by side are the rounds one thread kicks: the same best
// keyword, and the random stream left where one thread leaves it (rounds
// after a better keyword are kicked again from it).
void TestThreads::keywordKicksAsOneThread()
{
    QFETCH(QByteArray, keyword);
    QFETCH(QByteArray, start);
    QFETCH(int, threads);
    const std::string letters = SubstituteLetters(PlainLettersOf(kShortText), rowOf(keyword, 7));
    const WordList words = wordListOf("*");
    struct Kicked {
        std::vector<std::uint8_t> keyword;
        int position;
        breaker::Score value;
        std::uint32_t next;  // the stream's next number
    };
    const auto kick = [&](int t) {
        BreakParameters parameters;
        parameters.threads = t;
        breaker::Valuation valuation(letters, &words, parameters);
        std::mt19937 rng(11);
        breaker::KeywordSearch search(valuation, rng, parameters);
        breaker::KeyState st = breaker::KeyStateOf(start.toStdString(), 7);
        search.rate(st);
        const breaker::Score before = st.value();
        search.kick(st, 120, 40);
        if (st.value() <= before)
            return std::optional<Kicked>();  // nothing better found: the case shows nothing
        return std::optional<Kicked>(Kicked{st.keyword, st.position, st.value(), static_cast<std::uint32_t>(rng())});
    };
    const auto alone = kick(1);
    QVERIFY(alone.has_value());
    const auto shared = kick(threads);
    QVERIFY(shared.has_value());
    QVERIFY(shared->keyword == alone->keyword);
    QCOMPARE(shared->position, alone->position);
    QCOMPARE(shared->value, alone->value);
    QCOMPARE(shared->next, alone->next);
}

// "As many as the machine has" is as many as the process may run on: under
// taskset or a container's share of the processors, more threads only queue.
void TestThreads::threadsAsTheProcessMayUse()
{
    cpu_set_t all;
    QCOMPARE(sched_getaffinity(0, sizeof all, &all), 0);
    if (CPU_COUNT(&all) < 2)
        QSKIP("this process may run on one processor only");
    QCOMPARE(breaker::ThreadsFor(0), static_cast<unsigned>(CPU_COUNT(&all)));
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &all)) {
            CPU_SET(c, &one);
            break;
        }
    QCOMPARE(sched_setaffinity(0, sizeof one, &one), 0);
    const unsigned onOne = breaker::ThreadsFor(0);
    const unsigned asked = breaker::ThreadsFor(3);
    QCOMPARE(sched_setaffinity(0, sizeof all, &all), 0);
    QCOMPARE(onOne, 1u);
    QCOMPARE(asked, 3u);  // a number asked for is kept
}

void TestThreads::listReadBesideTheSearch_data()
{
    QTest::addColumn<QByteArray>("text");
    const Alphabet general = rowOf("QWERTZUIOPASDFGHJKLYXCVBNM", -1);
    QTest::newRow("general alphabet, groups") << bytes(EncryptText(PlainLettersOf(kShortText), general));
    // The keyword stages after the general search need the list: without it
    // SOMMERREGEN is no word and the row is named by letters.
    QTest::newRow("listed keyword, groups") << bytes(EncryptText(PlainLettersOf(kShortText), rowOf("Sommerregen", 20)));
    // A word-divided text's general search reads the list: it is read first.
    QTest::newRow("listed keyword, word-divided") << bytes(Encrypt(kShortText, rowOf("Sommerregen", 20)));
}

// A text in groups has its list read on a thread of its own while the
// general search runs; the answer is the one the list given at once gives.
void TestThreads::listReadBesideTheSearch()
{
    QFETCH(QByteArray, text);
    BreakOptions given;
    given.words = &testList();
    const BreakResult expected = BreakCipher(text.toStdString(), given);
    BreakOptions asked;
    asked.wordList = &testList;
    const BreakResult found = BreakCipher(text.toStdString(), asked);
    QCOMPARE(bytes(found.letters), bytes(expected.letters));
    QVERIFY(found.row == expected.row);
    QCOMPARE(found.keyword.has_value(), expected.keyword.has_value());
    if (expected.keyword)
        QCOMPARE(found.keyword->keyword, expected.keyword->keyword);
    QCOMPARE(static_cast<int>(found.name), static_cast<int>(expected.name));
    QCOMPARE(found.confident, expected.confident);
}

// A list that cannot be read (here: no memory for it) stops the break with
// that failure, as when it was read before the search.
void TestThreads::listThatCannotBeReadStopsTheBreak()
{
    BreakOptions options;
    options.wordList = &failingList;
    const std::string text = EncryptText(PlainLettersOf(kShortText), rowOf("Sommerregen", 20));
    QVERIFY_THROWS_EXCEPTION(std::bad_alloc, BreakCipher(text, options));
}

QTEST_APPLESS_MAIN(TestThreads)
#include "tst_threads.moc"
