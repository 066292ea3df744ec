// SPDX-License-Identifier: GPL-3.0-or-later
// valtrin-cli knacken: what it breaks, and how it names and reports the answer.
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QTemporaryDir>
#include <QTest>

#include "CliTest.h"

using namespace valtrin::test;

// Enciphers a known text through the command line, hands the result to knacken and checks exit
// code, JSON fields and both output streams against the key that was used. Where the whole
// recovered text is compared, the expected value comes from enciphering kText with an empty
// keyword, which leaves just the normalized capitals. Two slots bring their own word list path
// through the environment and move the cache into a temporary folder, so that they do not depend
// on the user's files.
class TestCliBreaking : public QObject {
    Q_OBJECT
private slots:
    void breaksAndReportsJson();
    void breakingNothing();
    void crackReportsKeywordApart_data();
    void crackReportsKeywordApart();
    void wordListFromTheEnvironment_data();
    void wordListFromTheEnvironment();
    void missingWordListIsReportedOnce_data();
    void missingWordListIsReportedOnce();
    void jsonNamesTheRow_data();
    void jsonNamesTheRow();
};

// The second O of Fischerboot drops out when the alphabet is built, so the answer is FISCHERBOT
// and not the typed word. The position must come back as given with -p.
void TestCliBreaking::breaksAndReportsJson()
{
    const Run encrypted = cli({"chiffrieren", "-k", "Fischerboot", "-p", "7"}, kText);
    const Run broken = cli({"knacken", "--json"}, encrypted.out.toUtf8());
    QCOMPARE(broken.code, 0);
    const QJsonObject o = QJsonDocument::fromJson(broken.out.toUtf8()).object();
    // An empty keyword at position 0 gives the plain row A to Z, so this returns kText normalized.
    // The JSON plaintext has no group blanks, hence their removal before comparing.
    const Run normalized = cli({"chiffrieren", "-k", "", "-p", "0"}, kText);
    QCOMPARE(o.value("plaintext").toString(), normalized.out.trimmed().remove(' '));
    QCOMPARE(o.value("keyword").toString(), QStringLiteral("FISCHERBOT"));
    QCOMPARE(o.value("position").toInt(), 7);
    QCOMPARE(o.value("alphabet").toString().size(), 26);
    QCOMPARE(o.value("confident").toBool(), true);
    // Without --json: the plaintext in groups of five.
    QCOMPARE(cli({"knacken"}, encrypted.out.toUtf8()).out, normalized.out);
}

// Input without a letter is no error: both forms exit with 0. The plain form explains the empty
// result on standard error.
void TestCliBreaking::breakingNothing()
{
    const Run r = cli({"knacken", "--json"}, "12345 ?!");
    QCOMPARE(r.code, 0);
    const QJsonObject o = QJsonDocument::fromJson(r.out.toUtf8()).object();
    QCOMPARE(o.value("plaintext").toString(), QString());
    QCOMPARE(o.value("confident").toBool(), false);
    const Run plain = cli({"knacken"}, "");
    QCOMPARE(plain.code, 0);
    QVERIFY(plain.err.contains(QStringLiteral("keine Buchstaben")));
}

void TestCliBreaking::crackReportsKeywordApart_data()
{
    QTest::addColumn<QStringList>("encryption");
    QTest::addColumn<QString>("line");
    QTest::newRow("keyword") << QStringList{"-k", "Fischerboot", "-p", "7"} << QStringLiteral("Schlüsselwort: FISCHERBOT an Stelle 7");
    QTest::newRow("free letters") << QStringList{"-k", "Qxjvw", "-p", "3"} << QStringLiteral("Schlüsselwort: QXJVW an Stelle 3");
    // This keyword fills the whole row and leaves no alphabetical rest to tell it apart from. The
    // note must then show the row itself; the expected text stops after its first five letters.
    QTest::newRow("no keyword form") << QStringList{"-k", "ZYXWVUTSRQPONMLKJIHGFEDCBA"}
                                     << QStringLiteral("Das Geheimalphabet hat keine Schlüsselwort-Form: ZYXWV");
}

void TestCliBreaking::crackReportsKeywordApart()
{
    QFETCH(QStringList, encryption);
    QFETCH(QString, line);
    const Run encrypted = cli(QStringList{"chiffrieren"} + encryption, kText);
    const Run r = cli({"knacken"}, encrypted.out.toUtf8());
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, cli({"chiffrieren", "-k", ""}, kText).out);  // only the text on standard output
    QVERIFY2(r.err.contains(line), qPrintable(r.err));
}

void TestCliBreaking::wordListFromTheEnvironment_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QString>("name");
    // The list holds Fischerboot but the alphabet FISCHERBOT, so a word has to match with its
    // repeated letters dropped. Boot in the next list gives BOT, the tail of the keyword, and that
    // must not count as the word.
    QTest::newRow("a list with the word") << QByteArray("Hafen\nFischerboot\n") << "word";
    QTest::newRow("a list without it") << QByteArray("Hafen\nBoot\n") << "letters";
}

void TestCliBreaking::wordListFromTheEnvironment()
{
    QFETCH(QByteArray, list);
    QFETCH(QString, name);
    QTemporaryDir dir;
    QFile file(dir.filePath("liste"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(list);
    file.close();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("VALTRIN_WOERTERLISTE", file.fileName());
    // The cache starts out empty here, so an index found at the end was written by the run under
    // test.
    environment.insert("XDG_CACHE_HOME", dir.filePath("cache"));
    const QByteArray cipher = cli({"chiffrieren", "-k", "Fischerboot", "-p", "7"}, kText).out.toUtf8();
    const Run r = cli({"knacken", "--json"}, cipher, {}, environment);
    QCOMPARE(r.code, 0);
    QCOMPARE(QJsonDocument::fromJson(r.out.toUtf8()).object().value("name").toString(), name);
    QVERIFY(QFile::exists(dir.filePath("cache/valtrin/liste.index")));
}

void TestCliBreaking::missingWordListIsReportedOnce_data()
{
    QTest::addColumn<bool>("folder");
    QTest::addColumn<QString>("why");
    // The message must tell a path with nothing there from one that exists but cannot be read as a
    // list.
    QTest::newRow("no such file") << false << "fehlt";
    QTest::newRow("a folder") << true << "kann nicht gelesen werden";
}

// Without its list the breaker still breaks, and says once why it names no word.
void TestCliBreaking::missingWordListIsReportedOnce()
{
    QFETCH(bool, folder);
    QFETCH(QString, why);
    QTemporaryDir dir;
    const QString path = dir.filePath("liste");
    if (folder)
        QVERIFY(QDir(dir.path()).mkdir("liste"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("VALTRIN_WOERTERLISTE", path);
    environment.insert("XDG_CACHE_HOME", dir.filePath("cache"));
    const QByteArray cipher = cli({"chiffrieren", "-k", "Fischerboot", "-p", "7"}, kText).out.toUtf8();
    const Run r = cli({"knacken"}, cipher, {}, environment);
    QCOMPARE(r.code, 0);
    QVERIFY(r.out.startsWith("AMABE NDKAM"));
    const QString told = QString::fromUtf8("Die Wörterliste \u201E") + path + QString::fromUtf8("\u201C ") + why;
    // Counted, because a plain search would also accept the message printed twice.
    QCOMPARE(r.err.count(told), 1);
    QVERIFY(!QFile::exists(dir.filePath("cache/valtrin/liste.index")));
}

// The ciphertexts are made by running the program while the table is filled. The last two columns
// are independent: the general alphabet has no keyword and is still broken with confidence, while
// input without letters yields neither.
void TestCliBreaking::jsonNamesTheRow_data()
{
    QTest::addColumn<QByteArray>("cipher");
    QTest::addColumn<QJsonValue>("keyword");
    QTest::addColumn<QJsonValue>("position");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("confident");
    // The reversed alphabet has no keyword form: no two of its unused letters stand in order.
    const QByteArray general = cli({"chiffrieren", "-k", "ZYXWVUTSRQPONMLKJIHGFEDCBA"}, kText).out.toUtf8();
    QTest::newRow("listed word") << cli({"chiffrieren", "-k", "Fischerboot", "-p", "7"}, kText).out.toUtf8()
                                 << QJsonValue("FISCHERBOT") << QJsonValue(7) << "word" << true;
    QTest::newRow("free letters") << cli({"chiffrieren", "-k", "Qxjvw", "-p", "3"}, kText).out.toUtf8()
                                  << QJsonValue("QXJVW") << QJsonValue(3) << "letters" << true;
    QTest::newRow("general alphabet") << general << QJsonValue(QJsonValue::Null) << QJsonValue(QJsonValue::Null)
                                      << "none" << true;
    QTest::newRow("nothing to break") << QByteArray("12 ?!") << QJsonValue(QJsonValue::Null)
                                      << QJsonValue(QJsonValue::Null) << "none" << false;
}

void TestCliBreaking::jsonNamesTheRow()
{
    QFETCH(QByteArray, cipher);
    QFETCH(QJsonValue, keyword);
    QFETCH(QJsonValue, position);
    QFETCH(QString, name);
    QFETCH(bool, confident);
    const Run r = cli({"knacken", "--json"}, cipher);
    QCOMPARE(r.code, 0);
    const QJsonObject o = QJsonDocument::fromJson(r.out.toUtf8()).object();
    // QJsonValue compares types too, so an expected null fails against an absent field or an empty
    // string.
    QCOMPARE(o.value("keyword"), keyword);
    QCOMPARE(o.value("position"), position);
    QCOMPARE(o.value("name").toString(), name);
    QCOMPARE(o.value("confident").toBool(), confident);
    QCOMPARE(o.value("far_from_german").toBool(), false);
}

QTEST_GUILESS_MAIN(TestCliBreaking)
#include "tst_cli_knacken.moc"
