/*
 * Stands between the server and the sending of its replies. The server passes each request body
 * and a send callback to gate, which runs the callback at once or parks it in m_held when one of
 * the body's operations is listed in m_toHold. release and releaseAll run parked callbacks later,
 * oldest first.
 */
#include "HeldReplies.h"

#include "GameServer.h"

#include "remoting/AmfMessages.h"
#include "remoting/AmfPacket.h"

#include <QTest>

#include <algorithm>

namespace {
// The operations named in one request body (a packet may carry several messages).
QStringList operationsIn(const QByteArray &body)
{
    QStringList names;
    const std::optional<AmfPacket> packet = AmfPacket::decode(body);
    if (!packet)
        return names;
    for (const AmfPacketMessage &message : packet->messages) {
        QVariant value = message.value;
        // The command may come wrapped in a list of one, which is opened before decoding.
        if (value.metaType() == QMetaType::fromType<QVariantList>() && value.toList().size() == 1)
            value = value.toList().first();
        if (const auto remoting = RemotingMessage::fromAmf(value))
            names << remoting->operation;
    }
    return names;
}
}

HeldReplies::HeldReplies(GameServer &server) : m_server(&server)
{
    server.setReplyGate([this](const QByteArray &body, std::function<void()> send) { gate(body, std::move(send)); });
}

HeldReplies::~HeldReplies()
{
    // The gate's lambda captures this object, so it comes off before the parked replies go out.
    // The pointer is null if the server went first.
    if (m_server)
        m_server->setReplyGate({});
    releaseAll();
}

void HeldReplies::holdNext(const QString &operation)
{
    m_toHold << operation;
}

void HeldReplies::gate(const QByteArray &requestBody, std::function<void()> send)
{
    const QStringList operations = operationsIn(requestBody);
    m_seen << operations;
    for (const QString &operation : operations) {
        // removeOne uses up one entry: after two holdNext calls the first two matching requests
        // wait and the third is answered at once.
        if (m_toHold.removeOne(operation)) {
            m_held.append({operation, std::move(send)});
            return;
        }
    }
    send();
}

bool HeldReplies::isHeld(const QString &operation) const
{
    return std::any_of(m_held.cbegin(), m_held.cend(), [&](const Held &h) { return h.operation == operation; });
}

bool HeldReplies::waitForHeld(const QString &operation, int timeoutMs)
{
    return QTest::qWaitFor([&] { return isHeld(operation); }, timeoutMs);
}

bool HeldReplies::release(const QString &operation)
{
    for (int i = 0; i < m_held.size(); ++i) {
        if (m_held.at(i).operation == operation) {
            // The entry leaves the list before its callback runs, so code the callback triggers no
            // longer finds it held.
            const std::function<void()> send = m_held.takeAt(i).send;
            send();
            return true;
        }
    }
    return false;
}

void HeldReplies::releaseAll()
{
    while (!m_held.isEmpty()) {
        const std::function<void()> send = m_held.takeFirst().send;
        send();
    }
}
