/*
 * Supplies the larger button's sizes and picks its border: "down" and "disabled" get the pressed
 * drawing, any other state, even "downAndSelected", the released one.
 */
#include "skins/ButtonSkin_Blue.h"

namespace {
const QSizeF defaultSizes[3] = {{64, 86}, {48, 65}, {32, 43}};
}

ButtonSkin_Blue::ButtonSkin_Blue(int dpi) : BlueButtonSkin(dpi, defaultSizes) {}

SvgDrawing::Class ButtonSkin_Blue::getBorderClassForCurrentState() const
{
    const QString state = currentState();
    if (state == QLatin1String("down") || state == QLatin1String("disabled"))
        return downBorderSkin;
    return upBorderSkin;
}
