#pragma once

#include "platform/FlatSkin.h"

// The user bar under the action bar: white shading to a pale blue-grey, a divider under it.
class SkinnableContainerSkin_UsernameBackground : public FlatSkin
{
public:
    SkinnableContainerSkin_UsernameBackground();
};
