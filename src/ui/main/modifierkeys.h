#pragma once

// Whether the Alt key (the key that flips replace and append on a drop) is
// held at this moment.
class ModifierKeys
{
public:
    virtual ~ModifierKeys() = default;
    virtual bool isAltHeld() const = 0;
};
