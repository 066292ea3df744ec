// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Helpers for driving the real window in tests.
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <functional>

#include "window/Unit1.h"

// Finds a form's controls by object name, fills and clicks them, reads their text back, and
// captures the message box an action opens. Every lookup ends in findChild. Where the name is
// missing, control() stops the whole test run through qFatal, so callers use its result unchecked.
// whileClosingDialog() watches the application's events while the action runs, because a modal box
// would otherwise block the test.
template <class T>
T* control(QWidget& form, const char* name)
{
    T* w = form.findChild<T*>(QString::fromLatin1(name));
    if (!w)
        qFatal("no control %s", name);
    return w;
}

inline QString paneText(QWidget& form, const char* name) { return control<QPlainTextEdit>(form, name)->toPlainText(); }

inline const QString kPlainRow = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");

// The worked example: "Morgen regnet es in der ganzen Stadt" under ZEBRA at 3.
inline const QString kWorkedPlain = QStringLiteral("MORGE NREGN ETESI NDERG ANZEN STADT ");
inline const QString kWorkedCipher = QStringLiteral("FKOIE JOEIJ EQEPA JGEOI XJWEJ PQXGQ ");

// The lines of a pane or list.
inline QStringList lines(QWidget& form, const char* name) { return paneText(form, name).split('\n'); }

inline QString cipherRowText(QWidget& form)
{
    QString row;
    // 28 to 53 gives 26 buttons, one per letter, read in order of their numbers.
    for (int k = 28; k <= 53; ++k)
        row += control<QAbstractButton>(form, QStringLiteral("Button%1").arg(k).toLatin1().constData())->text();
    return row;
}

inline void typeInto(QWidget& form, const char* name, const QString& text)
{
    if (auto* edit = form.findChild<QLineEdit*>(QString::fromLatin1(name)))
        edit->setText(text);
    else
        control<QPlainTextEdit>(form, name)->setPlainText(text);
}

inline void click(QWidget& form, const char* name) { QTest::mouseClick(control<QAbstractButton>(form, name), Qt::LeftButton); }

// When the action opens no box, shown stays false and the other fields keep their defaults.
struct SeenDialog {
    bool shown = false;
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
};

// Runs action; the message box it opens is read as it is shown and closed
// with its OK button.
inline SeenDialog whileClosingDialog(const std::function<void()>& action)
{
    struct Watcher : QObject {
        SeenDialog seen;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            auto* box = qobject_cast<QMessageBox*>(watched);
            // Just the first box is recorded and closed, so an action may open one modal box at
            // most.
            if (box && event->type() == QEvent::Show && !seen.shown) {
                seen.shown = true;
                seen.title = box->windowTitle();
                seen.text = box->text();
                seen.icon = box->icon();
                for (auto* b : box->buttons())
                    seen.buttons << b->text();
                // The click waits for the event loop, as the box is still being shown here. The
                // box must have an OK button.
                QTimer::singleShot(0, box, [box] { box->button(QMessageBox::Ok)->click(); });
            }
            return false;
        }
    } watcher;
    qApp->installEventFilter(&watcher);
    action();
    qApp->removeEventFilter(&watcher);
    return watcher.seen;
}
