#pragma once

// Uniform whole numbers, replaceable so that tests decide the draw.
class RandomDraw
{
public:
    virtual ~RandomDraw() = default;
    // A number from lowest to highest, both included.
    virtual int draw(int lowest, int highest) = 0;
};
