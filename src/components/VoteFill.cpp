/*
 * Paints one rounded bar over the whole widget in a settable colour that starts as defaultColor().
 */
#include "components/VoteFill.h"

#include "platform/Density.h"

#include <QPainter>

VoteFill::VoteFill(QWidget *parent) : QWidget(parent), m_color(defaultColor()) {}

QColor VoteFill::defaultColor()
{
    return QColor(0xE4, 0xEA, 0xF3);
}

void VoteFill::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void VoteFill::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_color);
    // Half the height caps the radius, so a low bar gets fully round ends.
    const qreal radius = qMin(height() / 2.0, Density::px(24));
    painter.drawRoundedRect(QRectF(rect()), radius, radius);
}
