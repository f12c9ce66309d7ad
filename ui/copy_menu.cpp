#include "ui/copy_menu.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>

namespace falomir::ui {

namespace {

void ShowCopyMenu(QLabel* label, const QPoint& pos) {
    // One menu per right click, gone once it closes, so it always offers
    // the text the label shows now.
    auto* menu = new QMenu(label);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QString text = label->text().trimmed();
    QAction* copy = menu->addAction(QString::fromUtf8(kCopyItem));
    copy->setEnabled(!text.isEmpty());
    QObject::connect(copy, &QAction::triggered, label,
                     [text] { QGuiApplication::clipboard()->setText(text); });
    menu->popup(label->mapToGlobal(pos));
}

}  // namespace

void InstallCopyMenu(std::initializer_list<QLabel*> labels) {
    for (QLabel* label : labels) {
        label->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(label, &QWidget::customContextMenuRequested, label,
                         [label](const QPoint& pos) { ShowCopyMenu(label, pos); });
    }
}

}  // namespace falomir::ui
