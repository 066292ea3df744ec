// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExceptionDialog.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTranslator>

#include "ControlText.h"

namespace valtrin {

// Gives the title of the message boxes: "/opt/VALTRIN.bin" becomes "VALTRIN" and then "Valtrin".
// The first character keeps its case.
QString ApplicationTitle(const QString& programPath)
{
    QString name = QFileInfo(programPath).fileName();
    const qsizetype dot = name.indexOf(QChar('.'));
    if (dot >= 0)
        name.truncate(dot);
    if (name.size() > 1)
        name = name.left(1) + name.mid(1).toLower();
    return name;
}

QString ExceptionText(std::string_view message) { return ExceptionText(FromAnsi(message)); }

QString ExceptionText(const QString& message)
{
    QString text = message;
    // Codes are compared, not kinds of character: a text ending in '!' (0x21) or '.' stays, one
    // ending in a letter or in '?' (0x3F) gets the full stop.
    if (!text.isEmpty() && text.back().unicode() > '.')
        text.push_back(QLatin1Char('.'));
    return text;
}

// `most` counts UTF-16 units and must be at least 1, since the unit before the cut is looked at.
// With 40, a text of 41 keeps 40 and gets "…", or keeps 39 if the 40th is the first half of a
// surrogate pair.
QString QuotedForMessage(const QString& typed, qsizetype most)
{
    QString shown = typed;
    if (shown.size() > most) {
        qsizetype cut = most;
        if (shown.at(cut - 1).isHighSurrogate())
            --cut;  // not half a character
        shown = shown.left(cut) + QChar(0x2026);
    }
    shown.replace(QChar(0), QChar(0x2400));  // the sign for NUL
    return shown;
}

static void showBox(QWidget* parent, QMessageBox::Icon icon, const QString& text)
{
    QMessageBox box(icon, ApplicationTitle(QCoreApplication::applicationFilePath()), text,
                    QMessageBox::Ok, parent);
    box.setWindowModality(Qt::ApplicationModal);
    // The box waits for the user, so the busy cursor of a command that shows
    // it is lifted while it is open.
    int busy = 0;
    // Override cursors form a stack, so all of them are taken off and counted; lifting one of two
    // would still leave the wait cursor.
    for (; QGuiApplication::overrideCursor() != nullptr; ++busy)
        QGuiApplication::restoreOverrideCursor();
    box.exec();
    // Puts back as many as were lifted, so that each BusyCursor still finds its own to remove.
    while (busy-- > 0)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void ShowExceptionDialog(QWidget* parent, std::string_view message)
{
    showBox(parent, QMessageBox::Critical, ExceptionText(message));
}

void ShowExceptionDialog(QWidget* parent, const QString& message)
{
    showBox(parent, QMessageBox::Critical, ExceptionText(message));
}

void InstallGermanTranslation()
{
    // The application owns the translator, so the application object must exist before this call.
    // If loading fails, Qt's texts stay as they are.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
}

void ShowInformation(QWidget* parent, const QString& text)
{
    showBox(parent, QMessageBox::Information, text);
}

BusyCursor::BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }

BusyCursor::~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }

}  // namespace valtrin
