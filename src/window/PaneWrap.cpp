// SPDX-License-Identifier: GPL-3.0-or-later
#include "PaneWrap.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace valtrin {

namespace {

// No line of a pane holds this many characters, so a run this long has a line
// without a word boundary.
constexpr int kUnbrokenRun = 400;

// Spaces (paragraph separators among them) and hyphens.
bool breaksLine(QChar c) { return c.isSpace() || c == QChar('-'); }

bool hasUnbrokenRun(const QString& text)
{
    int run = 0;
    for (QChar c : text) {
        run = breaksLine(c) ? 0 : run + 1;
        if (run >= kUnbrokenRun)
            return true;
    }
    return false;
}

// Only a paragraph at least a run long can hold one; the others are not read.
bool anyParagraphHasUnbrokenRun(QTextDocument* document)
{
    for (QTextBlock block = document->firstBlock(); block.isValid(); block = block.next())
        if (block.length() > kUnbrokenRun && hasUnbrokenRun(block.text()))
            return true;
    return false;
}

QString textBetween(QTextDocument* document, int from, int to)
{
    QTextCursor cursor(document);
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    return cursor.selectedText();
}

}  // namespace

void KeepWrapLinear(QPlainTextEdit* pane)
{
    QTextDocument* document = pane->document();
    // The document reports a change before it lays the change out, so the
    // mode is right before the first line is broken.
    QObject::connect(document, &QTextDocument::contentsChange, pane, [pane, document](int from, int, int added) {
        const int end = document->characterCount() - 1;
        bool unbroken;
        if (2 * added >= end) {
            // Most of the text is new (a paste, a command's result): look at all of it.
            unbroken = anyParagraphHasUnbrokenRun(document);
        } else {
            // An edit: only a run through the changed part can have grown long.
            unbroken = pane->wordWrapMode() == QTextOption::WrapAnywhere
                       || hasUnbrokenRun(textBetween(document, std::max(0, from - kUnbrokenRun),
                                                     std::min(end, from + added + kUnbrokenRun)));
        }
        pane->setWordWrapMode(unbroken ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere);
    });
}

}  // namespace valtrin
