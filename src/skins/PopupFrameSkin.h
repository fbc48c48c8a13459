#pragma once

#include "platform/FlatSkin.h"

// The frame of a pop-up: a white rounded card with a hairline edge, hidden in the closed
// states, fading in when it opens and out when it closes.
class PopupFrameSkin : public FlatSkin
{
public:
    explicit PopupFrameSkin(qreal radius);
    QList<Fade> fades() const override;
};
