/*
 * Moves one cursor through a byte view, decoding big-endian numbers, U29 integers and slices, and
 * keeps a running memory charge for what is built from them. The other reads go through readU8 or
 * readBytes, which refuse to move once an error is recorded, so the multi-byte readers just check
 * the size they got back.
 */
#include "AmfInput.h"

#include <cstring>

QString AmfInput::errorString() const
{
    // Indexed by the Error value, so the texts must stay in the order of the enumerators.
    static const char *const names[] = {
        "no error", "unexpected end of data", "unknown type marker", "invalid reference",
        "length exceeds the data", "overlong integer", "nesting too deep",
        "unsupported externalizable class", "malformed structure", "record rejected a value", "too many values",
    };
    QString text = QString::fromLatin1(names[m_error]);
    if (!m_detail.isEmpty())
        text += QStringLiteral(": ") + m_detail;
    if (m_error != NoError)
        text += QStringLiteral(" (at byte %1)").arg(m_pos);
    return text;
}

void AmfInput::fail(Error error, const QString &detail)
{
    if (m_error != NoError)
        return;
    m_error = error;
    m_detail = detail;
}

quint8 AmfInput::readU8()
{
    if (m_error != NoError)
        return 0;
    if (remaining() < 1) {
        fail(EndOfData);
        return 0;
    }
    return quint8(m_data[m_pos++]);
}

quint16 AmfInput::readU16()
{
    const QByteArrayView bytes = readBytes(2);
    if (bytes.size() != 2)
        return 0;
    return quint16((quint8(bytes[0]) << 8) | quint8(bytes[1]));
}

quint32 AmfInput::readU32()
{
    const QByteArrayView bytes = readBytes(4);
    if (bytes.size() != 4)
        return 0;
    return (quint32(quint8(bytes[0])) << 24) | (quint32(quint8(bytes[1])) << 16)
        | (quint32(quint8(bytes[2])) << 8) | quint32(quint8(bytes[3]));
}

double AmfInput::readDouble()
{
    const QByteArrayView bytes = readBytes(8);
    if (bytes.size() != 8)
        return 0;
    quint64 bits = 0;
    for (int i = 0; i < 8; ++i)
        bits = (bits << 8) | quint8(bytes[i]);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The view points into the input without copying, so it is valid only while those bytes are.
QByteArrayView AmfInput::readBytes(qsizetype count)
{
    if (m_error != NoError)
        return {};
    if (count < 0 || count > remaining()) {
        fail(count < 0 ? BadLength : EndOfData);
        return {};
    }
    const QByteArrayView bytes = m_data.sliced(m_pos, count);
    m_pos += count;
    return bytes;
}

quint32 AmfInput::readU29()
{
    quint32 value = 0;
    int count = 0;
    for (;;) {
        const quint8 byte = readU8();
        if (m_error != NoError)
            return 0;
        ++count;
        // A fourth byte gives all eight bits and ends the number whatever its high bit says.
        if (count == 4) {
            value = (value << 8) | byte;
            break;
        }
        value = (value << 7) | (byte & 0x7f);
        if (!(byte & 0x80))
            break;
    }
    // No encoder spends more bytes than the value needs.
    const int needed = value < 0x80 ? 1 : value < 0x4000 ? 2 : value < 0x200000 ? 3 : 4;
    // For example, 0x80 0x05 decodes to 5 in two bytes where one is enough, so it is rejected.
    if (count > needed) {
        fail(BadU29);
        return 0;
    }
    return value;
}

bool AmfInput::spend(qsizetype bytes)
{
    if (!afford(bytes))
        return false;
    m_spent += bytes;
    return true;
}

// Checks without charging. Comparing with the remainder avoids an overflow in m_spent + bytes; 100
// input bytes allow 65536 + 3200 = 68736.
bool AmfInput::afford(qsizetype bytes)
{
    if (m_error != NoError)
        return false;
    if (bytes > m_budget - m_spent) {
        fail(TooMany, QStringLiteral("%1 bytes of data hold no more").arg(m_data.size()));
        return false;
    }
    return true;
}

QString AmfInput::utf8(QByteArrayView bytes)
{
    return QString::fromUtf8(bytes);
}
