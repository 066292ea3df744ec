// SPDX-License-Identifier: GPL-3.0-or-later
#include "ControlText.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <array>

#include "../cipher/Encoding.h"

namespace valtrin {

namespace {

std::string_view beforeNul(std::string_view text)
{
    const auto nul = text.find('\0');
    return nul == std::string_view::npos ? text : text.substr(0, nul);
}

// Pane text: line breaks of the 8-bit text (CR LF, or a lone CR or LF) become
// the pane's paragraph breaks.
QString paneText(std::string_view text)
{
    QString out;
    out.reserve(static_cast<qsizetype>(text.size()));
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\r') {
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            out.append(QChar('\n'));
        } else {
            out.append(QChar(static_cast<char16_t>(AnsiToUnicode(c))));
        }
    }
    return out;
}

}  // namespace

// Unicode to Windows-1252, one '?' for each character the page lacks; for a
// pane, its paragraph and line separators become CR LF.
static std::string convert(const QString& text, bool paneBreaks)
{
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()) + 64);
    const qsizetype n = text.size();
    const QChar* d = text.constData();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = d[i].unicode();
        if (paneBreaks && (u == QChar::ParagraphSeparator || u == QChar::LineSeparator || u == '\n'))
            out.append("\r\n");
        else if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(d[i + 1].unicode()))
            ++i, out.push_back('?');
        else
            AppendAnsi(u, out);
    }
    return out;
}

std::string ToAnsi(const QString& text) { return convert(text, false); }

QString FromAnsi(std::string_view text)
{
    QString out;
    out.reserve(static_cast<qsizetype>(text.size()));
    for (char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        out.append(QChar(static_cast<char16_t>(AnsiToUnicode(c))));
    }
    return out;
}

std::string ReadText(const QPlainTextEdit* memo)
{
    // The raw text keeps no-break spaces, which the plain text would turn into blanks.
    return convert(memo->document()->toRawText(), true);
}

std::string ReadText(const QLineEdit* edit) { return ToAnsi(edit->text()); }

std::string ReadText(const QAbstractButton* button) { return ToAnsi(button->text()); }

void WriteText(QPlainTextEdit* memo, std::string_view text)
{
    text = beforeNul(text);
    const QString next = paneText(text);
    // Cheap length test first: a whole book is not read back for nothing.
    if (memo->document()->characterCount() - 1 == next.size()
        && memo->document()->toRawText().replace(QChar::ParagraphSeparator, QChar('\n')) == next)
        return;
    ReplaceText(memo, next);
}

void WriteText(QLineEdit* edit, std::string_view text) { ReplaceText(edit, FromAnsi(beforeNul(text))); }

void ReplaceText(QPlainTextEdit* memo, const QString& text)
{
    // One edit block is one undo step; the text before it stays in the
    // document's undo history, where setPlainText would have dropped it.
    QTextCursor cursor(memo->document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    if (text.isEmpty())
        cursor.removeSelectedText();
    else
        cursor.insertText(text);
    cursor.endEditBlock();
    // The pane shows the start of its new text, as after any fresh text.
    cursor.movePosition(QTextCursor::Start);
    memo->setTextCursor(cursor);
}

void ReplaceText(QLineEdit* edit, const QString& text)
{
    if (edit->text() == text)
        return;
    // Selecting all and inserting is one undo step of the field (setText
    // would clear its history).
    edit->selectAll();
    if (text.isEmpty())
        edit->del();
    else
        edit->insert(text);
    // Moving the cursor closes the step, so the user's next typing is a step
    // of its own and not merged into this one.
    edit->home(false);
    edit->end(false);
}

void WriteText(QAbstractButton* button, std::string_view text)
{
    const QString next = FromAnsi(beforeNul(text));
    if (button->text() != next)
        button->setText(next);
}

}  // namespace valtrin
