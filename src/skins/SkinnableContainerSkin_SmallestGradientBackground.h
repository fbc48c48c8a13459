#pragma once

#include "skins/SkinnableContainerSkin_GradientBackground.h"

// The gradient card with an inset of 0.003 of the screen's width and height.
class SkinnableContainerSkin_SmallestGradientBackground : public SkinnableContainerSkin_GradientBackground
{
public:
    SkinnableContainerSkin_SmallestGradientBackground() : SkinnableContainerSkin_GradientBackground(0.003) {}
};
