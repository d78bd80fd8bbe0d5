#include "ui/main/systemrandomdraw.h"

#include <QRandomGenerator>

int SystemRandomDraw::draw(int lowest, int highest)
{
    return QRandomGenerator::global()->bounded(lowest, highest + 1);
}
