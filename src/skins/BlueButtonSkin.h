#pragma once

#include "platform/Density.h"
#include "platform/MobileButtonSkin.h"

// What the two blue button skins share: the borders and layout settings of the density,
// chosen once when the skin is made.
class BlueButtonSkin : public MobileButtonSkin
{
public:
    static SvgDrawing::Class upBorderFor(int dpi);
    static SvgDrawing::Class downBorderFor(int dpi);
    static LayoutSettings layoutSettingsFor(int dpi);

    int dpi() const { return m_dpi; }

protected:
    // defaultSizes: the skin's default size at 320, 240 and any other density.
    BlueButtonSkin(int dpi, const QSizeF (&defaultSizes)[3]);

private:
    int m_dpi;
};
