/*
 * Paints the alert's frame in two steps: the inherited card first, then the accent band over its
 * top.
 */
#include "skins/SkinnablePopupContainerSkin_AlertMessage.h"

#include "platform/Density.h"
#include "platform/Theme.h"

#include <QPainter>
#include <QPainterPath>
#include <QWidget>

void SkinnablePopupContainerSkin_AlertMessage::paint(QPainter &painter, const QWidget &host, const QString &state) const
{
    PopupFrameSkin::paint(painter, host, state);
    // In a closed state the band must stay away too, or it would show without its card.
    if (isClosedState(state))
        return;
    // The band follows the card's rounded top edge.
    painter.save();
    // The hint and the clip are set between save and restore, so they do not affect later
    // painting.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipPath(outline(host));
    painter.fillRect(QRectF(0, 0, host.width(), Density::px(10)), Theme::accent);
    painter.restore();
}
