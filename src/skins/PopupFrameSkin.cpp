#include "skins/PopupFrameSkin.h"

#include "platform/Theme.h"

namespace {
FlatSkin::Style frameStyle(qreal radius)
{
    FlatSkin::Style s;
    s.fill = Theme::surface;
    s.border = QColor(0xD9, 0xE0, 0xEA);
    s.borderWidth = 2;
    s.radius = radius;
    return s;
}
}

PopupFrameSkin::PopupFrameSkin(qreal radius) : FlatSkin(frameStyle(radius)) {}

QList<Skin::Fade> PopupFrameSkin::fades() const
{
    // Opening is a little slower than closing, so the pop-up arrives softly and leaves at once.
    return {
        {QStringLiteral("closed"), QStringLiteral("normal"), 150, 0.0, 1.0},
        {QStringLiteral("normal"), QStringLiteral("closed"), 100, 1.0, 0.0},
        {QStringLiteral("disabledAndClosed"), QStringLiteral("disabled"), 150, 0.0, 0.5},
        {QStringLiteral("disabled"), QStringLiteral("disabledAndClosed"), 100, 0.5, 0.0},
    };
}
