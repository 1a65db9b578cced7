// Esc and the desktop's Close keys close a tool window.
#include "windowclosekeys.h"

#include <QAction>
#include <QKeySequence>
#include <QWidget>

void WindowCloseKeys::install(QWidget &window)
{
    // Ctrl+W is the Close key of every desktop; the platform may name more.
    QList<QKeySequence> keys = {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)};
    for (const QKeySequence &key : QKeySequence::keyBindings(QKeySequence::Close))
        if (!keys.contains(key))
            keys.append(key);
    auto *close = new QAction(&window);
    close->setShortcuts(keys);
    close->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(close, &QAction::triggered, &window, &QWidget::close);
    window.addAction(close);
}
