#pragma once

#include <QHostAddress>
#include <QTcpSocket>

// A loopback port where nothing listens, so a connection to it is refused, for as long as this
// lives. The port stays bound without listening: no suite running alongside can be handed it
// for a server of its own in the meantime.
class ClosedPort
{
public:
    ClosedPort() { m_holder.bind(QHostAddress::LocalHost, 0, QAbstractSocket::DontShareAddress); }
    ClosedPort(const ClosedPort &) = delete;
    ClosedPort &operator=(const ClosedPort &) = delete;

    quint16 port() const { return m_holder.localPort(); }

private:
    QTcpSocket m_holder;
};
