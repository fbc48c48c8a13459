#include "platform/KineticScroll.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QScrollPrepareEvent>
#include <QScroller>
#include <QScrollerProperties>

namespace {

// A finger's touches also reach the widgets under it as mouse events, so the press of a
// finger that then drags the content would end as a click on the row or button where it
// went down. Once the drag starts, that press is called off: the widget gets a release far
// outside it, and an item view, which would click on the real release, never sees that one.
class DragCallsOffPress : public QObject
{
public:
    DragCallsOffPress(QWidget *viewport, QScroller *scroller) : QObject(viewport), m_viewport(viewport)
    {
        viewport->installEventFilter(this);
        connect(scroller, &QScroller::stateChanged, this, [this](QScroller::State state) {
            if (state == QScroller::Dragging)
                callOffPress();
        });
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::ScrollPrepare:
            m_start = static_cast<QScrollPrepareEvent *>(event)->startPos().toPoint();
            m_swallowRelease = false;
            break;
        case QEvent::MouseButtonRelease:
            if (m_swallowRelease) {
                m_swallowRelease = false;
                return true;
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    void callOffPress()
    {
        QWidget *pressed = m_viewport->childAt(m_start);
        if (!pressed)
            pressed = m_viewport;
        const QPointF away(-QWIDGETSIZE_MAX, -QWIDGETSIZE_MAX);
        QMouseEvent release(QEvent::MouseButtonRelease, away, away, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(pressed, &release);
        m_swallowRelease = pressed == m_viewport;
    }

    QWidget *m_viewport;
    QPoint m_start;
    bool m_swallowRelease = false;
};

}

namespace KineticScroll {

void enable(QAbstractScrollArea *area)
{
    if (!area)
        return;
    // An item view would otherwise jump a whole row at a time under the finger.
    if (auto *items = qobject_cast<QAbstractItemView *>(area)) {
        items->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        items->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    }
    QWidget *viewport = area->viewport();
    QScroller::grabGesture(viewport, QScroller::TouchGesture);
    QScroller *scroller = QScroller::scroller(viewport);
    // Content stops at its ends: a springy overshoot on a short page can throw it back
    // past its start.
    QScrollerProperties properties = scroller->scrollerProperties();
    const QVariant off = QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff);
    properties.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy, off);
    properties.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy, off);
    scroller->setScrollerProperties(properties);
    new DragCallsOffPress(viewport, scroller);
}

}
