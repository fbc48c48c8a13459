#pragma once

#include <QGraphicsDropShadowEffect>

// A drop shadow that can draw its widget, shadow and content together, at an opacity. A widget
// holds one graphics effect only: this one lets a container with a shadow fade or dim as a
// whole. Below full opacity the two are drawn into a layer first, so the shadow does not show
// through the half-transparent content.
class ShadowEffect : public QGraphicsDropShadowEffect
{
    Q_OBJECT
    Q_PROPERTY(qreal opacity READ opacity WRITE setOpacity)

public:
    explicit ShadowEffect(QObject *parent = nullptr);

    qreal opacity() const { return m_opacity; }
    void setOpacity(qreal opacity);

protected:
    void draw(QPainter *painter) override;

private:
    qreal m_opacity = 1;
};
