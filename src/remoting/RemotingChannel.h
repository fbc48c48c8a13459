#pragma once

#include "AmfMessages.h"
#include "Fault.h"

#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <optional>

class QNetworkReply;
struct ReplyOutcome;

// One HTTP channel to the gateway at one endpoint URL, shared by every client of the run that
// names that URL. The first request is a ping that fetches the gateway's id (DSId); calls
// made before it is answered wait for it. Then every call is one POST, and several may be in
// flight. Cookies last as long as the channel, that is the run.
class RemotingChannel : public QObject
{
    Q_OBJECT
public:
    // Either the acknowledgement's body or a fault.
    using Completion = std::function<void(const QVariant &body, const std::optional<Fault> &fault)>;

    // A reply larger than this is dropped as a fault.
    static constexpr qint64 maxReplyBytes = 16 * 1024 * 1024;

    // The channel of the URL, created on first use; owned by the registry, which is a child of
    // the application object.
    static RemotingChannel *forEndpoint(const QUrl &endpoint);

    QUrl endpoint() const { return m_endpoint; }
    // The gateway's id, or a null string before the ping was answered.
    QString serverId() const { return m_serverId; }

    // Sends one call. done runs once on the event loop, unless context is gone by then.
    void send(RemotingMessage message, QObject *context, Completion done);

private:
    explicit RemotingChannel(const QUrl &endpoint, QObject *parent);

    struct Outgoing
    {
        RemotingMessage message;
        QPointer<QObject> context;
        Completion done;
    };
    using ReplyHandler = std::function<void(const ReplyOutcome &reply, const std::optional<Fault> &fault)>;

    void ping();
    void post(Outgoing call);
    // Posts one message as /N and hands the matching acknowledgement or fault to handler.
    void exchange(const QVariant &message, ReplyHandler handler);
    static void finish(const Outgoing &call, const QVariant &body, const std::optional<Fault> &fault);

    QUrl m_endpoint;
    QNetworkAccessManager m_network;
    QString m_serverId;
    bool m_pinging = false;
    int m_sent = 0;
    QList<Outgoing> m_waiting;

    friend class RemotingChannelRegistry;
};
