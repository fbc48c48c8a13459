/*
 * Offers each fresh key press or release bound for a widget to the registered listeners before the
 * widget gets it. addListener() keeps the list sorted in calling order, so eventFilter() just
 * walks it until a handler returns true. The last event's marks are remembered, so that a key
 * climbing through parent widgets is heard once.
 */
#include "platform/KeyDispatcher.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <algorithm>

KeyDispatcher::KeyDispatcher(QObject *parent) : QObject(parent)
{
    // instance() finds the dispatcher by this name; without it each call would make another.
    setObjectName(QStringLiteral("KeyDispatcher"));
    parent->installEventFilter(this);
}

KeyDispatcher *KeyDispatcher::instance()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return nullptr;
    if (auto *existing = app->findChild<KeyDispatcher *>(QStringLiteral("KeyDispatcher"), Qt::FindDirectChildrenOnly))
        return existing;
    return new KeyDispatcher(app);
}

// Ids start at 1, so a caller can keep 0 for "no listener". Without an owner the listener stays
// until it is removed by id.
int KeyDispatcher::addListener(QObject *owner, QEvent::Type type, int priority, Handler handler)
{
    const int id = m_nextId++;
    m_listeners.push_back({id, owner, type, priority, m_order++, std::move(handler)});
    // Priorities 500, 0 and 500, added in that order, end up as third, first, second.
    std::stable_sort(m_listeners.begin(), m_listeners.end(), [](const Listener &a, const Listener &b) {
        return a.priority != b.priority ? a.priority > b.priority : a.order > b.order;
    });
    if (owner)
        connect(owner, &QObject::destroyed, this, [this, id] { removeListener(id); });
    return id;
}

// An unknown id changes nothing, so the owner may still go after its listener was removed by hand.
void KeyDispatcher::removeListener(int id)
{
    m_listeners.erase(std::remove_if(m_listeners.begin(), m_listeners.end(),
                                     [id](const Listener &l) { return l.id == id; }),
                      m_listeners.end());
}

bool KeyDispatcher::isBackKey(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back;
}

bool KeyDispatcher::eventFilter(QObject *watched, QEvent *event)
{
    // The application's filter also sees a key on its way to the window object; counting only
    // widgets skips that step.
    if ((event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) || !watched->isWidgetType())
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->isAutoRepeat())
        return false;
    // An ignored key event climbs the parent chain and passes this filter once per step.
    if (event == m_lastEvent && event->type() == m_lastType && key->timestamp() == m_lastTimestamp
        && key->key() == m_lastKey)
        return false;
    // The pointer is only compared, never followed, as the event may be gone by then. The other
    // marks tell apart a new event at the same address.
    m_lastEvent = event;
    m_lastType = event->type();
    m_lastTimestamp = key->timestamp();
    m_lastKey = key->key();

    // Handlers may add or remove listeners: walk a copy of the ids.
    std::vector<int> ids;
    for (const Listener &l : m_listeners)
        if (l.type == event->type())
            ids.push_back(l.id);
    for (int id : ids) {
        auto it = std::find_if(m_listeners.begin(), m_listeners.end(), [id](const Listener &l) { return l.id == id; });
        // An earlier handler removed this listener. One added during the walk waits for the next
        // event.
        if (it == m_listeners.end())
            continue;
        // The copy keeps the function alive if the handler removes its own listener.
        Handler handler = it->handler;
        if (handler(key))
            return true;
    }
    return false;
}
