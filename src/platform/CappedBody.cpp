/*
 * Moves a reply's bytes into m_body as its signals arrive, and aborts the reply once the cap is
 * passed.
 */
#include "platform/CappedBody.h"

#include <QNetworkReply>

CappedBody *CappedBody::attach(QNetworkReply *reply, qint64 cap)
{
    return new CappedBody(reply, cap);
}

CappedBody::CappedBody(QNetworkReply *reply, qint64 cap) : QObject(reply), m_reply(reply), m_cap(cap)
{
    reply->setReadBufferSize(readChunk);
    connect(reply, &QNetworkReply::metaDataChanged, this, &CappedBody::checkLength);
    connect(reply, &QNetworkReply::readyRead, this, &CappedBody::readAvailable);
}

void CappedBody::checkLength()
{
    // A reply without a length passes here; readAvailable() still counts its bytes.
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() > m_cap)
        refuse();
}

void CappedBody::readAvailable()
{
    if (m_exceeded)
        return;
    const qint64 available = m_reply->bytesAvailable();
    // Checked before reading: with a cap of 100 and 90 held, 10 more are taken and 11 are refused.
    if (m_body.size() + available > m_cap) {
        refuse();
        return;
    }
    m_body += m_reply->read(available);
}

QByteArray CappedBody::take()
{
    readAvailable();
    if (m_exceeded)
        return {};
    return std::exchange(m_body, QByteArray());
}

void CappedBody::refuse()
{
    if (m_exceeded)
        return;
    // Set before abort(), which can emit the reply's signals at once, so their slots already see
    // exceeded().
    m_exceeded = true;
    m_body = QByteArray();
    m_reply->abort();
}
