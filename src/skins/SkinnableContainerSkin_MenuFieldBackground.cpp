/*
 * Describes a menu row for FlatSkin: a normal fill, a selected fill and a bottom line.
 */
#include "skins/SkinnableContainerSkin_MenuFieldBackground.h"

#include "platform/Theme.h"

namespace {
FlatSkin::Style row()
{
    FlatSkin::Style s;
    s.fill = Theme::surface;
    // Only the upper selected colour is set; selectedFillBottom keeps its default.
    s.selectedFill = SkinnableContainerSkin_MenuFieldBackground::pressedFill;
    s.bottomLine = Theme::divider;
    s.insetFraction = 0.01;
    return s;
}
}

SkinnableContainerSkin_MenuFieldBackground::SkinnableContainerSkin_MenuFieldBackground() : FlatSkin(row()) {}
