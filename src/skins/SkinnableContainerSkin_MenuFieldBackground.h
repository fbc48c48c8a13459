#pragma once

#include "platform/FlatSkin.h"

// A menu row: white with a divider under it, solid grey while pressed ("selected").
class SkinnableContainerSkin_MenuFieldBackground : public FlatSkin
{
public:
    SkinnableContainerSkin_MenuFieldBackground();

    static inline const QColor pressedFill{0x88, 0x88, 0x88};
};
