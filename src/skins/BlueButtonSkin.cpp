/*
 * Turns a screen density into the two border drawings and the layout settings of a blue button.
 * One row index, worked out from the density, selects from the border table, the settings table
 * and the sizes a derived skin passes in, so the three must keep the same row order. A density
 * other than 320 or 240, such as 480, gets the last row.
 */
#include "skins/BlueButtonSkin.h"

namespace {
// Index of a density's row in the tables: 320, 240, any other.
int row(int dpi)
{
    return dpi == 320 ? 0 : dpi == 240 ? 1 : 2;
}

struct Border {
    const char *up;
    const char *down;
    const char *package;
    qreal capWidth; // in view-box units: the rounded end that keeps its shape when stretched
};
const Border borders[3] = {
    {"large", "d_large", "mobile320", 40},
    {"med", "d_med", "mobile240", 30},
    {"sm", "d_sm", "mobile160", 30},
};

// For the pressed border at 240 this gives the name "d_med", the path
// ":/skins/mobile240/assets/d_med.svg" and margins of 30 at the left and right only.
SvgDrawing::Class drawing(const char *name, const Border &b)
{
    const QString n = QString::fromLatin1(name);
    return {n, QStringLiteral(":/skins/%1/assets/%2.svg").arg(QLatin1String(b.package), n),
            QMarginsF(b.capWidth, 0, b.capWidth, 0)};
}
}

SvgDrawing::Class BlueButtonSkin::upBorderFor(int dpi)
{
    const Border &b = borders[row(dpi)];
    return drawing(b.up, b);
}

SvgDrawing::Class BlueButtonSkin::downBorderFor(int dpi)
{
    const Border &b = borders[row(dpi)];
    return drawing(b.down, b);
}

MobileButtonSkin::LayoutSettings BlueButtonSkin::layoutSettingsFor(int dpi)
{
    static const LayoutSettings settings[3] = {
        {10, 20, 2, {}},
        {7, 15, 1, {}},
        {5, 10, 1, {}},
    };
    return settings[row(dpi)];
}

BlueButtonSkin::BlueButtonSkin(int dpi, const QSizeF (&defaultSizes)[3]) : m_dpi(dpi)
{
    upBorderSkin = upBorderFor(dpi);
    downBorderSkin = downBorderFor(dpi);
    LayoutSettings settings = layoutSettingsFor(dpi);
    // The shared table is the same for both blue skins, so the size that differs between them is
    // put into the copy before it is handed on.
    settings.defaultSize = defaultSizes[row(dpi)];
    setLayoutSettings(settings);
}
