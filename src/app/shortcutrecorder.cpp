#include "app/shortcutrecorder.h"

#include "platform/globalshortcutregistry.h"

#include <QHBoxLayout>
#include <QKeySequenceEdit>
#include <QToolButton>

ShortcutRecorder::ShortcutRecorder(const QString &shortcutName, QWidget *parent)
    : QWidget(parent)
    , m_name(shortcutName)
    , m_edit(new QKeySequenceEdit(GlobalShortcutRegistry::keys(shortcutName), this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_edit->setAccessibleName(tr("Keyboard shortcut"));
    layout->addWidget(m_edit);
    auto *clear = new QToolButton(this);
    clear->setText(tr("Clear"));
    layout->addWidget(clear);
    connect(m_edit, &QKeySequenceEdit::editingFinished, this, [this] {
        // A global shortcut is one chord; keep the first.
        const QKeySequence keys
            = m_edit->keySequence().isEmpty() ? QKeySequence() : QKeySequence(m_edit->keySequence()[0]);
        m_edit->setKeySequence(keys);
        GlobalShortcutRegistry::setKeys(m_name, keys);
    });
    connect(clear, &QToolButton::clicked, this, [this] {
        m_edit->clear();
        GlobalShortcutRegistry::setKeys(m_name, {});
    });
}
