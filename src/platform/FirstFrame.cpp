#include "platform/FirstFrame.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {
constexpr int latestMs = 1000;

// Watches the window for the event that draws it and hands the work to the next pass.
class Watcher : public QObject
{
public:
    Watcher(QWidget *widget, QWindow *window, QObject *context, std::function<void()> work)
        : QObject(context), m_widget(widget), m_window(window), m_work(std::move(work))
    {
        // An exposed window draws on the update request of its widget, a new one on the expose.
        widget->installEventFilter(this);
        window->installEventFilter(this);
        QTimer::singleShot(latestMs, this, &Watcher::fire);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::Expose || type == QEvent::UpdateRequest) {
            // Queued: the frame is drawn while this event is handled.
            unwatch();
            QTimer::singleShot(0, this, &Watcher::fire);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void unwatch()
    {
        if (m_widget)
            m_widget->removeEventFilter(this);
        if (m_window)
            m_window->removeEventFilter(this);
    }

    void fire()
    {
        if (!m_work)
            return;
        unwatch();
        const std::function<void()> work = std::move(m_work);
        m_work = nullptr;
        deleteLater();
        work();
    }

    QPointer<QWidget> m_widget;
    QPointer<QWindow> m_window;
    std::function<void()> m_work;
};
}

void FirstFrame::after(QWidget *window, QObject *context, std::function<void()> work)
{
    QWindow *handle = window ? window->windowHandle() : nullptr;
    if (!handle || !window->isVisible()) {
        work();
        return;
    }
    new Watcher(window, handle, context, std::move(work));
}
