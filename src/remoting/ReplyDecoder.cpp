/*
 * Decodes a reply packet and picks the one message addressed to the given response URI. Each way
 * out yields either a body with headers or a fault, so callers need to test only the fault.
 */
#include "ReplyDecoder.h"

#include "AmfMessages.h"
#include "AmfPacket.h"

namespace {
ReplyOutcome failed(const QString &code, const QString &text, const QString &detail = QString())
{
    ReplyOutcome outcome;
    outcome.fault = Fault{code, text, detail};
    return outcome;
}
}

ReplyOutcome ReplyOutcome::decode(QByteArrayView bytes, const QString &responseUri)
{
    QString error;
    const std::optional<AmfPacket> packet = AmfPacket::decode(bytes, &error);
    if (!packet)
        return failed(Fault::malformedReply, error);
    for (const AmfPacketMessage &message : packet->messages) {
        // For "/2" this matches "/2/onResult". Messages with other targets are skipped, and the
        // first match ends the search.
        if (message.targetUri == responseUri + QLatin1String("/onResult")) {
            const std::optional<AcknowledgeMessage> ack = AcknowledgeMessage::fromAmf(message.value);
            if (!ack)
                return failed(Fault::malformedReply, QStringLiteral("The result is no acknowledgement"));
            ReplyOutcome outcome;
            outcome.body = ack->body;
            outcome.headers = ack->headers;
            return outcome;
        }
        if (message.targetUri == responseUri + QLatin1String("/onStatus")) {
            const std::optional<ErrorMessage> status = ErrorMessage::fromAmf(message.value);
            if (!status)
                return failed(Fault::malformedReply, QStringLiteral("The status is no error message"));
            // The gateway's own code and texts are passed on, unlike the malformedReply faults
            // made here.
            return failed(status->faultCode, status->faultString, status->faultDetail);
        }
    }
    return failed(Fault::malformedReply, QStringLiteral("The reply carries no answer to %1").arg(responseUri));
}
