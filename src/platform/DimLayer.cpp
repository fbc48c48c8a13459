/*
 * Paints a translucent fill and accepts the mouse events it gets, so they do not pass on to the
 * parent.
 */
#include "platform/DimLayer.h"

#include <QMouseEvent>
#include <QPainter>

DimLayer::DimLayer(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_NoSystemBackground);
}

QColor DimLayer::colour()
{
    return {6, 14, 30, 120};
}

void DimLayer::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), colour());
}

void DimLayer::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    emit pressed();
}

void DimLayer::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}

// Qt's default handler would call mousePressEvent() and announce the second press as well.
void DimLayer::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
}
