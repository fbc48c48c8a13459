#include "AmfGateway.h"

#include "GameRules.h"
#include "RecordWire.h"
#include "SessionIds.h"

#include "remoting/AmfMessages.h"
#include "remoting/AmfPacket.h"
#include "remoting/AmfTypes.h"
#include "remoting/Uuid.h"
#include "valueObjects/Question.h"
#include "valueObjects/QuestionDetail.h"

namespace {
// A packet may carry several messages; more than this is no client of ours.
constexpr int kMaxMessagesPerPacket = 64;

QVariant errorReply(const QString &correlationId, const QString &clientId, const QString &code, const QString &text)
{
    ErrorMessage error;
    static_cast<AcknowledgeMessage &>(error) = AcknowledgeMessage::replyTo(correlationId, clientId);
    error.faultCode = code;
    error.faultString = text;
    error.faultDetail = QString();
    return error.toAmf();
}

// The message inside the request value: a strict array of one element, or the object itself.
QVariant unwrap(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<QVariantList>()) {
        const QVariantList list = value.toList();
        return list.size() == 1 ? list.first() : QVariant();
    }
    return value;
}
}

AmfGateway::AmfGateway(GameRules &rules, const SessionIds &ids, bool fullMessages)
    : m_rules(rules), m_ids(ids), m_fullMessages(fullMessages)
{
    // The records a request may carry: questions in submitQuestion and submitQuestionAnswerSet.
    Question::_initRemoteClassAlias();
    QuestionDetail::_initRemoteClassAlias();
}

AmfGateway::Reply AmfGateway::handle(const QByteArray &requestBody)
{
    const std::optional<AmfPacket> request = AmfPacket::decode(requestBody);
    if (!request || request->messages.isEmpty() || request->messages.size() > kMaxMessagesPerPacket)
        return {400, QByteArrayLiteral("The body is no AMF packet.\n")};

    AmfPacket response;
    response.version = 3;
    for (const AmfPacketMessage &message : request->messages) {
        bool failed = false;
        const QVariant value = answer(unwrap(message.value), &failed);
        AmfPacketMessage out;
        out.targetUri = message.responseUri + (failed ? QStringLiteral("/onStatus") : QStringLiteral("/onResult"));
        out.responseUri = QStringLiteral("null");
        out.value = value;
        response.messages << out;
    }
    return {200, response.encode()};
}

QString AmfGateway::issuedIdIn(const QVariantMap &headers) const
{
    const QString given = headers.value(MessageHeaders::dsId).toString();
    return m_ids.isIssued(given) ? given : QString();
}

QVariant AmfGateway::answer(const QVariant &value, bool *failed)
{
    const AcknowledgeMessage::Form form = m_fullMessages ? AcknowledgeMessage::Full : AcknowledgeMessage::Small;
    if (const auto command = CommandMessage::fromAmf(value)) {
        // A ping keeps an id the server issued and gets a fresh one otherwise; only a sign-in
        // on an id gives it rights.
        QString clientId = issuedIdIn(command->headers);
        if (clientId.isEmpty())
            clientId = m_ids.issue();
        AcknowledgeMessage ack = AcknowledgeMessage::replyTo(command->messageId, clientId);
        ack.headers.insert(MessageHeaders::dsId, clientId);
        return ack.toAmf(form);
    }
    const auto remoting = RemotingMessage::fromAmf(value);
    if (!remoting) {
        *failed = true;
        return errorReply(QString(), QString(), QStringLiteral("Client.Message.Invalid"),
                          QStringLiteral("The request holds no remoting message."));
    }
    const QString clientId = issuedIdIn(remoting->headers);
    QVariantList arguments;
    for (const QVariant &argument : remoting->body) {
        // A list may come as a plain array as well as an ArrayCollection.
        const AmfArrayPtr array = Amf::toArray(argument);
        arguments << (array ? QVariant(array->dense) : argument);
    }
    const GameRules::Outcome outcome = m_rules.invoke(remoting->destination, remoting->operation, arguments, clientId);
    if (!outcome.ok) {
        *failed = true;
        return errorReply(remoting->messageId, clientId, outcome.faultCode, outcome.faultString);
    }
    AcknowledgeMessage ack = AcknowledgeMessage::replyTo(remoting->messageId, clientId);
    ack.destination = remoting->destination;
    ack.headers.insert(MessageHeaders::dsId, clientId);
    // The codec writes records as typed objects and their lists as ArrayCollections.
    ack.body = m_fullMessages ? RecordWire::withPlainArrays(outcome.result) : outcome.result;
    return ack.toAmf(form);
}
