#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

class GameRules;
class SessionIds;

// The messaging gateway at /blazeds/messagebroker/amf: one AMF 0 packet in, one out. It answers
// the ping with a fresh client id (DSId) and hands every remoting message to the game rules,
// with the caller's id when the server issued it.
class AmfGateway
{
public:
    struct Reply
    {
        int httpStatus = 200;
        QByteArray body;
    };

    AmfGateway(GameRules &rules, const SessionIds &ids, bool fullMessages);

    Reply handle(const QByteArray &requestBody);

private:
    // The reply value for one packet message; *failed tells whether it goes under onStatus.
    QVariant answer(const QVariant &message, bool *failed);
    // The caller's id when the server issued it, else empty: an anonymous caller.
    QString issuedIdIn(const QVariantMap &headers) const;

    GameRules &m_rules;
    const SessionIds &m_ids;
    bool m_fullMessages;
};
