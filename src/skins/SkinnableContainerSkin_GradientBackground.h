#pragma once

#include "platform/FlatSkin.h"

// A white card that shades to a cool grey; pressed ("selected") its lower colour turns to a
// warm brown. Content keeps 2 % of the screen's width and height around it.
class SkinnableContainerSkin_GradientBackground : public FlatSkin
{
public:
    SkinnableContainerSkin_GradientBackground();

    static inline const QColor selectedSecondColour{0x97, 0x4D, 0x17};

protected:
    // The same look with another inset fraction.
    explicit SkinnableContainerSkin_GradientBackground(qreal insetFraction);
};
