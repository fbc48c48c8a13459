#pragma once

#include "skins/SkinnableContainerSkin_UsernameBackground.h"

// The banner of the best users of the week: the user bar's look.
class SkinnableContainerSkin_GridsageBackground : public SkinnableContainerSkin_UsernameBackground
{
};
