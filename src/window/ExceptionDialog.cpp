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

QString ExceptionText(std::string_view message)
{
    std::string text(message);
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.')
        text.push_back('.');
    return FromAnsi(text);
}

static void showBox(QWidget* parent, QMessageBox::Icon icon, const QString& text)
{
    QMessageBox box(icon, ApplicationTitle(QCoreApplication::applicationFilePath()), text,
                    QMessageBox::Ok, parent);
    box.setWindowModality(Qt::ApplicationModal);
    // The box waits for the user, so the busy cursor of a command that shows
    // it is lifted while it is open.
    int busy = 0;
    for (; QGuiApplication::overrideCursor() != nullptr; ++busy)
        QGuiApplication::restoreOverrideCursor();
    box.exec();
    while (busy-- > 0)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void ShowExceptionDialog(QWidget* parent, std::string_view message)
{
    showBox(parent, QMessageBox::Critical, ExceptionText(message));
}

void InstallGermanTranslation()
{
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
