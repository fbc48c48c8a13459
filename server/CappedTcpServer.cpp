#include "CappedTcpServer.h"

#include <QTcpSocket>
#include <QTimer>

#include <memory>

namespace {
constexpr int kDrainMilliseconds = 1000;

struct Budget
{
    qint64 received = 0;      // bytes of the request under way
    qint64 leftUnread = 0;    // what the HTTP parser left in the buffer last time
    bool measuring = false;
    bool refused = false;
};
}

CappedTcpServer::CappedTcpServer(qint64 maxRequestBytes, QObject *parent)
    : QTcpServer(parent), m_maxRequestBytes(maxRequestBytes)
{
}

void CappedTcpServer::incomingConnection(qintptr socketDescriptor)
{
    auto *socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(socketDescriptor)) {
        delete socket;
        return;
    }
    auto budget = std::make_shared<Budget>();
    const qint64 limit = m_maxRequestBytes;
    // Connected before the HTTP server's own handler, so it sees new bytes first.
    connect(socket, &QTcpSocket::readyRead, socket, [socket, budget, limit] {
        if (budget->refused) {
            socket->readAll();
            return;
        }
        budget->received += std::max<qint64>(0, socket->bytesAvailable() - budget->leftUnread);
        if (budget->received > limit) {
            budget->refused = true;
            socket->readAll();
            socket->write("HTTP/1.1 413 Payload Too Large\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            // Swallow what is still on its way for a moment, so closing does not reset the
            // connection before the client has read the answer.
            QTimer::singleShot(kDrainMilliseconds, socket, [socket] { socket->disconnectFromHost(); });
            return;
        }
        if (!budget->measuring) {
            budget->measuring = true;
            // Runs after the HTTP server's handler on later signals: what it left unread.
            connect(socket, &QTcpSocket::readyRead, socket,
                    [socket, budget] { budget->leftUnread = socket->bytesAvailable(); });
        }
    });
    // A response went out: the next bytes belong to a new request.
    connect(socket, &QTcpSocket::bytesWritten, socket, [budget] { budget->received = 0; });
    addPendingConnection(socket);
}
