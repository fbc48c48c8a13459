#pragma once

#include "skins/BlueButtonSkin.h"

// The larger blue button: pressed when disabled, released while selected.
class ButtonSkin_Blue : public BlueButtonSkin
{
public:
    explicit ButtonSkin_Blue(int dpi = Density::authoredDpi);
    SvgDrawing::Class getBorderClassForCurrentState() const override;
};
