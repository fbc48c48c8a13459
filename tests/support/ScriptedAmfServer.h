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
// connection, a redirect, a hand-written body, or an endless body. It answers the ping itself
// unless the script handles it.
class ScriptedAmfServer : public QObject
{
    Q_OBJECT
public:
    struct Request
    {
        QByteArray cookieHeader;
        QByteArray method;
        QByteArray path;
        QByteArray body;            // the bytes as the client sent them
        QString responseUri;
        std::optional<CommandMessage> command;
        std::optional<RemotingMessage> call;
    };
    struct Response
    {
        // Huge announces a body larger than the client accepts. Raw sends raw as the body,
        // Redirect answers status with a Location of location, and Stream sends bytes of
        // streamBytes without a Content-Length, for as long as the client reads.
        enum Kind { Acknowledge, Error, HttpStatus, Garbled, Drop, Huge, Raw, Redirect, Stream };
        Kind kind = Acknowledge;
        QVariant body;
        AcknowledgeMessage::Form form = AcknowledgeMessage::Small;
        QString faultCode;
        QString faultString;
        QString faultDetail;
        int status = 200;
        QByteArray raw;
        QUrl location;
        qint64 streamBytes = 0;
    };
    using Script = std::function<Response(const Request &request)>;

    explicit ScriptedAmfServer(QObject *parent = nullptr);

    QUrl endpoint() const;
    void setScript(Script script) { m_script = std::move(script); }
    const QList<Request> &requests() const { return m_requests; }
    // Rewrites every AMF body before it is sent, the ping's acknowledgement included.
    void setRewrite(std::function<QByteArray(const QByteArray &)> rewrite) { m_rewrite = std::move(rewrite); }
    // The bytes of a Stream answer that reached the client's side of the connection.
    qint64 streamed() const { return m_streamed; }
    bool streamEnded() const { return m_streamEnded; }
    // The id that the ping's acknowledgement hands out.
    static QString serverId() { return QStringLiteral("SERVER-ID-1"); }

private:
    void serve(QTcpSocket *socket);
    QByteArray answer(Request request, Response *response);
    void stream(QTcpSocket *socket, qint64 total);

    QTcpServer m_server;
    Script m_script;
    QList<Request> m_requests;
    std::function<QByteArray(const QByteArray &)> m_rewrite;
    qint64 m_streamed = 0;
    bool m_streamEnded = false;
};
