#pragma once

#include "GameRules.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <QVariant>

#include <deque>
#include <functional>
#include <memory>

class SessionIds;
struct AmfPacket;

// The messaging gateway at /blazeds/messagebroker/amf: one AMF 0 packet in, one out. It answers
// the ping with a fresh client id (DSId) and hands every remoting message to the game rules,
// with the caller's id when the server issued it. Password hashes are made on a small pool of
// threads, so sign-ins never stall the other callers; one address has few of them in work.
class AmfGateway : public QObject
{
    Q_OBJECT

public:
    struct Reply
    {
        int httpStatus = 200;
        QByteArray body;
    };
    using Done = std::function<void(const Reply &reply)>;

    // More password operations than this in one packet refuse the packet.
    static constexpr int kMaxPasswordMessagesPerPacket = 4;
    // Hashes of one address in work at once; more wait their turn.
    static constexpr int kMaxHashesPerAddress = 2;

    AmfGateway(GameRules &rules, const SessionIds &ids, bool fullMessages, QObject *parent = nullptr);
    ~AmfGateway() override;

    // done is called once, on this object's thread, possibly before handle() returns.
    // address: the caller's, for the limits.
    void handle(const QByteArray &requestBody, const QString &address, Done done);

private:
    struct Run;
    struct HashRequest
    {
        PasswordWork work;
        std::function<void(const QByteArray &derived)> done;
    };

    void advance(const std::shared_ptr<Run> &run);
    // The reply value for one packet message, or the password work it waits for.
    QVariant answer(const QVariant &message, bool *failed, std::optional<PasswordWork> *work,
                    QString *clientId, QString *messageId, QString *destination, const QString &address);
    QVariant acknowledge(const GameRules::Outcome &outcome, const QString &messageId, const QString &clientId,
                         const QString &destination, bool *failed) const;
    QString issuedIdIn(const QVariantMap &headers) const;
    void hash(const QString &address, HashRequest request);
    void startHash(const QString &address, HashRequest request);

    GameRules &m_rules;
    const SessionIds &m_ids;
    bool m_fullMessages;
    QThreadPool m_pool;
    QHash<QString, int> m_hashing;                       // address -> hashes in work
    QHash<QString, std::deque<HashRequest>> m_waiting;   // address -> hashes waiting
};
