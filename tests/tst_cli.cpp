// valtrin-cli run as a user runs it: arguments, standard input, exit code.
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryFile>
#include <QTest>

namespace {

struct Run {
    int code = -1;
    QString out, err;
};

Run cli(const QStringList& args, const QByteArray& input = {})
{
    QProcess p;
    p.start(QStringLiteral(VALTRIN_CLI), args);
    p.write(input);
    p.closeWriteChannel();
    if (!p.waitForFinished(20000))
        qFatal("valtrin-cli hangs");
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

const QByteArray kText = "Am Abend kamen die Fischer mit ihren Booten in den kleinen Hafen zurück. Der Wind hatte sich "
                         "gelegt, und über dem Wasser lag ein feiner Nebel, durch den die Lichter der Häuser schimmerten.";

}  // namespace

class TestCli : public QObject {
    Q_OBJECT
private slots:
    void cipherCommands_data();
    void cipherCommands();
    void wrongUsage_data();
    void wrongUsage();
    void helpIsGerman();
    void readsAFile();
    void frequencies();
    void breaksAndReportsJson();
    void breakingNothing();
};

void TestCli::cipherCommands_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("output");
    QTest::newRow("plain row") << QStringList{"chiffrieren", "-k", "", "-p", "0"} << QByteArray("Hallo Welt 3, Zürich!")
                               << "HALLO WELTD REIZU ERICH \n";
    QTest::newRow("keyword") << QStringList{"chiffrieren", "-k", "zebra", "-p", "2"} << QByteArray("Morgen regnet es")
                             << "IKNAB JNBAJ BPBO\n";
    QTest::newRow("decrypt") << QStringList{"dechiffrieren", "-p", "2", "-k", "ZEBRA"} << QByteArray("ik nab\njnbaj bpbo")
                             << "MORGE NREGN ETES\n";
    QTest::newRow("negative position") << QStringList{"chiffrieren", "-k", "", "-p", "-1"} << QByteArray("abc")
                                       << "BCD\n";
    QTest::newRow("accents and capital sharp s") << QStringList{"chiffrieren", "-k", "", "-p", "0"}
                                                 << QByteArray("Café STRAẞE Œuvre") << "CAFES TRASS EOEUV RE\n";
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
    QTest::newRow("missing keyword") << QStringList{"chiffrieren", "-p", "3"} << "braucht -k";
    QTest::newRow("option without value") << QStringList{"chiffrieren", "-p", "3", "-k"} << "braucht einen Wert";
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
    file.close();
    const Run r = cli({"chiffrieren", "-k", "", "-p", "0", file.fileName()});
    QCOMPARE(r.out, QStringLiteral("STRAS SEEIN SZWEI \n"));
    const Run missing = cli({"haeufigkeit", file.fileName() + ".fehlt"});
    QCOMPARE(missing.code, 1);
    QVERIFY(missing.err.contains(QStringLiteral("kann nicht gelesen werden")));
}

void TestCli::frequencies()
{
    const Run r = cli({"haeufigkeit"}, "aab ?!");
    QCOMPARE(r.code, 0);
    const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 26);
    QVERIFY(lines[0].startsWith("A\t2\t~ 66"));
    QVERIFY(lines[1].startsWith("B\t1\t~ 33"));
    QCOMPARE(lines[25], QStringLiteral("Z\t0\t~ 0 %"));
}

void TestCli::breaksAndReportsJson()
{
    const Run encrypted = cli({"chiffrieren", "-k", "Fischerboot", "-p", "7"}, kText);
    const Run broken = cli({"knacken", "--json"}, encrypted.out.toUtf8());
    QCOMPARE(broken.code, 0);
    const QJsonObject o = QJsonDocument::fromJson(broken.out.toUtf8()).object();
    const Run normalized = cli({"chiffrieren", "-k", "", "-p", "0"}, kText);
    QCOMPARE(o.value("plaintext").toString(), normalized.out.trimmed().remove(' '));
    QCOMPARE(o.value("keyword").toString(), QStringLiteral("FISCHERBOT"));
    QCOMPARE(o.value("position").toInt(), 7);
    QCOMPARE(o.value("alphabet").toString().size(), 26);
    QCOMPARE(o.value("confident").toBool(), true);
    // Without --json: the plaintext in groups of five.
    QCOMPARE(cli({"knacken"}, encrypted.out.toUtf8()).out, normalized.out);
}

void TestCli::breakingNothing()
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

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
