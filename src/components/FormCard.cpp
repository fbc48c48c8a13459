/*
 * Draws a white rounded panel inset by a margin, and uses that margin for a shadow built from
 * stacked translucent shapes.
 */
#include "components/FormCard.h"

#include "platform/Density.h"

#include <QPainter>

FormCard::FormCard(QWidget *parent) : QFrame(parent)
{
    // The corners and the shadow let the parent show through, so the widget must not claim to
    // paint every pixel.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

int FormCard::shadowMargin()
{
    return Density::ipx(16);
}

void FormCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal m = shadowMargin();
    const QRectF panel = QRectF(rect()).adjusted(m, m, -m, -m);
    const qreal radius = Density::px(28);
    // Widening, fading outlines read as a soft shadow, mostly below the panel.
    p.setPen(Qt::NoPen);
    // Each layer is almost invisible, but all ten overlap next to the panel and only the widest
    // reaches the edge, which makes the fade.
    p.setBrush(QColor(11, 34, 74, 3));
    const int steps = 10;
    for (int i = steps; i >= 1; --i) {
        // With a margin of 16, step 5 grows by 8: 8 at each side, 4 at the top and 9.6 at the
        // bottom.
        const qreal grow = m * i / steps;
        p.drawRoundedRect(panel.adjusted(-grow, -grow * 0.5, grow, grow * 1.2), radius + grow, radius + grow);
    }
    p.setBrush(Qt::white);
    p.drawRoundedRect(panel, radius, radius);
}
