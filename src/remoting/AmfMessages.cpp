/*
 * Converts message structs to AMF objects and back. toAmf builds an AmfObject under the message's
 * class name, which Amf3Writer can then encode; fromAmf checks the class name first and returns an
 * empty optional when it does not match. Field names are the contract between both directions, and
 * shared helpers keep null ids and headers consistent. The compact acknowledgement form differs in
 * that its members are looked up by name when written.
 */
#include "AmfMessages.h"

#include "AmfClassNames.h"
#include "AmfTypes.h"
#include "Uuid.h"

#include <QDateTime>

namespace {

// Separates a null QString from an empty one: null becomes an AMF null, while an empty id stays a
// string. idFrom restores the same distinction on the way back.
QVariant idValue(const QString &id)
{
    return id.isNull() ? Amf::null() : QVariant(id);
}

QString idFrom(const QVariant &value)
{
    return Amf::isNull(value) ? QString() : value.toString();
}

// The headers go out as a dynamic object, so arbitrary names can travel without being declared in
// the traits. An empty map still gives an object, not a null.
QVariant headersValue(const QVariantMap &headers)
{
    auto object = AmfObject::create();
    object->dynamic = true;
    for (auto it = headers.constBegin(); it != headers.constEnd(); ++it)
        object->insert(it.key(), it.value());
    return QVariant::fromValue(object);
}

// A value that is not an object gives an empty map. If a name occurs twice, the later member wins.
QVariantMap headersFrom(const QVariant &value)
{
    QVariantMap headers;
    if (const AmfObjectPtr object = Amf::toObject(value)) {
        for (const AmfMember &member : object->members)
            headers.insert(member.first, member.second);
    }
    return headers;
}

// Gate for the fromAmf functions: returns the object only when its class name equals one of those
// listed, and null for other classes and for values that are not objects.
AmfObjectPtr typedObject(const QVariant &value, std::initializer_list<QLatin1String> classNames)
{
    AmfObjectPtr object = Amf::toObject(value);
    if (!object)
        return nullptr;
    for (const QLatin1String &name : classNames) {
        if (object->className == name)
            return object;
    }
    return nullptr;
}

// Reads by name, so the member order of the sender does not matter. A timestamp or timeToLive that
// does not convert to a number becomes 0.
void readCommon(const AmfObject &object, AsyncMessageFields *message)
{
    message->body = object.value(u"body");
    message->clientId = idFrom(object.value(u"clientId"));
    message->correlationId = idFrom(object.value(u"correlationId"));
    message->destination = idFrom(object.value(u"destination"));
    message->headers = headersFrom(object.value(u"headers"));
    message->messageId = idFrom(object.value(u"messageId"));
    message->timestamp = object.value(u"timestamp").toDouble();
    message->timeToLive = object.value(u"timeToLive").toDouble();
}

// The order of these calls is the order of the sealed members in the traits and of their values.
// The operation sits between messageId and timestamp; the default of -1 leaves it out, while 0 is
// written.
void addCommon(AmfObject *object, const AsyncMessageFields &message, int operation = -1)
{
    object->addSealed(QStringLiteral("body"), message.body);
    object->addSealed(QStringLiteral("clientId"), idValue(message.clientId));
    object->addSealed(QStringLiteral("correlationId"), idValue(message.correlationId));
    object->addSealed(QStringLiteral("destination"), idValue(message.destination));
    object->addSealed(QStringLiteral("headers"), headersValue(message.headers));
    object->addSealed(QStringLiteral("messageId"), idValue(message.messageId));
    if (operation >= 0)
        object->addSealed(QStringLiteral("operation"), operation);
    object->addSealed(QStringLiteral("timestamp"), message.timestamp);
    object->addSealed(QStringLiteral("timeToLive"), message.timeToLive);
}

}

// Each call gets a fresh message id, so a reply can be matched to this ping. The body is an empty
// dynamic object, not a null.
CommandMessage CommandMessage::ping()
{
    CommandMessage message;
    message.operation = pingOperation;
    auto body = AmfObject::create();
    body->dynamic = true;
    message.body = QVariant::fromValue(body);
    message.correlationId = QStringLiteral("");
    message.destination = QStringLiteral("");
    message.headers.insert(MessageHeaders::dsId, QString(MessageHeaders::noId));
    message.headers.insert(MessageHeaders::messagingVersion, 1);
    message.messageId = Uuid::create();
    return message;
}

QVariant CommandMessage::toAmf() const
{
    auto object = AmfObject::create(AmfClassNames::commandMessage);
    addCommon(object.get(), *this, operation);
    return QVariant::fromValue(object);
}

// Accepts the full and the compact class name, since both carry the same member names. An
// operation that does not convert to an integer reads as 0.
std::optional<CommandMessage> CommandMessage::fromAmf(const QVariant &value)
{
    const AmfObjectPtr object =
        typedObject(value, {AmfClassNames::commandMessage, AmfClassNames::smallCommand});
    if (!object)
        return std::nullopt;
    CommandMessage message;
    message.operation = object->value(u"operation").toInt();
    readCommon(*object, &message);
    return message;
}

// Lists its members itself instead of using addCommon, because this message has a source and no
// correlationId. The destination and operation bypass idValue, so a null string there is written
// as an empty string, not as null.
QVariant RemotingMessage::toAmf() const
{
    auto object = AmfObject::create(AmfClassNames::remotingMessage);
    object->addSealed(QStringLiteral("body"), body);
    object->addSealed(QStringLiteral("clientId"), idValue(clientId));
    object->addSealed(QStringLiteral("destination"), destination);
    object->addSealed(QStringLiteral("headers"), headersValue(headers));
    object->addSealed(QStringLiteral("messageId"), idValue(messageId));
    object->addSealed(QStringLiteral("operation"), operation);
    object->addSealed(QStringLiteral("source"), idValue(source));
    object->addSealed(QStringLiteral("timestamp"), timestamp);
    object->addSealed(QStringLiteral("timeToLive"), timeToLive);
    return QVariant::fromValue(object);
}

std::optional<RemotingMessage> RemotingMessage::fromAmf(const QVariant &value)
{
    const AmfObjectPtr object = typedObject(value, {AmfClassNames::remotingMessage});
    if (!object)
        return std::nullopt;
    RemotingMessage message;
    bool isList = false;
    message.body = Amf::toList(object->value(u"body"), &isList);
    // The body holds the call's arguments, so a message whose body is not a list is refused as a
    // whole.
    if (!isList)
        return std::nullopt;
    message.clientId = idFrom(object->value(u"clientId"));
    message.destination = idFrom(object->value(u"destination"));
    message.headers = headersFrom(object->value(u"headers"));
    message.messageId = idFrom(object->value(u"messageId"));
    message.operation = idFrom(object->value(u"operation"));
    message.source = idFrom(object->value(u"source"));
    message.timestamp = object->value(u"timestamp").toDouble();
    message.timeToLive = object->value(u"timeToLive").toDouble();
    return message;
}

// The request's message id becomes the correlationId, by which the caller pairs the answer with
// its request. The reply gets its own id, and the time is in milliseconds since the epoch.
AcknowledgeMessage AcknowledgeMessage::replyTo(const QString &requestMessageId, const QString &clientId)
{
    AcknowledgeMessage message;
    message.correlationId = requestMessageId;
    message.clientId = clientId;
    message.messageId = Uuid::create();
    message.timestamp = double(QDateTime::currentMSecsSinceEpoch());
    return message;
}

QVariant AcknowledgeMessage::toAmf(Form form) const
{
    // Being externalizable sends the object through writeSmallMessage, which finds members by
    // name, so the order of insertion here has no effect on the bytes.
    if (form == Small) {
        auto object = AmfObject::create(AmfClassNames::smallAcknowledge);
        object->externalizable = true;
        object->insert(QStringLiteral("body"), body);
        object->insert(QStringLiteral("clientId"), idValue(clientId));
        object->insert(QStringLiteral("destination"), idValue(destination));
        // Empty headers, and a zero timestamp or timeToLive below, are left out. Their flag bits
        // then stay clear and no value is written for them.
        if (!headers.isEmpty())
            object->insert(QStringLiteral("headers"), headersValue(headers));
        object->insert(QStringLiteral("messageId"), idValue(messageId));
        if (timestamp != 0)
            object->insert(QStringLiteral("timestamp"), timestamp);
        if (timeToLive != 0)
            object->insert(QStringLiteral("timeToLive"), timeToLive);
        object->insert(QStringLiteral("correlationId"), idValue(correlationId));
        return QVariant::fromValue(object);
    }
    auto object = AmfObject::create(AmfClassNames::acknowledgeMessage);
    addCommon(object.get(), *this);
    return QVariant::fromValue(object);
}

// An error message is accepted too, but its fault members are dropped. A caller that needs them
// has to try ErrorMessage::fromAmf first.
std::optional<AcknowledgeMessage> AcknowledgeMessage::fromAmf(const QVariant &value)
{
    const AmfObjectPtr object = typedObject(
        value, {AmfClassNames::acknowledgeMessage, AmfClassNames::smallAcknowledge,
                AmfClassNames::errorMessage});
    if (!object)
        return std::nullopt;
    AcknowledgeMessage message;
    readCommon(*object, &message);
    return message;
}

// The fault members follow the common ones in the sealed order. extendedData and rootCause are
// passed on as variants, so they keep whatever structure they have.
QVariant ErrorMessage::toAmf() const
{
    auto object = AmfObject::create(AmfClassNames::errorMessage);
    addCommon(object.get(), *this);
    object->addSealed(QStringLiteral("extendedData"), extendedData);
    object->addSealed(QStringLiteral("faultCode"), idValue(faultCode));
    object->addSealed(QStringLiteral("faultDetail"), idValue(faultDetail));
    object->addSealed(QStringLiteral("faultString"), idValue(faultString));
    object->addSealed(QStringLiteral("rootCause"), rootCause);
    return QVariant::fromValue(object);
}

std::optional<ErrorMessage> ErrorMessage::fromAmf(const QVariant &value)
{
    const AmfObjectPtr object = typedObject(value, {AmfClassNames::errorMessage});
    if (!object)
        return std::nullopt;
    ErrorMessage message;
    readCommon(*object, &message);
    message.faultCode = idFrom(object->value(u"faultCode"));
    message.faultString = idFrom(object->value(u"faultString"));
    message.faultDetail = idFrom(object->value(u"faultDetail"));
    message.rootCause = object->value(u"rootCause");
    message.extendedData = object->value(u"extendedData");
    return message;
}
