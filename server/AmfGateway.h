#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

class GameRules;

// The messaging gateway at /blazeds/messagebroker/amf: one AMF 0 packet in, one out. It answers
// the ping with the client's id (DSId) and hands every remoting message to the game rules.
class AmfGateway
{
public:
    struct Reply
    {
        int httpStatus = 200;
        QByteArray body;
    };

    AmfGateway(GameRules &rules, bool fullMessages);

    Reply handle(const QByteArray &requestBody);

private:
    // The reply value for one packet message; *failed tells whether it goes under onStatus.
    QVariant answer(const QVariant &message, bool *failed);
    QString clientIdFor(const QVariantMap &headers) const;

    GameRules &m_rules;
    bool m_fullMessages;
};
