#pragma once

#include "skins/BlueButtonSkin.h"

// The alert's button: released when disabled, pressed while selected, held or not.
class ButtonSkin_SmallBlue : public BlueButtonSkin
{
public:
    explicit ButtonSkin_SmallBlue(int dpi = Density::authoredDpi);
    SvgDrawing::Class getBorderClassForCurrentState() const override;
};
