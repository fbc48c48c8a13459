#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

// The gateway's messages. toAmf() gives the value to put in a packet message (after the
// switch to AMF 3); fromAmf() reads one back and returns nothing for a value of another kind.
// Ids that are none are null QStrings and travel as null.

namespace MessageHeaders {
inline constexpr QLatin1String dsId("DSId");
inline constexpr QLatin1String dsEndpoint("DSEndpoint");
inline constexpr QLatin1String messagingVersion("DSMessagingVersion");
inline constexpr QLatin1String noId("nil");
}

// The members that commands and acknowledgements share.
struct AsyncMessageFields
{
    QVariant body;
    QString clientId;
    QString correlationId;
    QString destination;
    QVariantMap headers;
    QString messageId;
    double timestamp = 0;
    double timeToLive = 0;
};

struct CommandMessage : AsyncMessageFields
{
    static constexpr int pingOperation = 5;

    int operation = pingOperation;

    // A channel's first request: asks the gateway for its id.
    static CommandMessage ping();
    QVariant toAmf() const;
    static std::optional<CommandMessage> fromAmf(const QVariant &value);
};

struct RemotingMessage
{
    QVariantList body;          // the operation's arguments in order
    QString clientId;
    QString destination;
    QVariantMap headers;
    QString messageId;
    QString operation;
    QString source;
    double timestamp = 0;
    double timeToLive = 0;

    QVariant toAmf() const;
    static std::optional<RemotingMessage> fromAmf(const QVariant &value);
};

struct AcknowledgeMessage : AsyncMessageFields
{
    enum Form {
        Full,   // flex.messaging.messages.AcknowledgeMessage, sealed members
        Small,  // DSK, flag groups
    };

    // Fills the ids from the request that this acknowledges.
    static AcknowledgeMessage replyTo(const QString &requestMessageId, const QString &clientId);
    QVariant toAmf(Form form = Full) const;
    // Accepts both forms (and an ErrorMessage, read as its acknowledgement part).
    static std::optional<AcknowledgeMessage> fromAmf(const QVariant &value);
};

struct ErrorMessage : AcknowledgeMessage
{
    QString faultCode;
    QString faultString;
    QString faultDetail;
    QVariant rootCause;
    QVariant extendedData;

    QVariant toAmf() const;
    static std::optional<ErrorMessage> fromAmf(const QVariant &value);
};
