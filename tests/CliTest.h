// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// valtrin-cli run as a user runs it: arguments, standard input, exit code.
#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace valtrin::test {

// Holds what one finished run of valtrin-cli leaves behind, filled by cli(), which starts the
// program, feeds it the input and waits for its end.
struct Run {
    int code = -1;
    QString out, err;
};

inline Run cli(const QStringList& args, const QByteArray& input = {}, const QString& outputFile = {},
               const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(environment);
    // With an output file the process writes there directly, so Run::out stays empty.
    if (!outputFile.isEmpty())
        p.setStandardOutputFile(outputFile);
    p.start(QStringLiteral(VALTRIN_CLI), args);
    p.write(input);
    // Closing the channel signals the end of input; without it a program reading standard input to
    // its end would wait until the 20 seconds are over.
    p.closeWriteChannel();
    if (!p.waitForFinished(20000))
        qFatal("valtrin-cli hangs");
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

inline const QByteArray kText = "Am Abend kamen die Fischer mit ihren Booten in den kleinen Hafen zurück. Der Wind hatte sich "
                                "gelegt, und über dem Wasser lag ein feiner Nebel, durch den die Lichter der Häuser schimmerten.";

}  // namespace valtrin::test
