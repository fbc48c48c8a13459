/*
 * Makes client ids that can be checked without a list: issue() joins 16 random bytes with the
 * first 16 bytes of their HMAC-SHA256 and writes them as 64 uppercase hex digits. isIssued() works
 * out the digest again, so an id is recognised only under the key that made it.
 */
#include "SessionIds.h"

#include "GameData.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

namespace {
constexpr int kRandomBytes = 16;
constexpr int kDigestBytes = 16;
constexpr int kKeyBytes = 32;
}

SessionIds::SessionIds(QByteArray key) : m_key(key.isEmpty() ? randomBytes(kKeyBytes) : std::move(key)) {}

QByteArray SessionIds::randomBytes(int count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    for (int i = 0; i < count; ++i)
        bytes[i] = char(QRandomGenerator::system()->bounded(256));
    return bytes;
}

QByteArray SessionIds::digestOf(const QByteArray &randomPart) const
{
    return QMessageAuthenticationCode::hash(randomPart, m_key, QCryptographicHash::Sha256).left(kDigestBytes);
}

QString SessionIds::issue() const
{
    const QByteArray randomPart = randomBytes(kRandomBytes);
    return QString::fromLatin1((randomPart + digestOf(randomPart)).toHex().toUpper());
}

bool SessionIds::isIssued(const QString &id) const
{
    if (id.size() != 2 * (kRandomBytes + kDigestBytes))
        return false;
    const QByteArray raw = QByteArray::fromHex(id.toLatin1());
    // fromHex skips characters that are not hex digits, so the bytes are written out again and
    // compared. Only the uppercase spelling from issue() passes.
    if (raw.size() != kRandomBytes + kDigestBytes || raw.toHex().toUpper() != id.toLatin1())
        return false;
    // Compared in full whatever differs first, so timing tells nothing about the digest.
    return GameData::sameHash(digestOf(raw.left(kRandomBytes)), raw.mid(kRandomBytes));
}
