/*
 * Keeps one channel per endpoint URL and carries each remote call over it as an HTTP POST. send()
 * queues calls until a ping has brought the gateway's id, then post() stamps each message and
 * exchange() sends it. The decoded reply or a fault comes back through finish(), which runs the
 * caller's completion. m_serverId drives this: while it is null, calls wait in m_waiting and at
 * most one ping is under way.
 */
#include "RemotingChannel.h"

#include "AmfPacket.h"
#include "ReplyDecoder.h"
#include "Uuid.h"
#include "platform/CappedBody.h"

#include <QCoreApplication>
#include <QHash>
#include <QNetworkReply>
#include <QNetworkRequest>

// The registry of channels by URL; a child of the application object, so channels go with it.
class RemotingChannelRegistry : public QObject
{
public:
    using QObject::QObject;

    RemotingChannel *channel(const QUrl &endpoint)
    {
        const QString key = endpoint.toString(QUrl::NormalizePathSegments);
        // The entry is null for a new URL and also after its channel was deleted; both cases
        // create a channel.
        QPointer<RemotingChannel> &entry = m_channels[key];
        if (!entry)
            entry = new RemotingChannel(endpoint, this);
        return entry;
    }

private:
    QHash<QString, QPointer<RemotingChannel>> m_channels;
};

namespace {
// Turns null when the application object deletes the registry, so a later application object gets
// a new one.
QPointer<RemotingChannelRegistry> registry;

Fault makeFault(const QString &code, const QString &text)
{
    Fault fault;
    fault.faultCode = code;
    fault.faultString = text;
    return fault;
}
}

RemotingChannel *RemotingChannel::forEndpoint(const QUrl &endpoint)
{
    Q_ASSERT(QCoreApplication::instance());
    if (!registry)
        registry = new RemotingChannelRegistry(QCoreApplication::instance());
    return registry->channel(endpoint);
}

RemotingChannel::RemotingChannel(const QUrl &endpoint, QObject *parent)
    : QObject(parent), m_endpoint(endpoint)
{
    // QNetworkAccessManager keeps its own cookie jar, which is what the gateway's session needs.
}

void RemotingChannel::send(RemotingMessage message, QObject *context, Completion done)
{
    Outgoing call{std::move(message), context, std::move(done)};
    if (m_serverId.isNull()) {
        m_waiting.append(std::move(call));
        // Calls queued during a ping share it: three early calls cause one ping and then three
        // posts.
        if (!m_pinging)
            ping();
        return;
    }
    post(std::move(call));
}

void RemotingChannel::ping()
{
    m_pinging = true;
    exchange(CommandMessage::ping().toAmf(),
             [this](const ReplyOutcome &ack, const std::optional<Fault> &fault) {
        m_pinging = false;
        // The list is emptied before any completion runs. A completion that sends again then
        // appends to the fresh list, not the one being walked, and after a failed ping starts a
        // new one.
        const QList<Outgoing> waiting = std::exchange(m_waiting, {});
        if (fault) {
            // Every waiting call fails with the ping; the next call pings again.
            for (const Outgoing &call : waiting)
                finish(call, QVariant(), fault);
            return;
        }
        const QString id = ack.headers.value(MessageHeaders::dsId).toString();
        // A missing id is replaced by noId, because send() takes a null m_serverId to mean that no
        // ping was answered.
        m_serverId = id.isEmpty() ? QString(MessageHeaders::noId) : id;
        for (const Outgoing &call : waiting)
            post(call);
    });
}

void RemotingChannel::post(Outgoing call)
{
    // The id is set only now, since a call that waited was queued before it was known. A message
    // id that the caller has set is kept.
    call.message.headers.insert(MessageHeaders::dsId, m_serverId);
    if (call.message.messageId.isEmpty())
        call.message.messageId = Uuid::create();
    exchange(call.message.toAmf(),
             [call](const ReplyOutcome &ack, const std::optional<Fault> &fault) {
        finish(call, ack.body, fault);
    });
}

void RemotingChannel::finish(const Outgoing &call, const QVariant &body, const std::optional<Fault> &fault)
{
    // The context is a QPointer, so a receiver destroyed while the call was in flight is skipped.
    // A call sent with a null context is not reported either.
    if (call.context)
        call.done(body, fault);
}

void RemotingChannel::exchange(const QVariant &message, ReplyHandler handler)
{
    // Numbers rise per channel and tie a reply to its request: the first ping is "/1", the next
    // message "/2".
    const QString responseUri = QStringLiteral("/%1").arg(++m_sent);
    AmfPacket packet;
    packet.messages.append({QStringLiteral("null"), responseUri, QVariantList{message}});

    QNetworkRequest request(m_endpoint);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-amf"));
    // A redirect to another scheme, host or port would carry the call (a password, the
    // session) to a server that is not the game's: it fails the call instead.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    QNetworkReply *reply = m_network.post(request, packet.encode());
    CappedBody *body = CappedBody::attach(reply, maxReplyBytes);

    connect(reply, &QNetworkReply::finished, this, [reply, body, responseUri, handler]() {
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (body->exceeded()) {
            handler(ReplyOutcome(), makeFault(Fault::malformedReply, QStringLiteral("The reply is too large")));
            return;
        }
        // Status 0 means that no HTTP status arrived; an error with status 200 means the transfer
        // broke after the headers. Qt also reports an error for a 404, which is left to the next
        // check so that its fault names the status.
        if (status == 0 || (reply->error() != QNetworkReply::NoError && status == 200)) {
            handler(ReplyOutcome(), makeFault(Fault::sendFailed, reply->errorString()));
            return;
        }
        if (status != 200) {
            handler(ReplyOutcome(), makeFault(Fault::httpFailed, QStringLiteral("HTTP status %1").arg(status)));
            return;
        }
        const ReplyOutcome outcome = ReplyOutcome::decode(body->take(), responseUri);
        handler(outcome, outcome.fault);
    });
}
