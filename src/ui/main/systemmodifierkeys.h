#pragma once

#include "ui/main/modifierkeys.h"

// Reads the keyboard state of the running GUI session.
class SystemModifierKeys : public ModifierKeys
{
public:
    bool isAltHeld() const override;
};
