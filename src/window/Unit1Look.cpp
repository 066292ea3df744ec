// SPDX-License-Identifier: GPL-3.0-or-later
// How the main window is built and looks: the alphabet rows, fonts and
// colours, and its place on the screen.
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>

#include "PaneWrap.h"
#include "Placement.h"
#include "Unit1.h"
#include "ui_Unit1.h"

using namespace valtrin;

namespace {

constexpr int kColumnStep = 32;

}  // namespace

void TForm1::createAlphabetRows()
{
    for (int k = 0; k < 26; ++k) {
        const QString letter(QChar('A' + k));
        for (auto [group, number] : {std::pair{ui->GroupBox1, 1 + k}, std::pair{ui->GroupBox2, 28 + k}}) {
            auto* button = new QPushButton(letter, group);
            button->setObjectName(QStringLiteral("Button%1").arg(number));
            button->setGeometry(16 + kColumnStep * k, 16, 25, 25);
            button->setFocusPolicy(Qt::NoFocus);
        }
        auto* label = new QLabel(QString::number(k + 1), ui->GroupBox1->parentWidget());
        label->setObjectName(QStringLiteral("Label%1").arg(k + 1));
        label->setGeometry(24 + kColumnStep * k, 104, k < 9 ? 6 : 12, 13);
    }
    // The rows cannot be used, but their letters must stay readable.
    for (auto* group : {ui->GroupBox1, ui->GroupBox2}) {
        QPalette pal = group->palette();
        pal.setColor(QPalette::Disabled, QPalette::ButtonText, pal.color(QPalette::Active, QPalette::ButtonText));
        pal.setColor(QPalette::Disabled, QPalette::WindowText, pal.color(QPalette::Active, QPalette::WindowText));
        group->setPalette(pal);
    }
}

void TForm1::applyLook(QWidget* client)
{
    // Liberation Sans has the metrics of the classic 8-point dialog font.
    QFont dialogFont(QStringLiteral("Liberation Sans"));
    dialogFont.setPointSize(8);
    client->setFont(dialogFont);
    QFont heading(QStringLiteral("Liberation Sans"));
    heading.setBold(true);
    heading.setPixelSize(15);
    ui->Label27->setFont(heading);
    ui->Label28->setFont(heading);
    // Labels grow to their text, as labels of the classic toolkit sized themselves.
    for (auto* label : client->findChildren<QLabel*>()) {
        const int needed = label->fontMetrics().horizontalAdvance(label->text());
        if (needed > label->width())
            label->resize(needed, label->height());
    }

    const QColor medGray(160, 160, 164);
    for (auto* pane : {ui->Memo1, ui->Memo2}) {
        QPalette pal = pane->palette();
        pal.setColor(QPalette::Base, medGray);
        pane->setPalette(pal);
        KeepWrapLinear(pane);
    }
    // The lists read as columns of text on their group's background.
    for (auto* list : client->findChildren<QPlainTextEdit*>()) {
        if (!list->isReadOnly())
            continue;
        QPalette pal = list->palette();
        pal.setColor(QPalette::Base, Qt::transparent);
        list->setPalette(pal);
        list->document()->setDocumentMargin(0);
    }
    client->setAutoFillBackground(true);
}

void TForm1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!placed_) {
        placed_ = true;
        // The described place and size are those of the outer frame, caption
        // bar included; a smaller screen gets as much as it can show.
        FitWindowToScreen(this, kDescribedFrame);
        ui->Memo1->setFocus();
    }
}
