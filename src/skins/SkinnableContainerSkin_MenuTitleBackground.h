#pragma once

#include "platform/FlatSkin.h"

// A section title of the menu and the profile: a pale band with a divider under it.
class SkinnableContainerSkin_MenuTitleBackground : public FlatSkin
{
public:
    SkinnableContainerSkin_MenuTitleBackground();
};
