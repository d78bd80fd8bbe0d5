#include "app/shortcutrecorder.h"

#include "platform/globalshortcutregistry.h"

#include <QHBoxLayout>
#include <QKeySequenceEdit>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>

#include <algorithm>
#include <cmath>

ShortcutRecorder::ShortcutRecorder(const QString &shortcutName, QWidget *parent)
    : QWidget(parent)
    , m_name(shortcutName)
    , m_edit(new QKeySequenceEdit(GlobalShortcutRegistry::keys(shortcutName), this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_edit->setAccessibleName(tr("Keyboard shortcut"));
    // Wide enough for its whole prompt ("Press shortcut"), which runs long in some languages.
    if (const QLineEdit *field = m_edit->findChild<QLineEdit *>()) {
        QStyleOptionFrame option;
        option.initFrom(field);
        option.rect = QRect(0, 0, 1000, field->sizeHint().height());
        option.lineWidth = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field);
        const QRect contents = field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field);
        // Beside the frame, a line edit keeps 2 px either side of its text and one for the cursor.
        const int around = option.rect.width() - contents.width() + field->textMargins().left()
            + field->textMargins().right() + 2 * 2 + 1;
        const int prompt = int(std::ceil(QFontMetricsF(field->font()).horizontalAdvance(field->placeholderText())));
        m_edit->setMinimumWidth(std::max(m_edit->minimumSizeHint().width(), prompt + around));
    }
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
