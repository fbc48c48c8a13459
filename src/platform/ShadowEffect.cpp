#include "platform/ShadowEffect.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPixmap>

ShadowEffect::ShadowEffect(QObject *parent) : QGraphicsDropShadowEffect(parent) {}

void ShadowEffect::setOpacity(qreal opacity)
{
    opacity = qBound<qreal>(0, opacity, 1);
    if (qFuzzyCompare(opacity, m_opacity))
        return;
    m_opacity = opacity;
    update();
}

void ShadowEffect::draw(QPainter *painter)
{
    if (m_opacity >= 1) {
        QGraphicsDropShadowEffect::draw(painter);
        return;
    }
    if (m_opacity <= 0)
        return;
    // The shadow's drawing works in device pixels; so does the layer, placed over the part of
    // the device that the effect covers.
    QPaintDevice *device = painter->device();
    const QRect area = painter->worldTransform().mapRect(boundingRect()).toAlignedRect()
                       & QRect(0, 0, device->width(), device->height());
    if (area.isEmpty())
        return;
    const qreal dpr = device->devicePixelRatioF();
    QPixmap layer((QSizeF(area.size()) * dpr).toSize());
    layer.setDevicePixelRatio(dpr);
    layer.fill(Qt::transparent);
    {
        QPainter onLayer(&layer);
        onLayer.setRenderHints(painter->renderHints());
        // The shadow's drawing resets the world transform; the window keeps the layer's origin.
        onLayer.setWindow(area);
        onLayer.setViewport(0, 0, area.width(), area.height());
        QGraphicsDropShadowEffect::draw(&onLayer);
    }
    painter->save();
    painter->setWorldTransform(QTransform());
    painter->setOpacity(painter->opacity() * m_opacity);
    painter->drawPixmap(area.topLeft(), layer);
    painter->restore();
}
