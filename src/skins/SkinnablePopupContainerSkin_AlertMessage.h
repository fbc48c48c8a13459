#pragma once

#include "skins/PopupFrameSkin.h"

// The alert's frame: the pop-up card with a solid white fill under a thin blue band.
class SkinnablePopupContainerSkin_AlertMessage : public PopupFrameSkin
{
public:
    SkinnablePopupContainerSkin_AlertMessage() : PopupFrameSkin(28) {}
    void paint(QPainter &painter, const QWidget &host, const QString &state) const override;

    QColor bgFill() const { return style().fill; }
};
