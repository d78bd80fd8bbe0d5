#pragma once

#include <QObject>

class QWidget;

// Keeps the mouse wheel from changing a picker, spin box or slider unless it
// has keyboard focus (a click or Tab gave it): in a scrolling form the wheel
// scrolls the form instead. One filter on the application guards every such
// control, those made later too.
class WheelGuard : public QObject
{
    Q_OBJECT
public:
    // Installs the guard on the running application once; later calls do nothing.
    static void installOnApplication();
    // Whether the wheel over `widget` goes to the form rather than to the control.
    static bool isGuarded(const QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};
