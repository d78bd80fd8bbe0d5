#include "app/closeshortcut.h"

#include <QAction>
#include <QCoreApplication>
#include <QWidget>

void CloseShortcut::install(QWidget *window)
{
    auto *close = new QAction(QCoreApplication::translate("CloseShortcut", "Close Window"), window);
    // Ctrl+W on every desktop, with the platform's own Close keys (Ctrl+F4 on some).
    QList<QKeySequence> keys {QKeySequence(Qt::CTRL | Qt::Key_W)};
    for (const QKeySequence &key : QKeySequence::keyBindings(QKeySequence::Close)) {
        if (!keys.contains(key))
            keys << key;
    }
    close->setShortcuts(keys);
    close->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(close, &QAction::triggered, window, &QWidget::close);
    window->addAction(close);
}
