/*
 * Gives the team picker its content margins and the image path for its density.
 */
#include "skins/SkinnablePopupContainerSkin_TeamMenu.h"

#include <QWidget>

SkinnablePopupContainerSkin_TeamMenu::SkinnablePopupContainerSkin_TeamMenu(int dpi) : PopupFrameSkin(24), m_dpi(dpi) {}

// Worked out from the pop-up's current size: 400 by 800 gives 6 at each side and 6 above and
// below.
QMarginsF SkinnablePopupContainerSkin_TeamMenu::contentInsets(const QWidget &host) const
{
    const qreal h = host.width() * 0.015;
    const qreal v = host.height() * 0.0075;
    return {h, v, h, v};
}

// Densities other than 320 and 240 get the 160 image.
QString SkinnablePopupContainerSkin_TeamMenu::getImage() const
{
    if (m_dpi == 320)
        return QStringLiteral("assets/320/background.png");
    if (m_dpi == 240)
        return QStringLiteral("assets/240/background.png");
    return QStringLiteral("assets/160/background.png");
}
