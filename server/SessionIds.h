#pragma once

#include <QByteArray>
#include <QString>

// The client ids (DSId) the server hands out at the ping. An id is a random part and a keyed
// digest of it, so the server can tell its own ids from made-up ones without remembering each.
class SessionIds
{
public:
    // key: the secret the digests are made with; empty makes a fresh random one.
    explicit SessionIds(QByteArray key = {});

    QString issue() const;
    bool isIssued(const QString &id) const;
    const QByteArray &key() const { return m_key; }

    static QByteArray randomBytes(int count);

private:
    QByteArray digestOf(const QByteArray &randomPart) const;

    QByteArray m_key;
};
