/*
 * Plays the gateway's side of an HTTP exchange on a loopback socket. serve() gathers bytes until a
 * request is whole, and answer() decodes its AMF packet, records the request and turns the
 * script's Response into an encoded reply. serve() then puts that on the wire as the kind of the
 * Response says, with stream() taking over for a long body. A request is recorded before the
 * script runs, so requests() already holds it inside the script.
 */
#include "ScriptedAmfServer.h"

#include "remoting/AmfPacket.h"

#include <QTcpSocket>

ScriptedAmfServer::ScriptedAmfServer(QObject *parent) : QObject(parent)
{
    // Port 0 lets the system pick a free port. Listening starts here, so endpoint() can be asked
    // as soon as the object exists.
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, [this]() {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            // The QTcpServer is the parent of the sockets it hands out; this moves them under the
            // object whose serve() uses them.
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket]() { serve(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QUrl ScriptedAmfServer::endpoint() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1/blazeds/messagebroker/amf").arg(m_server.serverPort()));
}

// Runs on every readyRead, which may bring only a piece of a request. The piece waits in a
// property of its own socket, so connections do not mix their bytes.
void ScriptedAmfServer::serve(QTcpSocket *socket)
{
    QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0) {
        socket->setProperty("buffer", buffer);
        return;
    }
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    const QByteArray method = lines.value(0).split(' ').value(0);
    const QByteArray path = lines.value(0).split(' ').value(1);
    qsizetype length = 0;
    QByteArray cookies;
    for (const QByteArray &line : lines) {
        const qsizetype colon = line.indexOf(':');
        if (colon < 0)
            continue;
        const QByteArray name = line.left(colon).trimmed().toLower();
        if (name == "content-length")
            length = line.mid(colon + 1).trimmed().toLongLong();
        else if (name == "cookie")
            cookies = line.mid(colon + 1).trimmed();
    }
    // The 4 is the blank line's "\r\n\r\n". With headers of 100 bytes and a Content-Length of 50,
    // nothing is answered before 154 bytes are there. Without that header the length stays 0,
    // which suits a GET.
    if (buffer.size() < headerEnd + 4 + length) {
        socket->setProperty("buffer", buffer);
        return;
    }
    socket->setProperty("buffer", QByteArray());
    const QByteArray body = buffer.mid(headerEnd + 4, length);

    Response response;
    Request request;
    request.cookieHeader = cookies;
    request.method = method;
    request.path = path;
    request.body = body;
    QByteArray payload = answer(request, &response);
    switch (response.kind) {
    case Response::Drop:
        socket->abort();
        return;
    case Response::Huge:
        // Only 4096 bytes follow and the socket stays open, so the client has to decide by the
        // announced length.
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/x-amf\r\nContent-Length: 17000000\r\n\r\n");
        socket->write(QByteArray(4096, '\x11'));
        return;
    case Response::Garbled:
        // The size is given because the literal begins with a zero byte, where a plain C string
        // would end.
        payload = QByteArray("\x00\x03\x00\x00\x00\x01\x00\x0b/1/onResult\xff\xff", 18);
        break;
    case Response::Raw:
        payload = response.raw;
        break;
    case Response::Redirect:
        socket->write("HTTP/1.1 " + QByteArray::number(response.status) + " Moved\r\nLocation: "
                      + response.location.toEncoded() + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        socket->disconnectFromHost();
        return;
    case Response::Stream:
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/x-amf\r\nConnection: close\r\n\r\n");
        stream(socket, response.streamBytes);
        return;
    // Acknowledge, Error and HttpStatus end up here, so a rewrite sees error bodies too.
    default:
        if (m_rewrite)
            payload = m_rewrite(payload);
        break;
    }
    // The status of any other kind that gets here is ignored and 200 is sent.
    const int status = response.kind == Response::HttpStatus ? response.status : 200;
    QByteArray http = "HTTP/1.1 " + QByteArray::number(status) + (status == 200 ? " OK" : " Failed")
        + "\r\nContent-Type: application/x-amf\r\nContent-Length: " + QByteArray::number(payload.size())
        + "\r\nSet-Cookie: JSESSIONID=session-1; Path=/\r\nConnection: close\r\n\r\n" + payload;
    socket->write(http);
    // Closes only after the queued bytes are written, unlike the abort() of Drop.
    socket->disconnectFromHost();
}

QByteArray ScriptedAmfServer::answer(Request request, Response *response)
{
    // A GET (a photo, say) goes to the script as it is.
    if (request.method == "GET" && m_script) {
        m_requests.append(request);
        *response = m_script(request);
        return response->raw;
    }
    const std::optional<AmfPacket> packet = AmfPacket::decode(request.body);
    // A body that is no packet gets a 400 and returns before the append below, so requests() does
    // not show it.
    if (!packet || packet->messages.isEmpty()) {
        response->kind = Response::HttpStatus;
        response->status = 400;
        return {};
    }
    const AmfPacketMessage &message = packet->messages.first();
    const QVariant value = message.value.toList().value(0);
    request.responseUri = message.responseUri;
    request.command = CommandMessage::fromAmf(value);
    request.call = RemotingMessage::fromAmf(value);
    m_requests.append(request);

    const QString requestId = request.command ? request.command->messageId
                                              : request.call ? request.call->messageId : QString();
    // A command message is acknowledged here and does not reach the script, even when one is set.
    // Without a script every call gets an acknowledgement with an empty body.
    if (request.command || !m_script) {
        response->kind = Response::Acknowledge;
        response->form = AcknowledgeMessage::Full;
    } else {
        *response = m_script(request);
    }
    AmfPacket reply;
    if (response->kind == Response::Error) {
        ErrorMessage error;
        error.correlationId = requestId;
        error.faultCode = response->faultCode;
        error.faultString = response->faultString;
        error.faultDetail = response->faultDetail;
        // A request with response URI "/1" is answered to "/1/onStatus" here, or "/1/onResult"
        // below.
        reply.messages.append({message.responseUri + QStringLiteral("/onStatus"), QStringLiteral("null"), error.toAmf()});
    } else {
        AcknowledgeMessage ack = AcknowledgeMessage::replyTo(requestId, QStringLiteral("CLIENT-1"));
        ack.body = response->body;
        if (request.command)
            ack.headers.insert(QStringLiteral("DSId"), serverId());
        reply.messages.append({message.responseUri + QStringLiteral("/onResult"), QStringLiteral("null"), ack.toAmf(response->form)});
    }
    return reply.encode();
}

void ScriptedAmfServer::stream(QTcpSocket *socket, qint64 total)
{
    // Writes on as the kernel takes the bytes, so what was sent is what the client could read.
    m_streamed = 0;
    m_streamEnded = false;
    // The lambda is copied into the connection below and outlives this call; the shared counter
    // keeps its copies in step.
    auto left = std::make_shared<qint64>(total);
    const auto more = [this, socket, left]() {
        constexpr qint64 chunk = 256 * 1024;
        // Stops once a chunk is waiting in the socket, and bytesWritten resumes it. A total of 600
        // KiB goes out as 256, 256 and 88.
        while (*left > 0 && socket->bytesToWrite() < chunk && socket->state() == QAbstractSocket::ConnectedState) {
            const qint64 n = qMin(chunk, *left);
            socket->write(QByteArray(n, '\x11'));
            *left -= n;
        }
        if (*left == 0 && socket->bytesToWrite() == 0)
            socket->disconnectFromHost();
    };
    connect(socket, &QTcpSocket::bytesWritten, this, [this, more](qint64 written) {
        m_streamed += written;
        more();
    });
    // Set by a complete answer as well as by a client that leaves early; streamed() tells how far
    // it got.
    connect(socket, &QTcpSocket::disconnected, this, [this]() { m_streamEnded = true; });
    connect(socket, &QTcpSocket::errorOccurred, this, [this]() { m_streamEnded = true; });
    more();
}
