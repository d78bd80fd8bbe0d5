#pragma once

#include <QObject>
#include <QPointer>

class QAbstractButton;
class QWidget;

// Return and Enter press a page's default button when the focused control
// has no use for them, as in a dialog; pages that are not dialogs set it here.
class DefaultButton : public QObject
{
    Q_OBJECT
public:
    // `button` becomes the default of `page`; it lives as long as the button.
    static void set(QWidget *page, QAbstractButton *button);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit DefaultButton(QAbstractButton *button);

    QPointer<QAbstractButton> m_button;
    QPointer<QWidget> m_window;
};
