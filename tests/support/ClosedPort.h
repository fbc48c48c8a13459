#pragma once

#include <QHostAddress>
#include <QTcpServer>

// A loopback port that was free a moment ago: nothing listens there, so a connection fails.
inline quint16 closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}
