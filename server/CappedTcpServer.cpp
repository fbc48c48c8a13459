#include "CappedTcpServer.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

namespace {
constexpr int kRefusedLingerMs = 500;
constexpr qint64 kRefusedReadBuffer = 64 * 1024;
constexpr char kHeadEnd[] = "\r\n\r\n";

// Watches one connection's requests from the bytes the HTTP server is about to read.
class ConnectionGuard : public QObject
{
public:
    ConnectionGuard(QTcpSocket *socket, const ConnectionLimits &limits)
        : QObject(socket), m_socket(socket), m_limits(limits)
    {
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, [this] { m_socket->abort(); });
        // Connected before the HTTP server's own handler, so it sees new bytes first.
        connect(socket, &QTcpSocket::readyRead, this, [this] { incoming(); });
        // A response went out: the next bytes belong to a new request.
        connect(socket, &QTcpSocket::bytesWritten, this, [this] {
            if (!m_refused && m_socket->bytesToWrite() == 0 && m_phase == Phase::Waiting)
                idle();
        });
        idle();
    }

    // Runs after the HTTP server's handler: what it left unread.
    void noteLeftUnread() { m_leftUnread = m_socket->bytesAvailable(); }

private:
    enum class Phase { Idle, Head, Body, Waiting };

    void idle()
    {
        m_phase = Phase::Idle;
        m_received = 0;
        m_head.clear();
        m_timer.start(m_limits.idleTimeoutMs);
    }

    void incoming()
    {
        if (m_refused)
            return;
        const qint64 available = m_socket->bytesAvailable();
        const qint64 fresh = std::max<qint64>(0, available - m_leftUnread);
        if (fresh == 0)
            return;
        if (m_phase == Phase::Idle || m_phase == Phase::Waiting) {
            // Pipelined bytes after a complete request start the next one.
            m_phase = Phase::Head;
            m_received = 0;
            m_head.clear();
            m_timer.start(m_limits.headerTimeoutMs);
        }
        m_received += fresh;
        if (m_received > m_limits.maxRequestBytes) {
            refuse("413 Payload Too Large");
            return;
        }
        if (m_phase == Phase::Head) {
            // Only the new bytes, and only while the head lasts: the head is small.
            m_head += m_socket->peek(available).mid(int(m_leftUnread));
            const int end = m_head.indexOf(kHeadEnd);
            if (end < 0)
                return;
            m_bodyLength = contentLength(m_head.left(end));
            m_headLength = end + 4;
            m_head.clear();
            m_phase = Phase::Body;
            m_timer.start(m_limits.bodyTimeoutMs);
        }
        if (m_phase == Phase::Body && m_received >= m_headLength + m_bodyLength) {
            // The request is whole; the answer is the server's to give, however long it takes.
            m_phase = Phase::Waiting;
            m_timer.stop();
        }
    }

    static qint64 contentLength(const QByteArray &head)
    {
        for (const QByteArray &line : head.split('\n')) {
            const int colon = line.indexOf(':');
            if (colon > 0 && line.left(colon).trimmed().toLower() == "content-length")
                return std::max<qint64>(0, line.mid(colon + 1).trimmed().toLongLong());
        }
        return 0;
    }

    void refuse(const char *status)
    {
        m_refused = true;
        m_timer.stop();
        // Nobody reads this connection any more, the HTTP server included, and the socket
        // takes no more than a little from the system: what the client still sends stays
        // in its own buffers until the connection goes.
        disconnect(m_socket, &QTcpSocket::readyRead, nullptr, nullptr);
        m_socket->setReadBufferSize(kRefusedReadBuffer);
        m_socket->write(QByteArray("HTTP/1.1 ") + status + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        // A moment for the client to read the answer; then the connection goes.
        QTimer::singleShot(kRefusedLingerMs, m_socket, [socket = m_socket] { socket->abort(); });
    }

    QTcpSocket *m_socket;
    const ConnectionLimits m_limits;
    QTimer m_timer;
    Phase m_phase = Phase::Idle;
    QByteArray m_head;
    qint64 m_received = 0;
    qint64 m_headLength = 0;
    qint64 m_bodyLength = 0;
    qint64 m_leftUnread = 0;
    bool m_refused = false;
};
}

CappedTcpServer::CappedTcpServer(const ConnectionLimits &limits, QObject *parent)
    : QTcpServer(parent), m_limits(limits)
{
}

void CappedTcpServer::incomingConnection(qintptr socketDescriptor)
{
    auto *socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(socketDescriptor)) {
        delete socket;
        return;
    }
    const QString address = socket->peerAddress().toString();
    if (m_open >= m_limits.maxConnections || m_perAddress.value(address) >= m_limits.maxConnectionsPerAddress) {
        // Not handed to the HTTP server at all: a short answer, and the connection goes.
        socket->write("HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        socket->disconnectFromHost();
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QTimer::singleShot(kRefusedLingerMs, socket, [socket] { socket->abort(); socket->deleteLater(); });
        return;
    }
    ++m_open;
    ++m_perAddress[address];
    connect(socket, &QObject::destroyed, this, [this, address] {
        --m_open;
        if (--m_perAddress[address] <= 0)
            m_perAddress.remove(address);
    });
    // The HTTP server deletes a socket once it is disconnected.
    auto *guard = new ConnectionGuard(socket, m_limits);
    addPendingConnection(socket);
    // Connected after the HTTP server's handler, which connects when it takes the connection;
    // queued behind it so it runs after that handler on every signal.
    QTimer::singleShot(0, guard, [socket, guard] {
        connect(socket, &QTcpSocket::readyRead, guard, [guard] { guard->noteLeftUnread(); });
    });
}
