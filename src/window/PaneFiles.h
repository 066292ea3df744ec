// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A pane's text to and from files: "Datei öffnen …" and "Speichern unter …"
// in its context menu, Ctrl+O and Ctrl+S while it has focus, and a file
// dropped on it. Opening is one undo step of the pane; saving replaces the
// file whole or not at all.
#include <QObject>
#include <QString>

class QAction;
class QPlainTextEdit;

class PaneFiles : public QObject {
    Q_OBJECT
public:
    enum class Encoding { Utf8, Cp1252 };

    // Files bigger than this are left to valtrin-cli: the pane's text widget
    // needs about 90 bytes a character there, and the window is for texts a
    // person reads.
    static constexpr qint64 kLargestFile = 16 * 1024 * 1024;

    explicit PaneFiles(QPlainTextEdit* pane);

    // Opens a file into the pane; on failure says why (a message box) and
    // changes nothing.
    bool open(const QString& path);
    bool save(const QString& path, Encoding encoding);

    // The file dialogs, starting in the folder used last.
    void chooseAndOpen();
    void chooseAndSave();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showContextMenu(const QPoint& at);
    void fail(const QString& message);

    QPlainTextEdit* pane_;
    QWidget* viewport_ = nullptr;  // where drops arrive
    QAction* open_;
    QAction* save_;
};
