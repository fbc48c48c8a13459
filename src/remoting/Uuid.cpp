/*
 * Produces upper-case id text, as QUuid writes its hex digits in lower case.
 */
#include "Uuid.h"

#include <QUuid>

namespace Uuid {

QString create()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

QString fromBytes(const QByteArray &bytes)
{
    // The two bytes 0a ff give "0AFF".
    if (bytes.size() != 16)
        return QString::fromLatin1(bytes.toHex().toUpper());
    return QUuid::fromRfc4122(bytes).toString(QUuid::WithoutBraces).toUpper();
}

}
