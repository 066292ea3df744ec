// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <stdexcept>
#include <QString>
#include <string_view>

class QWidget;

namespace valtrin {

// The program file's name without folder and without everything from its
// first full stop, every character after the first in lower case.
QString ApplicationTitle(const QString& programPath);

// A failure whose message (UTF-8) the window shows as it stands, for
// messages that quote what the user typed.
class ShownError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The message with a full stop appended when it is not empty and its last
// character's code is above that of '.'.
QString ExceptionText(std::string_view message);
QString ExceptionText(const QString& message);

// Typed text as a message quotes it: every character as typed, a NUL as a
// visible sign, and a long text cut after `most` characters with "…".
QString QuotedForMessage(const QString& typed, qsizetype most = 40);

// Shows the error dialog for a failed command (title, error icon, OK) and
// returns when the user has closed it.
void ShowExceptionDialog(QWidget* parent, std::string_view message);
void ShowExceptionDialog(QWidget* parent, const QString& message);

// Loads Qt's German translation so that Qt's own texts are German.
void InstallGermanTranslation();

// Shows a German information message with an OK button.
void ShowInformation(QWidget* parent, const QString& text);

// The wait cursor while work runs; a message box above lifts it while it is open.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace valtrin
