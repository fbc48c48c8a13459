#pragma once

#include "platform/Density.h"
#include "skins/PopupFrameSkin.h"

// The team picker's frame: the pop-up card; its content keeps 1.5 % of the pop-up's own width
// at the sides and 0.75 % of its height above and below.
class SkinnablePopupContainerSkin_TeamMenu : public PopupFrameSkin
{
public:
    explicit SkinnablePopupContainerSkin_TeamMenu(int dpi = Density::authoredDpi);
    QMarginsF contentInsets(const QWidget &host) const override;

    // The background image of the given density.
    QString getImage() const;

private:
    int m_dpi;
};
