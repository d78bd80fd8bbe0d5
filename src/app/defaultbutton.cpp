/*
 * An event filter clicks the button on a plain Return or Enter that reaches the page or its
 * window. It learns the window from the page's first Show event.
 */
#include "app/defaultbutton.h"

#include <QAbstractButton>
#include <QKeyEvent>

DefaultButton::DefaultButton(QAbstractButton *button)
    : QObject(button)
    , m_button(button)
{
}

void DefaultButton::set(QWidget *page, QAbstractButton *button)
{
    page->installEventFilter(new DefaultButton(button));
}

bool DefaultButton::eventFilter(QObject *watched, QEvent *event)
{
    // Keys reach the page only from controls inside it; the window sees those
    // pressed while the focus is on the page's host.
    if (event->type() == QEvent::Show && watched->isWidgetType() && !m_window) {
        m_window = static_cast<QWidget *>(watched)->window();
        // A page that is its own window already has this filter from set().
        if (m_window != watched)
            m_window->installEventFilter(this);
    }
    if (event->type() != QEvent::KeyPress || !m_button)
        return QObject::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Enter on the number pad carries KeypadModifier, so it is masked out; Ctrl+Return still
    // passes through.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (!enter || modifiers != Qt::NoModifier || !m_button->isVisible() || !m_button->isEnabled())
        return QObject::eventFilter(watched, event);
    m_button->click();
    return true;
}
