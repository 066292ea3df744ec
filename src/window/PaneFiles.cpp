// SPDX-License-Identifier: GPL-3.0-or-later
#include "PaneFiles.h"

#include <QAction>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QUrl>

#include "ControlText.h"
#include "ExceptionDialog.h"
#include "cipher/TextFile.h"

namespace {

// The folder of the file opened or saved last, for the next dialog.
QString lastFolder = QDir::homePath();

// chooseAndSave() finds the encoding by comparing the chosen filter with these texts, so they must
// differ from each other.
const QString kUtf8Filter = QStringLiteral("Text in UTF-8 (*.txt)");
const QString kCp1252Filter = QStringLiteral("Text in Windows-1252 (*.txt)");
const QString kAnyFilter = QStringLiteral("Alle Dateien (*)");

// The one local file a drag brings, if that is what it brings.
QString droppedFile(const QMimeData* data)
{
    // The order matters: the URL list is asked for only when there is one, and its front only when
    // it holds exactly one.
    if (!data || !data->hasUrls() || data->urls().size() != 1 || !data->urls().front().isLocalFile())
        return {};
    return data->urls().front().toLocalFile();
}

QString quoted(const QString& path) { return QString::fromUtf8("\u201E") + path + QString::fromUtf8("\u201C"); }

}  // namespace

// The pane is the parent of this object and of both actions, so they go when it goes.
PaneFiles::PaneFiles(QPlainTextEdit* pane)
    : QObject(pane), pane_(pane),
      open_(new QAction(QStringLiteral("Datei öffnen …"), pane)),
      save_(new QAction(QStringLiteral("Speichern unter …"), pane))
{
    open_->setShortcut(QKeySequence::Open);
    save_->setShortcut(QKeySequence::Save);
    for (QAction* action : {open_, save_}) {
        action->setShortcutContext(Qt::WidgetShortcut);  // the pane with focus, not its neighbour
        // A widget shortcut works only through a widget that holds the action, so the pane gets it
        // even though the menu adds it too.
        pane_->addAction(action);
    }
    connect(open_, &QAction::triggered, this, &PaneFiles::chooseAndOpen);
    connect(save_, &QAction::triggered, this, &PaneFiles::chooseAndSave);
    // The pane now reports the request instead of opening its own menu, which lets
    // showContextMenu() extend that menu.
    pane_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(pane_, &QWidget::customContextMenuRequested, this, &PaneFiles::showContextMenu);
    // Drags arrive at the viewport, not at the pane itself. The pointer is kept so that
    // eventFilter() can compare it without asking the pane.
    viewport_ = pane_->viewport();
    viewport_->installEventFilter(this);
}

void PaneFiles::showContextMenu(const QPoint& at)
{
    // A new menu is made each time, and the caller owns it.
    QMenu* menu = pane_->createStandardContextMenu(at);
    menu->addSeparator();
    menu->addAction(open_);
    menu->addAction(save_);
    // popup() returns at once, so the menu has to outlive this method and deletes itself when
    // closed. The two actions belong to the pane and remain.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(pane_->viewport()->mapToGlobal(at));
}

bool PaneFiles::eventFilter(QObject* watched, QEvent* event)
{
    // A dropped file is opened; dropped text is left to the pane, which inserts it.
    // Only drag events are looked at: others also come while the pane is
    // being destroyed, when it may no longer be asked for anything.
    const bool drag = event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove
                      || event->type() == QEvent::Drop;
    if (drag && watched == viewport_) {
        // Valid for all three kinds of event, since Qt's drag enter and drag move events derive
        // from QDropEvent.
        auto* drop = static_cast<QDropEvent*>(event);
        const QString file = droppedFile(drop->mimeData());
        if (file.isEmpty())
            return false;
        // Copy tells the drag's source that its file is to stay where it is.
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        // Entering and moving must be accepted too, or no drop would follow; only the drop itself
        // opens the file.
        if (event->type() == QEvent::Drop)
            open(file);
        // True keeps the event from the pane, which would otherwise handle the drop as well.
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void PaneFiles::fail(const QString& message) { valtrin::ShowExceptionDialog(pane_->window(), message); }

// Each check comes before the pane is touched, so a failure shows its message and leaves both the
// text and the remembered folder alone.
bool PaneFiles::open(const QString& path)
{
    QFile file(path);
    const QFileInfo info(path);
    if (info.isDir()) {
        fail(QStringLiteral("%1 ist ein Ordner, keine Datei").arg(quoted(path)));
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        fail(QStringLiteral("%1 kann nicht geöffnet werden: %2").arg(quoted(path), file.errorString()));
        return false;
    }
    // Asked before reading, so that a file over the limit is not loaded first.
    if (file.size() > kLargestFile) {
        fail(QStringLiteral("%1 ist größer als 16 MB. Das Fenster ist für Texte gedacht, die man liest; "
                            "so große Texte chiffriert, dechiffriert, zählt und knackt valtrin-cli "
                            "(siehe „man valtrin-cli“)")
                 .arg(quoted(path)));
        return false;
    }
    const QByteArray bytes = file.readAll();
    // readAll() returns what it got even after a failure, so only the error state tells a broken
    // read from a short file.
    if (file.error() != QFileDevice::NoError) {
        fail(QStringLiteral("%1 kann nicht gelesen werden: %2").arg(quoted(path), file.errorString()));
        return false;
    }
    // Points into bytes without copying, so bytes must stay unchanged while it is in use.
    const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    if (!valtrin::IsText(view)) {
        fail(QStringLiteral("%1 ist keine Textdatei; der Text bleibt, wie er ist").arg(quoted(path)));
        return false;
    }
    // UTF-8 keeps every character it has; other text is read as Windows-1252.
    bool cp1252 = false;
    const std::string ansi = valtrin::DecodeText(view, cp1252);
    // For UTF-8 the bytes are decoded directly and ansi is left aside, since it could not hold
    // characters beyond Windows-1252.
    QString text = cp1252 ? valtrin::FromAnsi(ansi) : QString::fromUtf8(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Goes in as one undo step, so Ctrl+Z brings back the text from before the file.
    valtrin::ReplaceText(pane_, text);
    lastFolder = info.absolutePath();
    return true;
}

bool PaneFiles::save(const QString& path, Encoding encoding)
{
    const QString text = pane_->toPlainText();
    QByteArray bytes;
    if (encoding == Encoding::Utf8) {
        bytes = text.toUtf8();
    } else {
        // Nothing is saved as '?': a character Windows-1252 lacks stops the save.
        const std::string ansi = valtrin::ToAnsi(text);
        // Converting there and back shows a loss: a character the page lacks returns as '?' and
        // differs, while a '?' in the text returns as itself.
        if (valtrin::FromAnsi(ansi) != text) {
            fail(QStringLiteral("Der Text enthält Zeichen, die Windows-1252 nicht kennt; "
                                "als UTF-8 gespeichert bleibt er ganz. Nichts gespeichert"));
            return false;
        }
        bytes = QByteArray(ansi.data(), static_cast<qsizetype>(ansi.size()));
    }
    // Written beside the file and put in its place only when whole: a failed
    // save leaves the old file as it was.
    QSaveFile file(path);
    // The steps run in this order and stop at the first that fails. Only commit() replaces the old
    // file; without it QSaveFile drops what was written.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        fail(QStringLiteral("%1 kann nicht gespeichert werden: %2. Die Datei bleibt, wie sie war")
                 .arg(quoted(path), file.errorString()));
        return false;
    }
    // Only a successful save moves the folder for the next dialog.
    lastFolder = QFileInfo(path).absolutePath();
    return true;
}

void PaneFiles::chooseAndOpen()
{
    QFileDialog dialog(pane_->window(), QStringLiteral("Datei öffnen"), lastFolder);
    dialog.setObjectName(QStringLiteral("OpenDialog"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({QStringLiteral("Textdateien (*.txt)"), kAnyFilter});
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        open(dialog.selectedFiles().front());
}

void PaneFiles::chooseAndSave()
{
    QFileDialog dialog(pane_->window(), QStringLiteral("Speichern unter"), lastFolder);
    dialog.setObjectName(QStringLiteral("SaveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters({kUtf8Filter, kCp1252Filter, kAnyFilter});
    // Added to a name typed without an ending: "brief" becomes "brief.txt".
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    // Windows-1252 is used only when its filter is chosen; "Alle Dateien" saves as UTF-8 too. A
    // cancelled dialog saves nothing.
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        save(dialog.selectedFiles().front(),
             dialog.selectedNameFilter() == kCp1252Filter ? Encoding::Cp1252 : Encoding::Utf8);
}
