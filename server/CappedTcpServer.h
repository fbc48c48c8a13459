#pragma once

#include <QHash>
#include <QHostAddress>
#include <QTcpServer>

// What one caller may cost the server in connections, bytes and time.
struct ConnectionLimits
{
    qint64 maxRequestBytes = 256 * 1024;  // head and body of one request
    int maxConnections = 256;
    int maxConnectionsPerAddress = 64;
    int headerTimeoutMs = 10000;          // from a request's first byte to the end of its head
    int bodyTimeoutMs = 30000;            // from the end of the head to the end of the body
    int idleTimeoutMs = 30000;            // a kept-alive connection with no request under way
};

// A listening socket that bounds its connections: a request that grows past the limit gets
// 413 and the connection is dropped without buffering what follows; slow heads, slow bodies
// and idle connections are closed; connections over the caps get 503 and are closed.
class CappedTcpServer : public QTcpServer
{
    Q_OBJECT

public:
    explicit CappedTcpServer(const ConnectionLimits &limits, QObject *parent = nullptr);

    int connectionCount() const { return m_open; }

protected:
    void incomingConnection(qintptr socketDescriptor) override;

private:
    ConnectionLimits m_limits;
    int m_open = 0;
    QHash<QString, int> m_perAddress;
};
