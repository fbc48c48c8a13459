/*
 * Supplies the smaller button's sizes and picks its border: the pressed drawing for "down" and
 * both selected states, the released one for anything else, "disabled" included.
 */
#include "skins/ButtonSkin_SmallBlue.h"

namespace {
const QSizeF defaultSizes[3] = {{48, 64}, {36, 48}, {28, 32}};
}

ButtonSkin_SmallBlue::ButtonSkin_SmallBlue(int dpi) : BlueButtonSkin(dpi, defaultSizes) {}

SvgDrawing::Class ButtonSkin_SmallBlue::getBorderClassForCurrentState() const
{
    const QString state = currentState();
    if (state == QLatin1String("down") || state == QLatin1String("upAndSelected")
        || state == QLatin1String("downAndSelected"))
        return downBorderSkin;
    return upBorderSkin;
}
