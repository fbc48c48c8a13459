/*
 * Passes FlatSkin a style in which only the fill is set.
 */
#include "skins/SkinnableContainerSkin_MainMenu.h"

namespace {
FlatSkin::Style panel()
{
    FlatSkin::Style s;
    s.fill = SkinnableContainerSkin_MainMenu::bgFill;
    return s;
}
}

SkinnableContainerSkin_MainMenu::SkinnableContainerSkin_MainMenu() : FlatSkin(panel()) {}
