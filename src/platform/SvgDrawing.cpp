/*
 * Draws an SVG resource into a rectangle, directly or, with slice margins, as a pixmap whose ends
 * keep their shape while the middle stretches. paint() chooses the way and caches the sliced
 * pixmap, calling renderSliced() again only when the size in device pixels changes.
 */
#include "platform/SvgDrawing.h"

#include <QPainter>
#include <QPaintDevice>

// The renderer loads from m_class, which works because m_class is declared before it and so is
// initialised first.
SvgDrawing::SvgDrawing(Class drawingClass)
    : m_class(std::move(drawingClass)), m_renderer(m_class.resource)
{
    m_renderer.setAspectRatioMode(Qt::IgnoreAspectRatio);
}

QImage SvgDrawing::renderSliced(const QSize &target) const
{
    // Rendered at the target's height (squeezed when the target is narrower than both ends),
    // then the ends are kept 1:1 and only the middle is stretched: no seams, round ends.
    const QRectF box = viewBox();
    const QMarginsF s = m_class.slices;
    // A 100 by 50 box with slices of 20, drawn at 300 by 100, gives a scale of 2: a 200 by 100
    // source, ends of 40 and a middle stretched from 120 to 220. At 30 by 100 the scale drops to
    // 0.75, the ends take 15 each and no middle is left.
    const qreal k = qMin(target.height() / box.height(), target.width() / (s.left() + s.right()));
    QImage source(QSizeF(box.width() * k, box.height() * k).toSize().expandedTo(QSize(1, 1)),
                  QImage::Format_ARGB32_Premultiplied);
    source.fill(Qt::transparent);
    {
        QPainter p(&source);
        p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        m_renderer.render(&p, QRectF(QPointF(0, 0), source.size()));
    }
    if (source.height() != target.height())
        source = source.scaled(source.width(), target.height(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The limits keep rounded ends from overlapping: left takes at most half the width, right at
    // most what remains.
    const int left = qMin(qRound(s.left() * k), target.width() / 2);
    const int right = qMin(qRound(s.right() * k), target.width() - left);
    const int middle = target.width() - left - right;
    QImage out(target, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, source, 0, 0, left, source.height());
    p.drawImage(target.width() - right, 0, source, source.width() - right, 0, right, source.height());
    const int sourceMiddle = source.width() - left - right;
    if (middle > 0 && sourceMiddle > 0) {
        const QImage strip = source.copy(left, 0, sourceMiddle, source.height())
                                 .scaled(middle, source.height(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        p.drawImage(left, 0, strip);
    }
    return out;
}

void SvgDrawing::paint(QPainter &painter) const
{
    if (!isValid() || m_geometry.isEmpty())
        return;
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QRectF box = viewBox();
    // An empty view box must not reach renderSliced(), which divides by its height.
    if (m_class.slices.isNull() || box.isEmpty()) {
        m_renderer.render(&painter, m_geometry);
        painter.restore();
        return;
    }
    // The pixmap is made in device pixels: a geometry 100 wide at a ratio of 2 needs 200. Setting
    // the ratio on the pixmap makes it draw at 100 again.
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QSize target = (m_geometry.size() * dpr).toSize();
    if (m_cache.isNull() || m_cache.size() != target) {
        m_cache = QPixmap::fromImage(renderSliced(target));
        m_cache.setDevicePixelRatio(dpr);
    }
    painter.drawPixmap(m_geometry.topLeft(), m_cache);
    painter.restore();
}
