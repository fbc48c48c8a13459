#pragma once

#include <QByteArray>
#include <QObject>

class QNetworkReply;

// Collects the body of a network reply as it arrives, up to a cap: a Content-Length over the
// cap, or received bytes passing it, abort the transfer at once. The reply's own read buffer
// is bounded, so no more than a chunk past the cap is ever held. Lives as a child of the reply.
class CappedBody : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 readChunk = 64 * 1024;

    static CappedBody *attach(QNetworkReply *reply, qint64 cap);

    // Whether the transfer was aborted for its size.
    bool exceeded() const { return m_exceeded; }
    // The bytes received, the last ones still in the reply's buffer included; empty once exceeded.
    QByteArray take();

private:
    CappedBody(QNetworkReply *reply, qint64 cap);
    void checkLength();
    void readAvailable();
    void refuse();

    QNetworkReply *m_reply;
    qint64 m_cap;
    QByteArray m_body;
    bool m_exceeded = false;
};
