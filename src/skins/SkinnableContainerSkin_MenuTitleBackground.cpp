/*
 * Describes the title band for FlatSkin; it has the same divider colour and inset as a menu row.
 */
#include "skins/SkinnableContainerSkin_MenuTitleBackground.h"

#include "platform/Theme.h"

namespace {
FlatSkin::Style band()
{
    FlatSkin::Style s;
    s.fill = QColor(0xF1, 0xF4, 0xF9);
    s.bottomLine = Theme::divider;
    s.insetFraction = 0.01;
    return s;
}
}

SkinnableContainerSkin_MenuTitleBackground::SkinnableContainerSkin_MenuTitleBackground() : FlatSkin(band()) {}
