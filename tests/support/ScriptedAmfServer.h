#pragma once

#include "remoting/AmfMessages.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QTcpServer>
#include <QUrl>

#include <functional>
#include <optional>

class QTcpSocket;

// A small HTTP responder on an ephemeral loopback port that answers AMF requests as a script
// says: an acknowledgement, an error message, an HTTP status, garbled bytes or a dropped
// connection. It answers the ping itself unless the script handles it.
class ScriptedAmfServer : public QObject
{
    Q_OBJECT
public:
    struct Request
    {
        QByteArray cookieHeader;
        QString responseUri;
        std::optional<CommandMessage> command;
        std::optional<RemotingMessage> call;
    };
    struct Response
    {
        // Huge announces a body larger than the client accepts.
        enum Kind { Acknowledge, Error, HttpStatus, Garbled, Drop, Huge };
        Kind kind = Acknowledge;
        QVariant body;
        AcknowledgeMessage::Form form = AcknowledgeMessage::Small;
        QString faultCode;
        QString faultString;
        QString faultDetail;
        int status = 200;
    };
    using Script = std::function<Response(const Request &request)>;

    explicit ScriptedAmfServer(QObject *parent = nullptr);

    QUrl endpoint() const;
    void setScript(Script script) { m_script = std::move(script); }
    const QList<Request> &requests() const { return m_requests; }
    // The id that the ping's acknowledgement hands out.
    static QString serverId() { return QStringLiteral("SERVER-ID-1"); }

private:
    void serve(QTcpSocket *socket);
    QByteArray answer(const QByteArray &body, Response *response);

    QTcpServer m_server;
    Script m_script;
    QList<Request> m_requests;
};
