// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QPlainTextEdit;

namespace valtrin {

// Keeps the pane's word wrap linear in the length of its text. Lines break at
// word boundaries and, where a line has none, anywhere; Qt's mode for exactly
// that rescans the rest of an unbroken run for every line, which takes minutes
// on a long ciphertext pasted without spaces. While the pane holds such a run
// it wraps anywhere instead, which lays out those lines alike.
void KeepWrapLinear(QPlainTextEdit* pane);

}  // namespace valtrin
