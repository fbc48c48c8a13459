/*
 * Describes the busy panel as a FlatSkin style and passes it to the base class.
 */
#include "skins/SkinnableContainerSkin_BusyGroup.h"

namespace {
FlatSkin::Style panel()
{
    FlatSkin::Style s;
    s.fill = QColor::fromRgbF(0, 0, 0, 0.85f);
    // 0x99 is 153, so each channel is 153 / 255 = 0.6, at 90 % opacity.
    s.border = QColor::fromRgbF(0x99 / 255.0f, 0x99 / 255.0f, 0x99 / 255.0f, 0.9f);
    s.borderWidth = 3;
    s.radius = 10;
    return s;
}
}

SkinnableContainerSkin_BusyGroup::SkinnableContainerSkin_BusyGroup() : FlatSkin(panel()) {}
