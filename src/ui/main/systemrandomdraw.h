#pragma once

#include "ui/main/randomdraw.h"

class SystemRandomDraw : public RandomDraw
{
public:
    int draw(int lowest, int highest) override;
};
