/*
 * Builds the gradient card's style, with one colour pair for the normal look and one for the
 * selected look, and hands it to FlatSkin.
 */
#include "skins/SkinnableContainerSkin_GradientBackground.h"

#include "platform/Theme.h"

namespace {
FlatSkin::Style gradientCard(qreal insetFraction)
{
    FlatSkin::Style s;
    s.fill = Theme::surface;
    s.fillBottom = QColor(0xEA, 0xEF, 0xF6);
    s.selectedFill = Theme::surface;
    // Both pairs start from the same surface colour, so selecting the card changes only the lower
    // one.
    s.selectedFillBottom = SkinnableContainerSkin_GradientBackground::selectedSecondColour;
    s.border = Theme::divider;
    s.borderWidth = 2;
    s.radius = 16;
    s.insetFraction = insetFraction;
    return s;
}
}

// Delegates with the default inset; the smaller cards call the other constructor with 0.01 or
// 0.003.
SkinnableContainerSkin_GradientBackground::SkinnableContainerSkin_GradientBackground()
    : SkinnableContainerSkin_GradientBackground(0.02)
{
}

SkinnableContainerSkin_GradientBackground::SkinnableContainerSkin_GradientBackground(qreal insetFraction)
    : FlatSkin(gradientCard(insetFraction))
{
}
