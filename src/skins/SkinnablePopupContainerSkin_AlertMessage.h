#pragma once

#include "skins/PopupFrameSkin.h"

// The alert's frame: the pop-up card with a solid white fill.
class SkinnablePopupContainerSkin_AlertMessage : public PopupFrameSkin
{
public:
    SkinnablePopupContainerSkin_AlertMessage() : PopupFrameSkin(28) {}

    QColor bgFill() const { return style().fill; }
};
