/*
 * Recognises taps through an event filter, without consuming the mouse events. A left press stores
 * the widget in m_pressed, and the next release counts as a tap if it is on the same widget, with
 * the left button and inside its bounds.
 */
#include "components/TapWatcher.h"

#include <QMouseEvent>
#include <QWidget>

void TapWatcher::watch(QWidget *widget)
{
    widget->installEventFilter(this);
    widget->setCursor(Qt::PointingHandCursor);
}

bool TapWatcher::eventFilter(QObject *watched, QEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || !widget->isEnabled())
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            m_pressed = watched;
    } else if (event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const bool inside = widget->rect().contains(mouse->position().toPoint());
        const bool tap = m_pressed == watched && mouse->button() == Qt::LeftButton && inside;
        // Cleared before the signal, so a slot that leads to further mouse events starts with no
        // press pending.
        m_pressed = nullptr;
        if (tap)
            emit tapped(widget);
    }
    return QObject::eventFilter(watched, event);
}
