/*
 * Draws an icon button without a frame: a translucent disc while it is held down, then the pixmap
 * or, when that is null, the glyph function. With neither set, no icon appears.
 */
#include "platform/ActionBarButton.h"

#include "platform/ActionBar.h"
#include "platform/Density.h"

#include <QPainter>

ActionBarButton::ActionBarButton(QWidget *parent) : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
}

void ActionBarButton::setIconPixmap(const QPixmap &pixmap)
{
    m_pixmap = pixmap;
    update();
}

void ActionBarButton::setGlyph(GlyphPainter glyph)
{
    m_glyph = std::move(glyph);
    update();
}

QSize ActionBarButton::sizeHint() const
{
    const int side = Density::ipx(ActionBar::authoredHeight - 8);
    return {side, side};
}

void ActionBarButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The shorter side rules, so disc and icon stay square and centred in a widget that is not.
    const qreal side = qMin(width(), height());
    const QRectF square((width() - side) / 2, (height() - side) / 2, side, side);
    if (isDown()) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 46));
        p.drawEllipse(square.adjusted(side * 0.08, side * 0.08, -side * 0.08, -side * 0.08));
    }
    // Taking 26 % off each edge leaves the icon 48 % of the square, about 23 of 48 pixels.
    const QRectF iconRect = square.adjusted(side * 0.26, side * 0.26, -side * 0.26, -side * 0.26);
    if (!m_pixmap.isNull()) {
        // The image keeps its proportions: 100 by 50 in a box of 24 by 24 becomes 24 by 12.
        const QSizeF fitted = QSizeF(m_pixmap.size()).scaled(iconRect.size(), Qt::KeepAspectRatio);
        const QRectF target(iconRect.center().x() - fitted.width() / 2, iconRect.center().y() - fitted.height() / 2,
                            fitted.width(), fitted.height());
        p.drawPixmap(target, m_pixmap, m_pixmap.rect());
    } else if (m_glyph) {
        // The glyph gets the painter as it stands, without a pen after the pressed disc, so it has
        // to set its own pen and brush.
        m_glyph(p, iconRect);
    }
}
