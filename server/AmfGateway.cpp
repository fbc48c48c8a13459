/*
 * Turns one AMF request packet into one reply packet, with the replies in the order of the
 * messages. handle refuses a packet that cannot be decoded, is empty or asks too much; advance
 * then walks the messages. For each, answer gives a reply at once or hands back password work,
 * which goes through hash and startHash to the pool; the finished hash comes back to acknowledge,
 * and advance goes on. Pool threads only derive the hash. The tables of running and waiting hashes
 * have no lock, so handle must be called on the gateway's own thread.
 */
#include "AmfGateway.h"

#include "RecordWire.h"
#include "SessionIds.h"

#include "remoting/AmfMessages.h"
#include "remoting/AmfPacket.h"
#include "remoting/AmfTypes.h"
#include "valueObjects/Question.h"
#include "valueObjects/QuestionDetail.h"

#include <QThread>

#include <algorithm>

namespace {
// A packet may carry several messages; more than this is no client of ours.
constexpr int kMaxMessagesPerPacket = 64;

QVariant errorReply(const QString &correlationId, const QString &clientId, const QString &code, const QString &text)
{
    ErrorMessage error;
    // Assigning through the base type fills just the acknowledgement part of the error; the fault
    // fields are set after it.
    static_cast<AcknowledgeMessage &>(error) = AcknowledgeMessage::replyTo(correlationId, clientId);
    error.faultCode = code;
    error.faultString = text;
    error.faultDetail = QString();
    return error.toAmf();
}

// The message inside the request value: a strict array of one element, or the object itself.
QVariant unwrap(const QVariant &value)
{
    // An empty list or one with several elements yields an invalid QVariant instead of a guess at
    // which element is meant.
    if (value.metaType() == QMetaType::fromType<QVariantList>()) {
        const QVariantList list = value.toList();
        return list.size() == 1 ? list.first() : QVariant();
    }
    return value;
}
}

// The state of one packet while it is answered. It is shared because handle returns while a hash
// is in work; the hash's callback then keeps the run alive.
struct AmfGateway::Run
{
    AmfPacket request;
    AmfPacket response;
    // Index of the message being answered; it moves on only when that message's reply is appended.
    int next = 0;
    QString address;
    Done done;
};

// Keeps references to the rules and ids, so both must outlive the gateway. The pool gets half the
// ideal thread count but at least two: 8 gives 4 threads, 2 still gives 2.
AmfGateway::AmfGateway(GameRules &rules, const SessionIds &ids, bool fullMessages, QObject *parent)
    : QObject(parent), m_rules(rules), m_ids(ids), m_fullMessages(fullMessages)
{
    // The records a request may carry: questions in submitQuestion and submitQuestionAnswerSet.
    Question::_initRemoteClassAlias();
    QuestionDetail::_initRemoteClassAlias();
    // Hashing is CPU work: leave cores for serving everything else.
    m_pool.setMaxThreadCount(std::max(2, QThread::idealThreadCount() / 2));
}

AmfGateway::~AmfGateway()
{
    // Hashes in work post back to this object; they finish before it goes, and what they
    // posted goes with it.
    m_waiting.clear();
    // Waiting here runs no event loop, so the posted completions are never delivered and the done
    // callbacks of their packets are not called.
    m_pool.waitForDone();
}

void AmfGateway::handle(const QByteArray &requestBody, const QString &address, Done done)
{
    std::optional<AmfPacket> request = AmfPacket::decode(requestBody);
    if (!request || request->messages.isEmpty() || request->messages.size() > kMaxMessagesPerPacket) {
        done({400, QByteArrayLiteral("The body is no AMF packet.\n")});
        return;
    }
    // Each password operation costs a hash; a packet of many is no client of ours either.
    int hashing = 0;
    // This pass only counts and runs before any message is invoked, so a refused packet has
    // changed nothing in the game. It must unwrap and parse as answer does, or the count would
    // miss operations that later hash.
    for (const AmfPacketMessage &message : request->messages) {
        if (const auto remoting = RemotingMessage::fromAmf(unwrap(message.value)))
            hashing += m_rules.hashesPassword(remoting->destination, remoting->operation);
    }
    if (hashing > kMaxPasswordMessagesPerPacket) {
        done({400, QByteArrayLiteral("Too many sign-ins in one request.\n")});
        return;
    }
    auto run = std::make_shared<Run>();
    run->request = std::move(*request);
    run->response.version = 3;
    run->address = address;
    run->done = std::move(done);
    advance(run);
}

// Answers the packet's messages in order; a message that waits for a hash resumes it later.
void AmfGateway::advance(const std::shared_ptr<Run> &run)
{
    // Stops at the first message that needs a hash. Later messages wait for it, so they see its
    // effects and a packet never has two hashes pending.
    while (run->next < run->request.messages.size()) {
        const AmfPacketMessage &message = run->request.messages.at(run->next);
        bool failed = false;
        std::optional<PasswordWork> work;
        QString clientId;
        QString messageId;
        QString destination;
        const QVariant value = answer(unwrap(message.value), &failed, &work, &clientId, &messageId, &destination,
                                      run->address);
        const QString responseUri = message.responseUri;
        // Captures by value because it may run long after this call has returned, from the hash's
        // callback.
        const auto append = [run, responseUri](const QVariant &reply, bool fault) {
            AmfPacketMessage out;
            out.targetUri = responseUri + (fault ? QStringLiteral("/onStatus") : QStringLiteral("/onResult"));
            out.responseUri = QStringLiteral("null");
            out.value = reply;
            run->response.messages << out;
            ++run->next;
        };
        if (!work) {
            append(value, failed);
            continue;
        }
        HashRequest request{std::move(*work), {}};
        // The callback takes its own copy of the work, since the request is moved away below and
        // complete needs the work together with the derived hash.
        request.done = [this, run, append, work = request.work, messageId, clientId, destination](const QByteArray &derived) {
            bool fault = false;
            const QVariant reply = acknowledge(m_rules.complete(work, derived), messageId, clientId, destination, &fault);
            append(reply, fault);
            // append has already moved next on, so this continues with the following message or
            // sends the packet's reply.
            advance(run);
        };
        hash(run->address, std::move(request));
        return;
    }
    run->done({200, run->response.encode()});
}

void AmfGateway::hash(const QString &address, HashRequest request)
{
    // With a limit of 2, an address's third hash waits here until one of its first two is done;
    // other addresses are not held up by it.
    if (m_hashing.value(address) >= kMaxHashesPerAddress) {
        m_waiting[address].push_back(std::move(request));
        return;
    }
    startHash(address, std::move(request));
}

void AmfGateway::startHash(const QString &address, HashRequest request)
{
    // Counted before the job is queued in the pool, so jobs still waiting for a thread also fill
    // the address's share.
    ++m_hashing[address];
    auto shared = std::make_shared<HashRequest>(std::move(request));
    m_pool.start([this, address, shared] {
        const QByteArray derived = GameData::derive(shared->work.password, shared->work.salt, shared->work.iterations);
        // Posts back to the gateway's thread, where the counters, the waiting lists and the rules
        // can be used without a lock.
        QMetaObject::invokeMethod(this, [this, address, shared, derived] {
            if (--m_hashing[address] <= 0)
                m_hashing.remove(address);
            auto waiting = m_waiting.find(address);
            if (waiting != m_waiting.end()) {
                // The next waiting hash takes the freed place before done runs. done may advance
                // its packet to another password message, which would otherwise overtake the
                // requests already in line.
                HashRequest next = std::move(waiting->front());
                waiting->pop_front();
                if (waiting->empty())
                    m_waiting.erase(waiting);
                startHash(address, std::move(next));
            }
            shared->done(derived);
        }, Qt::QueuedConnection);
    });
}

// Gives an empty string for an id the server did not issue, so a made-up id never reaches the
// rules as the caller's.
QString AmfGateway::issuedIdIn(const QVariantMap &headers) const
{
    const QString given = headers.value(MessageHeaders::dsId).toString();
    return m_ids.isIssued(given) ? given : QString();
}

// Builds the reply to a remoting message, both for outcomes known at once and for those completed
// after a hash. It sets failed on a fault and leaves it alone otherwise, so callers start it at
// false.
QVariant AmfGateway::acknowledge(const GameRules::Outcome &outcome, const QString &messageId, const QString &clientId,
                                 const QString &destination, bool *failed) const
{
    if (!outcome.ok) {
        *failed = true;
        return errorReply(messageId, clientId, outcome.faultCode, outcome.faultString);
    }
    const AcknowledgeMessage::Form form = m_fullMessages ? AcknowledgeMessage::Full : AcknowledgeMessage::Small;
    AcknowledgeMessage ack = AcknowledgeMessage::replyTo(messageId, clientId);
    ack.destination = destination;
    ack.headers.insert(MessageHeaders::dsId, clientId);
    // The codec writes records as typed objects and their lists as ArrayCollections.
    ack.body = m_fullMessages ? RecordWire::withPlainArrays(outcome.result) : outcome.result;
    return ack.toAmf(form);
}

// Ends in one of three ways: a reply, an error reply with failed set, or work filled in, in which
// case the returned value means nothing. The id and destination outputs are set before the rules
// run, because the reply after a hash is built from them.
QVariant AmfGateway::answer(const QVariant &value, bool *failed, std::optional<PasswordWork> *work, QString *clientId,
                            QString *messageId, QString *destination, const QString &address)
{
    const AcknowledgeMessage::Form form = m_fullMessages ? AcknowledgeMessage::Full : AcknowledgeMessage::Small;
    if (const auto command = CommandMessage::fromAmf(value)) {
        // A ping keeps an id the server issued and gets a fresh one otherwise; only a sign-in
        // on an id gives it rights.
        QString id = issuedIdIn(command->headers);
        if (id.isEmpty())
            id = m_ids.issue();
        AcknowledgeMessage ack = AcknowledgeMessage::replyTo(command->messageId, id);
        ack.headers.insert(MessageHeaders::dsId, id);
        return ack.toAmf(form);
    }
    const auto remoting = RemotingMessage::fromAmf(value);
    if (!remoting) {
        *failed = true;
        // With no message parsed there is no id to correlate with, so both ids stay empty.
        return errorReply(QString(), QString(), QStringLiteral("Client.Message.Invalid"),
                          QStringLiteral("The request holds no remoting message."));
    }
    *clientId = issuedIdIn(remoting->headers);
    *messageId = remoting->messageId;
    *destination = remoting->destination;
    QVariantList arguments;
    for (const QVariant &argument : remoting->body) {
        // A list may come as a plain array as well as an ArrayCollection.
        const AmfArrayPtr array = Amf::toArray(argument);
        // Only the dense part of an array is passed on to the rules.
        arguments << (array ? QVariant(array->dense) : argument);
    }
    GameRules::Outcome outcome = m_rules.invoke(remoting->destination, remoting->operation, arguments, *clientId, address);
    if (outcome.ok && outcome.work) {
        *work = std::move(outcome.work);
        return {};
    }
    return acknowledge(outcome, *messageId, *clientId, *destination, failed);
}
