#pragma once

#include <QByteArray>
#include <QString>

// Message ids in the gateway's form: upper-case XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX.
namespace Uuid {
QString create();
// The text form of 16 raw bytes; other sizes give their hex digits.
QString fromBytes(const QByteArray &bytes);
}
