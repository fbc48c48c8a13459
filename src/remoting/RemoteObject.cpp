/*
 * Turns a named operation into a message on the channel and a PendingCall for its outcome.
 * Operations, endpoint and destination are set first, then initialize() fetches the channel;
 * call() needs both the channel and a listed operation. The channel's answer goes through
 * settle(), which applies the conversion if one is set.
 */
#include "RemoteObject.h"

#include "PendingCall.h"
#include "RemotingChannel.h"

RemoteObject::RemoteObject(QObject *parent) : QObject(parent) {}

void RemoteObject::setOperations(std::vector<RemoteOperation> operations)
{
    m_operations = std::move(operations);
}

// The pointer leads into m_operations and is valid until setOperations() replaces the table.
const RemoteOperation *RemoteObject::operation(const QString &name) const
{
    for (const RemoteOperation &entry : m_operations) {
        if (entry.name == name)
            return &entry;
    }
    return nullptr;
}

void RemoteObject::setResultConversion(ResultConversion conversion)
{
    m_conversion = std::move(conversion);
}

void RemoteObject::setEndpoint(const QUrl &endpoint)
{
    m_endpoint = endpoint;
    // The old channel belongs to the old endpoint, so calls fail until initialize() runs again.
    m_channel = nullptr;
}

void RemoteObject::setDestination(const QString &destination)
{
    m_destination = destination;
}

void RemoteObject::initialize()
{
    m_channel = RemotingChannel::forEndpoint(m_endpoint);
}

PendingCall *RemoteObject::call(const QString &operation, const QVariantList &arguments)
{
    auto *call = new PendingCall(operation, this);
    connect(call, &PendingCall::finished, this, [this, call]() {
        if (call->hasFault())
            emit fault(call->fault());
    });
    if (!m_channel || !this->operation(operation)) {
        Fault failure;
        failure.faultCode = Fault::sendFailed;
        failure.faultString = m_channel ? QStringLiteral("Unknown operation %1").arg(operation)
                                        : QStringLiteral("The client has no channel");
        // finished() is queued, so the caller can still connect to the returned call and see this
        // fault.
        call->setFault(failure);
        return call;
    }
    RemotingMessage message;
    message.body = arguments;
    message.destination = m_destination;
    message.operation = operation;
    m_channel->send(std::move(message), call,
                    [this, call](const QVariant &body, const std::optional<Fault> &fault) {
        settle(call, body, fault);
    });
    return call;
}

void RemoteObject::settle(PendingCall *call, const QVariant &body, const std::optional<Fault> &fault)
{
    if (fault) {
        call->setFault(*fault);
        return;
    }
    if (!m_conversion) {
        call->setResult(body);
        return;
    }
    QString error;
    // call() sends only listed operations, so an entry is found as long as the table keeps that
    // name until the reply.
    const RemoteOperation *entry = operation(call->operation());
    const QVariant result = m_conversion(*entry, body, &error);
    // The error text decides, not the result, since an invalid QVariant can be a valid reply.
    if (!error.isEmpty()) {
        Fault failure;
        failure.faultCode = Fault::conversionFailed;
        failure.faultString = error;
        call->setFault(failure);
        return;
    }
    call->setResult(result);
}
