#pragma once

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

class QKeyEvent;

// Application-wide key listeners with priorities (an event filter on the application).
// Higher priorities hear a key first; among equal priorities the newest listener comes first.
// A handler returns true to stop the event: no later listener and no widget receives it.
class KeyDispatcher : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<bool(QKeyEvent *)>;

    // The dispatcher of the running application (a child of the application object).
    static KeyDispatcher *instance();

    // type: QEvent::KeyPress or QEvent::KeyRelease. The listener goes when its owner goes.
    int addListener(QObject *owner, QEvent::Type type, int priority, Handler handler);
    void removeListener(int id);

    // Escape on a desktop, the back key on a phone.
    static bool isBackKey(const QKeyEvent *event);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit KeyDispatcher(QObject *parent);
    struct Listener {
        int id;
        QPointer<QObject> owner;
        QEvent::Type type;
        int priority;
        quint64 order;
        Handler handler;
    };
    std::vector<Listener> m_listeners;
    int m_nextId = 1;
    quint64 m_order = 0;
    const QEvent *m_lastEvent = nullptr;
    QEvent::Type m_lastType = QEvent::None;
    quint64 m_lastTimestamp = 0;
    int m_lastKey = 0;
};
