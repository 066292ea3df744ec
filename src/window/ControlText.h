// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one place where control text (Unicode) meets the program's text
// (8-bit Windows-1252).
#include <QString>
#include <string>
#include <string_view>

class QAbstractButton;
class QLineEdit;
class QPlainTextEdit;

namespace valtrin {

// A character that Windows-1252 cannot hold becomes '?', but capital sharp s
// reads as SS.
std::string ToAnsi(const QString& text);
QString FromAnsi(std::string_view text);

// Reading gives the whole content; the lines of a pane are joined by CR LF.
std::string ReadText(const QPlainTextEdit* memo);
std::string ReadText(const QLineEdit* edit);
std::string ReadText(const QAbstractButton* button);

// Writing replaces the whole content with what precedes the first code 0;
// writing the current text again changes nothing.
void WriteText(QPlainTextEdit* memo, std::string_view text);
void WriteText(QLineEdit* edit, std::string_view text);
void WriteText(QAbstractButton* button, std::string_view text);

// Replaces the whole content as one undo step of the control: Ctrl+Z brings
// back what it held before. Text for panes and fields goes through here.
void ReplaceText(QPlainTextEdit* memo, const QString& text);
void ReplaceText(QLineEdit* edit, const QString& text);

}  // namespace valtrin
