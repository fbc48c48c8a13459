#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class GameServer;

// Holds back the reply to the next call of a named operation on a game server, to release it
// later: the operation runs at once (the server's state changes), only its answer waits.
// Whatever is still held goes out when this object goes. Attach it after the server, so it
// goes first.
class HeldReplies
{
public:
    explicit HeldReplies(GameServer &server);
    ~HeldReplies();
    HeldReplies(const HeldReplies &) = delete;
    HeldReplies &operator=(const HeldReplies &) = delete;

    // The next reply to `operation` (e.g. "submitQuestion") is held; calls this covers stack.
    void holdNext(const QString &operation);
    // True once a reply to `operation` is held (waits for it, spinning the event loop).
    bool waitForHeld(const QString &operation, int timeoutMs = 15000);
    bool isHeld(const QString &operation) const;
    // Sends the oldest held reply to `operation`; false when none is held.
    bool release(const QString &operation);
    void releaseAll();
    // How many calls of `operation` the server has run since this object was attached.
    int seen(const QString &operation) const { return m_seen.count(operation); }

private:
    struct Held
    {
        QString operation;
        std::function<void()> send;
    };
    void gate(const QByteArray &requestBody, std::function<void()> send);

    QPointer<GameServer> m_server;
    QStringList m_toHold;
    QStringList m_seen;
    QList<Held> m_held;
};
