#pragma once

#include "platform/FlatSkin.h"

// The busy panel: a black rounded rectangle at 85 % with a grey outline, at the panel's size.
class SkinnableContainerSkin_BusyGroup : public FlatSkin
{
public:
    SkinnableContainerSkin_BusyGroup();
};
