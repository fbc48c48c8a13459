#pragma once

#include "skins/SkinnableContainerSkin_GradientBackground.h"

// The gradient card with an inset of 0.01 of the screen's width and height.
class SkinnableContainerSkin_SmallerGradientBackground : public SkinnableContainerSkin_GradientBackground
{
public:
    SkinnableContainerSkin_SmallerGradientBackground() : SkinnableContainerSkin_GradientBackground(0.01) {}
};
