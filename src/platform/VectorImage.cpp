/*
 * Paints an SVG resource centred in its widget at the drawing's own proportions, and lets mouse
 * events pass through.
 */
#include "platform/VectorImage.h"

#include <QPainter>

VectorImage::VectorImage(const QString &resourcePath, QWidget *parent) : QWidget(parent), m_renderer(resourcePath)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QRectF VectorImage::drawnRect() const
{
    const QSizeF box = m_renderer.viewBoxF().size();
    // Without a view box there are no proportions to keep, so the drawing fills the widget.
    if (box.isEmpty())
        return rect();
    // A 100 by 50 box in a 300 by 300 widget becomes 300 by 150, placed 75 from the top.
    const QSizeF fitted = box.scaled(size(), Qt::KeepAspectRatio);
    return {(width() - fitted.width()) / 2, (height() - fitted.height()) / 2, fitted.width(), fitted.height()};
}

void VectorImage::setOpacity(qreal opacity)
{
    if (qFuzzyCompare(opacity, m_opacity))
        return;
    m_opacity = opacity;
    update();
}

void VectorImage::paintEvent(QPaintEvent *)
{
    if (!m_renderer.isValid())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(m_opacity);
    m_renderer.render(&p, drawnRect());
}
