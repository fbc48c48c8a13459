/*
 * Covers its parent window with a widget that paints a dimming colour, places the pop-up and
 * reports the presses that reach it. An event filter on the window calls updateGeometries() at
 * each resize, so overlay and pop-up keep in step with it.
 */
#include "platform/PopupOverlay.h"

#include "platform/DimLayer.h"
#include "platform/PopupContainer.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

PopupOverlay::PopupOverlay(QWidget *window, PopupContainer *popup) : QWidget(window), m_popup(popup)
{
    window->installEventFilter(this);
    setAttribute(Qt::WA_NoSystemBackground);
}

void PopupOverlay::updateGeometries()
{
    if (!parentWidget())
        return;
    setGeometry(parentWidget()->rect());
    // size() is already the new one here, because setGeometry() above has just changed it.
    m_popup->setGeometry(m_popup->popupGeometry(size()));
}

void PopupOverlay::setDimOpacity(qreal opacity)
{
    opacity = qBound<qreal>(0, opacity, 1);
    if (qFuzzyCompare(opacity, m_dimOpacity))
        return;
    m_dimOpacity = opacity;
    update();
}

void PopupOverlay::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setOpacity(m_dimOpacity);
    p.fillRect(rect(), DimLayer::colour());
}

void PopupOverlay::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    emit pressedOutside();
}

bool PopupOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        updateGeometries();
    return QWidget::eventFilter(watched, event);
}
