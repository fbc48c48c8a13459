#pragma once

#include <QTcpServer>

// A listening socket whose connections are closed with 413 once one request grows past a limit,
// so no client can make the server buffer without end.
class CappedTcpServer : public QTcpServer
{
    Q_OBJECT

public:
    explicit CappedTcpServer(qint64 maxRequestBytes, QObject *parent = nullptr);

protected:
    void incomingConnection(qintptr socketDescriptor) override;

private:
    qint64 m_maxRequestBytes;
};
