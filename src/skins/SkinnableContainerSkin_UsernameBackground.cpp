/*
 * Describes the user bar for FlatSkin; the best users' banner inherits this style unchanged, so an
 * edit here alters both.
 */
#include "skins/SkinnableContainerSkin_UsernameBackground.h"

#include "platform/Theme.h"

namespace {
FlatSkin::Style bar()
{
    FlatSkin::Style s;
    s.fill = Theme::surface;
    s.fillBottom = QColor(0xF2, 0xF5, 0xFA);
    s.bottomLine = QColor(0xD3, 0xDB, 0xE7);
    s.insetFraction = 0.02;
    return s;
}
}

SkinnableContainerSkin_UsernameBackground::SkinnableContainerSkin_UsernameBackground() : FlatSkin(bar()) {}
