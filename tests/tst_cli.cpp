// SPDX-License-Identifier: GPL-3.0-or-later
// valtrin-cli run as a user runs it: arguments, standard input, exit code.
#include <QProcess>
#include <QTemporaryFile>
#include <QTemporaryDir>
#include <QFile>
#include <QTest>
#include <string>

#include "CliTest.h"
#include "cipher/Encoding.h"
#include "cipher/Keyword.h"
#include "cipher/Normalize.h"
#include "cipher/Substitution.h"

using namespace valtrin::test;

// Starts the built valtrin-cli as a separate process and checks what a user would see: exit code,
// standard output and error text. Qt Test pairs the slots by name: one ending in _data fills a
// table, and its namesake runs once per row, fetching columns by the names given there. Many tests
// go through cli(), which hands back a Run; those that need raw bytes, pipes or memory limits
// start a shell with QProcess instead. The tests share no state, so their order is free. Two codes
// recur for failures: 2 for a wrong command line, 1 for a run that fails on its input, output or
// memory.
class TestCli : public QObject {
    Q_OBJECT
private slots:
    void cipherCommands_data();
    void cipherCommands();
    void versionNamesTheLicence();
    void wrongUsage_data();
    void wrongUsage();
    void helpIsGerman();
    void readsAFile();
    void frequencies();

    void inputAndOutputFailures_data();
    void inputAndOutputFailures();
    void encodings_data();
    void encodings();
    void utf8ForcedRefusesOtherText_data();
    void utf8ForcedRefusesOtherText();
    void keywordReadAsTheInput_data();
    void keywordReadAsTheInput();
    void frequenciesByEitherRule_data();
    void frequenciesByEitherRule();
    void streamsLikeTheWholeText_data();
    void streamsLikeTheWholeText();
    void countsPast32Bits();
    void outOfMemoryIsAGermanMessage();
    void knackenStreamsInBoundedMemory();
};

// The expected texts fix the grouping to the last blank: a full group of five is followed by a
// space even at the end, a short last group is not. So 20 letters end in "ERICH \n", but 14
// letters in "BPBO\n".
void TestCli::cipherCommands_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("output");
    // With an empty keyword at position 0 the row is the plain alphabet, so the output shows the
    // normalising alone: 3 becomes DREI, ü becomes UE, signs and spaces go.
    QTest::newRow("plain row") << QStringList{"chiffrieren", "-k", "", "-p", "0"} << QByteArray("Hallo Welt 3, Zürich!")
                               << "HALLO WELTD REIZU ERICH \n";
    // Position 2 puts the keyword under C: C=Z, D=E, E=B, F=R, G=A. The unused letters follow from
    // H=C in alphabetical order and wrap round to A=X, B=Y. MORGEN thus gives IKNABJ.
    QTest::newRow("keyword") << QStringList{"chiffrieren", "-k", "zebra", "-p", "2"} << QByteArray("Morgen regnet es")
                             << "IKNAB JNBAJ BPBO\n";
    // The blanks and line break of the ciphertext carry no meaning: they are dropped and the
    // answer is grouped afresh.
    QTest::newRow("decrypt") << QStringList{"dechiffrieren", "-p", "2", "-k", "ZEBRA"} << QByteArray("ik nab\njnbaj bpbo")
                             << "MORGE NREGN ETES\n";
    // "-1" must be taken as the value of -p although it begins with a dash. The position wraps
    // round: the alphabet starts under Z, so A reads B.
    QTest::newRow("negative position") << QStringList{"chiffrieren", "-k", "", "-p", "-1"} << QByteArray("abc")
                                       << "BCD\n";
    // Covers letters that grow when spelt out: ẞ gives SS and Œ gives OE, so the three words come
    // to 4 + 7 + 6 = 17 letters.
    QTest::newRow("accents and capital sharp s") << QStringList{"chiffrieren", "-k", "", "-p", "0"}
                                                 << QByteArray("Café STRAẞE Œuvre") << "CAFES TRASS EOEUV RE\n";
    QTest::newRow("position defaults to 0") << QStringList{"chiffrieren", "-k", "zebra"} << QByteArray("abcde")
                                            << "ZEBRA \n";
    QTest::newRow("long forms") << QStringList{"chiffrieren", "--schluessel", "zebra", "--stelle", "2"}
                                << QByteArray("Morgen regnet es") << "IKNAB JNBAJ BPBO\n";
    QTest::newRow("long forms with =") << QStringList{"chiffrieren", "--schluessel=zebra", "--stelle=2"}
                                       << QByteArray("Morgen regnet es") << "IKNAB JNBAJ BPBO\n";
    // A lone "-" in place of a file name means standard input, and options may still follow it.
    QTest::newRow("options after the file") << QStringList{"chiffrieren", "-", "-k", "zebra"} << QByteArray("abcde")
                                            << "ZEBRA \n";
    QTest::newRow("-- ends options") << QStringList{"dechiffrieren", "-k", "zebra", "--", "-"} << QByteArray("ZEBRA")
                                     << "ABCDE \n";
}

// --version: the version on the first line, as scripts read it, then the licence.
void TestCli::versionNamesTheLicence()
{
    const Run r = cli({"--version"}, QByteArray());
    QCOMPARE(r.code, 0);
    // VALTRIN_VERSION has to be a string literal, since it is joined to the text before it at
    // compile time. Only the first line is compared, so the licence text below may change freely.
    QCOMPARE(r.out.section('\n', 0, 0), QString("valtrin-cli " VALTRIN_VERSION));
    QVERIFY(r.out.contains("GPL-3.0-or-later"));
    QVERIFY(r.err.isEmpty());
}

void TestCli::cipherCommands()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    QFETCH(QString, output);
    const Run r = cli(args, input);
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, output);
    QVERIFY(r.err.isEmpty());
}

void TestCli::wrongUsage_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    QTest::newRow("no command") << QStringList{} << "Kein Befehl";
    QTest::newRow("unknown command") << QStringList{"entschluesseln"} << "Unbekannter Befehl";
    // Leaving out -k is an error, whereas an empty keyword given as -k "" is accepted (see
    // cipherCommands_data).
    QTest::newRow("missing keyword") << QStringList{"chiffrieren", "-p", "3"} << "braucht -k";
    QTest::newRow("repeated keyword") << QStringList{"chiffrieren", "-k", "a", "-k", "b"} << "doppelt";
    // --stelle and -p are one option in two spellings, so giving both counts as a repetition.
    QTest::newRow("repeated long and short") << QStringList{"chiffrieren", "-k", "a", "--stelle", "1", "-p", "2"} << "doppelt";
    QTest::newRow("unknown encoding") << QStringList{"haeufigkeit", "--encoding", "latin9"} << "Unbekannte Kodierung";
    QTest::newRow("plaintext rule elsewhere") << QStringList{"knacken", "--klartext"} << "nur bei haeufigkeit";
    QTest::newRow("two files") << QStringList{"haeufigkeit", "a", "b"} << "Zu viele Argumente";
    QTest::newRow("option without value") << QStringList{"chiffrieren", "-p", "3", "-k"} << "braucht einen Wert";
    // The whole value must be an integer: neither the leading 1 nor the 1000 that "1e3" can stand
    // for is accepted.
    QTest::newRow("position no integer") << QStringList{"chiffrieren", "-k", "a", "-p", "1e3"}
                                         << "'1e3' ist kein gültiger Integerwert.";
    QTest::newRow("unknown option") << QStringList{"knacken", "--schnell"} << "Unbekannte Option";
    QTest::newRow("json elsewhere") << QStringList{"haeufigkeit", "--json"} << "nur bei knacken";
}

void TestCli::wrongUsage()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    const Run r = cli(args);
    QCOMPARE(r.code, 2);
    QVERIFY(r.out.isEmpty());
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    // One line end means one line of error text: the message must not bring the whole help with
    // it.
    QCOMPARE(r.err.count('\n'), 1);
}

void TestCli::helpIsGerman()
{
    const Run r = cli({"--help"});
    QCOMPARE(r.code, 0);
    QVERIFY(r.out.contains(QStringLiteral("Aufruf: valtrin-cli")));
    QVERIFY(r.out.contains(QStringLiteral("knacken [--json]")));
}

void TestCli::readsAFile()
{
    QTemporaryFile file;
    QVERIFY(file.open());
    file.write("Straße 12");
    // Closing flushes the text so that the other process can read it. The file itself stays until
    // the object is destroyed.
    file.close();
    const Run r = cli({"chiffrieren", "-k", "", "-p", "0", file.fileName()});
    // Digits are spelt one by one: 12 reads EINS ZWEI, not ZWOELF.
    QCOMPARE(r.out, QStringLiteral("STRAS SEEIN SZWEI \n"));
    const Run missing = cli({"haeufigkeit", file.fileName() + ".fehlt"});
    QCOMPARE(missing.code, 1);
    QVERIFY(missing.err.contains(QStringLiteral("kann nicht gelesen werden")));
}

void TestCli::frequencies()
{
    const Run r = cli({"haeufigkeit"}, "aab ?!");
    QCOMPARE(r.code, 0);
    // The line end after the last row would otherwise yield an empty 27th piece. Letters that do
    // not occur still get a row, hence 26.
    const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 26);
    // The rows come by falling count, equal counts by the alphabet. Two of three letters are
    // 66.6... %, and comparing only the start leaves the decimals open.
    QVERIFY(lines[0].startsWith("A\t2\t~ 66"));
    QVERIFY(lines[1].startsWith("B\t1\t~ 33"));
    QCOMPARE(lines[25], QStringLiteral("Z\t0\t~ 0 %"));
}

namespace {

// The caller must keep the QTemporaryFile alive while the name is in use, as its destructor
// deletes the file.
QString writeTemp(QTemporaryFile& file, const QByteArray& bytes)
{
    // qFatal rather than QVERIFY, which on failure returns without a value and so does not fit a
    // function returning QString.
    if (!file.open())
        qFatal("no temporary file");
    file.write(bytes);
    file.close();
    return file.fileName();
}

}  // namespace

void TestCli::inputAndOutputFailures_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("outputFile");
    QTest::addColumn<QString>("message");
    QTest::newRow("a directory") << QStringList{"chiffrieren", "-k", "T", "-p", "3", "/tmp/"} << QString()
                                 << QStringLiteral("'/tmp/' kann nicht gelesen werden: Sie ist ein Verzeichnis");
    QTest::newRow("a missing file") << QStringList{"haeufigkeit", "/nicht/da"} << QString()
                                    << QStringLiteral("'/nicht/da' kann nicht gelesen werden");
    // /dev/full opens like any file but refuses each write for lack of space, so the error shows
    // only if the program checks its writing, for --help as well.
    QTest::newRow("full disk, cipher") << QStringList{"chiffrieren", "-k", "T"} << "/dev/full"
                                       << QStringLiteral("Ausgabe kann nicht geschrieben werden");
    QTest::newRow("full disk, counts") << QStringList{"haeufigkeit"} << "/dev/full"
                                       << QStringLiteral("Ausgabe kann nicht geschrieben werden");
    QTest::newRow("full disk, help") << QStringList{"--help"} << "/dev/full"
                                     << QStringLiteral("Ausgabe kann nicht geschrieben werden");
}

void TestCli::inputAndOutputFailures()
{
    QFETCH(QStringList, args);
    QFETCH(QString, outputFile);
    QFETCH(QString, message);
    const Run r = cli(args, "Hallo Welt", outputFile);
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    QCOMPARE(r.err.count('\n'), 1);
}

void TestCli::encodings_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("output");
    QTest::addColumn<bool>("noted");
    QTest::newRow("UTF-8") << QStringList{} << QByteArray("Grüße aus München") << "GRUES SEAUS MUENC HEN\n" << false;
    // The literal is split after \xdf because a hex escape swallows every hex digit that follows,
    // and the e of "Grüße" is one.
    QTest::newRow("Windows-1252 found") << QStringList{} << QByteArray("Gr\xfc\xdf" "e aus M\xfc" "nchen")
                                        << "GRUES SEAUS MUENC HEN\n" << true;
    // 100000 bytes that fit both encodings come first; the deciding byte is the last. Expected are
    // 100002 letters: 20000 full groups, then AE.
    QTest::newRow("Windows-1252 after a long ASCII start") << QStringList{} << QByteArray(100000, 'a') + "\xe4"
                                                           << QString::fromStdString(valtrin::GroupOfFive(std::string(100000, 'A') + "AE") + "\n") << true;
    // Read as Windows-1252, the two bytes of a UTF-8 ü are Ã and ¼: the first becomes A, the
    // second is dropped. An encoding asked for by name brings no notice.
    QTest::newRow("Windows-1252 forced") << QStringList{"--encoding", "cp1252"} << QByteArray("M\xc3\xbc" "nchen")
                                         << "MANCH EN\n" << false;
    QTest::newRow("UTF-8 forced") << QStringList{"--encoding", "UTF-8"} << QByteArray("Grüße") << "GRUES SE\n" << false;
    // A lax UTF-8 decoder would turn C1 81 into A as well, since its bits give 0x41. The output is
    // therefore the same either way, and only the notice shows that the bytes were read as Á.
    QTest::newRow("overlong forms mean Windows-1252") << QStringList{} << QByteArray("\xc1\x81") << "A\n" << true;
    QTest::newRow("capital sharp s") << QStringList{} << QByteArray("STRA\xe1\xba\x9e" "E") << "STRAS SE\n" << false;
}

void TestCli::encodings()
{
    QFETCH(QStringList, options);
    QFETCH(QByteArray, input);
    QFETCH(QString, output);
    QFETCH(bool, noted);
    const Run r = cli(QStringList{"chiffrieren", "-k", ""} + options, input);
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, output);
    // Compared in both directions: a notice where none is due fails too.
    QCOMPARE(r.err.contains(QStringLiteral("als Windows-1252 gelesen")), noted);
}

void TestCli::utf8ForcedRefusesOtherText_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<bool>("fromFile");
    QTest::addColumn<QString>("at");
    // "Stelle" counts bytes from 0 and names the first byte of the faulty sequence. The blank
    // after the number keeps 2 from matching 20.
    QTest::newRow("Windows-1252, piped") << QByteArray("Gr\xfc\xdf" "e") << false << "Stelle 2 ";
    QTest::newRow("Windows-1252, from a file") << QByteArray("Gr\xfc\xdf" "e") << true << "Stelle 2 ";
    // The place is counted from the start of the input, not of the piece being read.
    QTest::newRow("fault after the first piece, from a file") << QByteArray(70000, 'a') + "\xe4" << true << "Stelle 70000 ";
    QTest::newRow("overlong form") << QByteArray("\xc1\x81z") << false << "Stelle 0 ";
    // After E0 the second byte must be at least A0; 81 would encode a character that fits in fewer
    // bytes.
    QTest::newRow("overlong three bytes") << QByteArray("ab\xe0\x81\x81z") << false << "Stelle 2 ";
    // ED A0 80 would be U+D800, a surrogate half, which UTF-8 forbids.
    QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80z") << true << "Stelle 0 ";
    // F4 90 80 80 works out as U+110000, one past the last code point.
    QTest::newRow("past U+10FFFF") << QByteArray("x\xf4\x90\x80\x80z") << true << "Stelle 1 ";
    // C3 opens a two-byte character, so the fault is certain only once the input has ended.
    QTest::newRow("cut off at the end") << QByteArray("abc\xc3") << true << "Stelle 3 ";
}

// --encoding utf-8 on text that is no UTF-8: an error naming where, exit
// code 1, and from a file nothing written (the text is never read lossily).
void TestCli::utf8ForcedRefusesOtherText()
{
    QFETCH(QByteArray, input);
    QFETCH(bool, fromFile);
    QFETCH(QString, at);
    QTemporaryDir dir;
    QStringList args{"chiffrieren", "-k", "Zebra", "--encoding", "utf-8"};
    if (fromFile) {
        QFile file(dir.filePath("text"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(input);
        file.close();
        args << file.fileName();
    }
    const Run r = cli(args, fromFile ? QByteArray() : input);
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains("kein gültiges UTF-8") && r.err.contains(at), qPrintable(r.err));
    // For piped input the output is left unchecked. The row with 70000 letters gives this its
    // weight: the fault lies far in, yet nothing before it may have been written.
    if (fromFile)
        QVERIFY(r.out.isEmpty());
}

// The keyword read by the rule the input is read by: with --encoding utf-8
// its Windows-1252 bytes are refused, not read as GRE.
void TestCli::keywordReadAsTheInput_data()
{
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("output");
    // GRUESSE loses its repeated letters and becomes GRUES, which at position 0 stands under
    // ABCDE. Had the two bytes been dropped, the row would begin GREAB.
    QTest::newRow("found as Windows-1252") << "" << 0 << "GRUES \n";
    QTest::newRow("Windows-1252 given") << "--encoding=cp1252" << 0 << "GRUES \n";
    QTest::newRow("UTF-8 given: refused") << "--encoding=utf-8" << 2 << "";
}

// The keyword read by the rule the input is read by: its Windows-1252
// bytes read as Windows-1252 (GRUESE, not GRE), or refused where UTF-8 is
// required. The bytes go through the shell, as a user's would.
void TestCli::keywordReadAsTheInput()
{
    QFETCH(QString, encoding);
    QFETCH(int, code);
    QFETCH(QString, output);
    QProcess p;
    // After -c the script, the next argument is $0 (the program) and the one after it $1. $1
    // stands unquoted on purpose: empty, it vanishes instead of arriving as an empty argument.
    // printf turns the octal \374\337 into the bytes FC DF, which a QString argument could not
    // carry as such.
    p.start("/bin/sh", {"-c", "printf abcde | \"$0\" chiffrieren $1 -k \"$(printf 'Gr\\374\\337e')\"",
                        QStringLiteral(VALTRIN_CLI), encoding});
    QVERIFY(p.waitForFinished(20000));
    // The exit code of a pipeline is that of its last command, here valtrin-cli.
    QCOMPARE(p.exitCode(), code);
    QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()), output);
    if (code != 0)
        QVERIFY(QString::fromUtf8(p.readAllStandardError()).contains("Der Wert von -k ist kein gültiges UTF-8"));
}
void TestCli::frequenciesByEitherRule_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("first");
    // The ciphertext rule counts A to Z only, so nothing is counted here, and a total of zero must
    // still print as 0 %.
    QTest::newRow("ciphertext rule") << QStringList{} << QStringLiteral("A\t0\t~ 0 %");
    // Spelt out, the input is AEAEAESS: 3 A in 8 letters is 37.5 %. E has as many, and A comes
    // first by the alphabet.
    QTest::newRow("plaintext rule") << QStringList{"--klartext"} << QStringLiteral("A\t3\t~ 37.5 %");
}

void TestCli::frequenciesByEitherRule()
{
    QFETCH(QStringList, options);
    QFETCH(QString, first);
    const Run r = cli(QStringList{"haeufigkeit"} + options, QByteArray("ÄÄÄ ß"));
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out.split('\n').first(), first);
}

void TestCli::streamsLikeTheWholeText_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("chiffrieren") << "chiffrieren";
    QTest::newRow("dechiffrieren") << "dechiffrieren";
}

void TestCli::streamsLikeTheWholeText()
{
    QFETCH(QString, command);
    // Several pieces, with umlauts and digits across the places where one ends.
    QByteArray text;
    // The growing number changes the length of the repeated phrase, so the ends of the pieces fall
    // at varying places in it, inside two-byte umlauts and the three-byte dash too.
    for (int i = 0; text.size() < 300'000; ++i)
        text += "Grüße 7 aus München, Straße " + QByteArray::number(i) + " – x";
    QTemporaryFile file;
    const Run r = cli({command, "-k", "Geheimnis", "-p", "7", writeTemp(file, text)});
    QCOMPARE(r.code, 0);
    // The expected text is worked out in one go with the library's own functions, so this compares
    // streaming with whole-text work; it does not test the cipher itself.
    const std::string ansi = valtrin::Utf8ToAnsi(text.toStdString());
    const valtrin::Alphabet row = valtrin::BuildCipherAlphabet(valtrin::PrepareKeyword("Geheimnis"), 7);
    const std::string whole = command == "chiffrieren" ? valtrin::EncryptText(valtrin::NormalizePlaintext(ansi), row)
                                                       : valtrin::DecryptText(valtrin::NormalizeCiphertext(ansi), row);
    QCOMPARE(r.out.toStdString(), whole + "\n");
}

void TestCli::countsPast32Bits()
{
#ifdef VALTRIN_SANITIZED
    QSKIP("2.3 GB through the instrumented build takes minutes; the plain build runs it");
#endif
    // More letters than a 32-bit count holds, streamed as a user would pipe them.
    QProcess p;
    // 2300000000 lies above 2147483647, the top of a signed 32-bit count, but below 4294967295,
    // the top of an unsigned one. head and tr produce the letters on the fly, so no file of that
    // size is needed.
    p.start(QStringLiteral("sh"), {QStringLiteral("-c"),
                                   QStringLiteral("head -c 2300000000 /dev/zero | tr '\\0' e | '%1' haeufigkeit")
                                       .arg(QStringLiteral(VALTRIN_CLI))});
    QVERIFY(p.waitForFinished(240000));
    QCOMPARE(p.exitCode(), 0);
    const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split('\n');
    QCOMPARE(lines[0], QStringLiteral("E\t2300000000\t~ 100 %"));
    QCOMPARE(lines[1], QStringLiteral("A\t0\t~ 0 %"));
}

void TestCli::outOfMemoryIsAGermanMessage()
{
#ifdef VALTRIN_SANITIZED
    QSKIP("the sanitizers reserve more address space than the limit allows");
#endif
    // Under limits from half the program's file size up (its model tables
    // are linked in and mapped at start; what it maps may come to less than
    // the file, debug information and all), the lowest at which it starts
    // at all (`--version`; below, the system ends it before any code of its
    // own runs, by a failed load or a fault while mapping it) leave too
    // little for breaking a word-divided text: that must end in German with
    // exit code 1, never in an abort; a run that has enough memory breaks
    // the text.
    QProcess p;
    // ulimit -v counts in KiB, hence the division by 1024: a program file of 40960000 bytes gives
    // low = 40000 and limits from 20000 to 64000 in steps of 1000. Each round runs in its own
    // subshell, because a lowered limit cannot be raised again. A round whose --version fails
    // leaves without printing. $? is expanded before head runs and so still holds the code of
    // knacken, and $$ is the same in every subshell, so the last rm finds the file.
    p.start(QStringLiteral("sh"),
            {QStringLiteral("-c"),
             QStringLiteral("low=$(( $(stat -c %s '%1') / 1024 )); "
                            "for v in $(seq $((low / 2)) 1000 $((low + 24000))); do (ulimit -v $v; '%1' --version >/dev/null 2>&1 || exit 0; "
                            "echo 'Jir ep prd yshzf, tirf nsrh ep hxpfyyfr.' "
                            "| '%1' knacken >/dev/null 2>/tmp/oom.$$; echo \"$? $(head -c 200 /tmp/oom.$$ | tr '\\n' ' ')\"); done; rm -f /tmp/oom.$$")
                 .arg(QStringLiteral(VALTRIN_CLI))});
    QVERIFY(p.waitForFinished(120000));
    int german = 0;
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
        const int code = line.section(' ', 0, 0).toInt();
        // A process ended by a signal is reported by the shell as 128 plus the signal number, 134
        // for an abort, and fails here.
        QVERIFY2(code == 0 || code == 1, qPrintable(line));
        if (code == 1) {
            // tr has turned the line end of the message into a blank, which trimmed() takes off.
            QCOMPARE(line.section(' ', 1).trimmed(), QStringLiteral("valtrin-cli: Nicht genug Arbeitsspeicher."));
            ++german;
        }
    }
    // Without this the test would pass even if no limit had led to the message, or if the loop had
    // printed nothing at all.
    QVERIFY(german > 0);
}

// knacken breaks on the start of its input and decrypts the rest as it
// streams: under a limit of 300 MB, 400 MB of letters come out whole (400
// million letters, a space after each five, a line end).
void TestCli::knackenStreamsInBoundedMemory()
{
#ifdef VALTRIN_SANITIZED
    QSKIP("the sanitizers reserve more address space than the limit allows");
#endif
    QProcess p;
    // The limit is set in the outer shell, so all the commands of the pipeline inherit it. Their
    // exit code is that of wc, which says nothing about knacken: the byte count alone is the
    // proof.
    p.start(QStringLiteral("sh"),
            {QStringLiteral("-c"),
             QStringLiteral("ulimit -v 300000; head -c 400000000 /dev/zero | tr '\\0' A | '%1' knacken 2>/dev/null | wc -c")
                 .arg(QStringLiteral(VALTRIN_CLI))});
    QVERIFY(p.waitForFinished(240000));
    // 400000000 letters + 80000000 spaces + 1 line end = 480000001 bytes.
    QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()).trimmed(), QStringLiteral("480000001"));
}

// Makes a main() with a QCoreApplication, so the tests need no display. The class is declared in a
// .cpp file, which is why its generated moc code has to be included after it.
QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
