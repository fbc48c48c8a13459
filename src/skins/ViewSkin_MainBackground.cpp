/*
 * Loads the background image once, when the skin is made, and scales it at each paint; if the
 * image could not be loaded, a plain colour fills the screen.
 */
#include "skins/ViewSkin_MainBackground.h"

#include "platform/Theme.h"

#include <QPainter>
#include <QWidget>

ViewSkin_MainBackground::ViewSkin_MainBackground() : m_image(imagePath()) {}

void ViewSkin_MainBackground::paint(QPainter &painter, const QWidget &host, const QString &) const
{
    const QRectF area = host.rect();
    if (m_image.isNull()) {
        painter.fillRect(area, Theme::background);
        return;
    }
    // Covers the screen, anchored at the top: a taller screen crops the image's lower end.
    const QSizeF fitted = QSizeF(m_image.size()).scaled(area.size(), Qt::KeepAspectRatioByExpanding);
    // A 200 by 200 image on a 100 by 300 host grows to 300 by 300 and starts at x = -100, so each
    // side loses 100. On a 300 by 100 host it loses the lower 200 instead.
    const QRectF target(area.left() + (area.width() - fitted.width()) / 2, area.top(), fitted.width(), fitted.height());
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(target, m_image, m_image.rect());
    painter.restore();
}
