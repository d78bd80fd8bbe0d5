#include "ui/main/systemmodifierkeys.h"

#include <QGuiApplication>

bool SystemModifierKeys::isAltHeld() const
{
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::AltModifier);
}
