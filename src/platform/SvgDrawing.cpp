#include "platform/SvgDrawing.h"

#include <QPainter>
#include <QPaintDevice>

SvgDrawing::SvgDrawing(Class drawingClass)
    : m_class(std::move(drawingClass)), m_renderer(m_class.resource)
{
    m_renderer.setAspectRatioMode(Qt::IgnoreAspectRatio);
}

QPixmap SvgDrawing::sliceSource(qreal scale, qreal devicePixelRatio) const
{
    const qreal key = scale * devicePixelRatio;
    if (!m_cache.isNull() && qFuzzyCompare(key, m_cacheScale))
        return m_cache;
    const QSizeF box = viewBox().size();
    QPixmap pixmap((box * key).toSize().expandedTo(QSize(1, 1)));
    pixmap.fill(Qt::transparent);
    {
        QPainter p(&pixmap);
        p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        m_renderer.render(&p, QRectF(QPointF(0, 0), pixmap.size()));
    }
    pixmap.setDevicePixelRatio(devicePixelRatio);
    m_cache = pixmap;
    m_cacheScale = key;
    return m_cache;
}

void SvgDrawing::paint(QPainter &painter) const
{
    if (!isValid() || m_geometry.isEmpty())
        return;
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QRectF box = viewBox();
    if (m_class.slices.isNull() || box.isEmpty()) {
        m_renderer.render(&painter, m_geometry);
        painter.restore();
        return;
    }
    // Corners follow the height; narrow targets squeeze them so they never overlap.
    const qreal scale = qMin(m_geometry.height() / box.height(),
                             m_geometry.width() / (m_class.slices.left() + m_class.slices.right()));
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QPixmap source = sliceSource(scale, dpr);
    const QSizeF src = QSizeF(source.size()) / scale / dpr;  // back in view-box units
    const QMarginsF s = m_class.slices;
    const qreal sx = source.width() / src.width();
    const qreal sy = source.height() / src.height();
    const qreal xs[4] = {0, s.left(), src.width() - s.right(), src.width()};
    const qreal ys[4] = {0, s.top(), src.height() - s.bottom(), src.height()};
    const QRectF g = m_geometry;
    const qreal tx[4] = {g.left(), g.left() + s.left() * scale, g.right() - s.right() * scale, g.right()};
    const qreal ty[4] = {g.top(), g.top() + s.top() * scale, g.bottom() - s.bottom() * scale, g.bottom()};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const QRectF target(QPointF(tx[col], ty[row]), QPointF(tx[col + 1], ty[row + 1]));
            const QRectF from(QPointF(xs[col] * sx, ys[row] * sy), QPointF(xs[col + 1] * sx, ys[row + 1] * sy));
            if (target.width() > 0 && target.height() > 0 && from.width() > 0 && from.height() > 0)
                painter.drawPixmap(target, source, from);
        }
    }
    painter.restore();
}
