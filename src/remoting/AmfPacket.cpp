/*
 * Writes and reads the packet envelope: a version, a counted run of headers and a counted run of
 * messages, with each value behind a 32-bit length. Decoding moves one AmfInput forward through
 * the whole body; the AMF 0 and AMF 3 readers both work on it, so they share position, spending
 * and errors. Failed reads are noted in that input and looked up with hasError(). Encoding appends
 * to a byte array and hands values without an AMF 0 case to Amf3Writer.
 */
#include "AmfPacket.h"

#include "Amf3Reader.h"
#include "Amf3Writer.h"
#include "AmfInput.h"

#include <cstring>

namespace {

// The outermost value counts as 1, so 64 nested AMF 0 values pass and the 65th fails as TooDeep.
// This bounds the recursion between readValue() and readMarked(), and with it the stack.
constexpr int maxDepth = 64;

enum Marker : quint8 {
    Number = 0x00, Boolean = 0x01, String = 0x02, Object = 0x03, Null = 0x05, Undefined = 0x06,
    ObjectEnd = 0x09, StrictArray = 0x0A, LongString = 0x0C, AvmPlus = 0x11,
};

// One instance reads one header or message value. The Amf3Reader is a member, so the AMF 3 values
// embedded in that value all go through the same reader.
class Amf0Reader
{
public:
    explicit Amf0Reader(AmfInput &input) : m_in(input), m_amf3(input) {}

    // The value is charged before its marker is read, and m_depth drops again on every way out, so
    // siblings do not add up as nesting.
    QVariant readValue()
    {
        if (++m_depth > maxDepth) {
            m_in.fail(AmfInput::TooDeep);
            --m_depth;
            return {};
        }
        if (!m_in.spend(AmfCost::value)) {
            --m_depth;
            return {};
        }
        QVariant value = readMarked(m_in.readU8());
        --m_depth;
        // A container broken off halfway is dropped here. Undefined is an invalid QVariant as
        // well, so callers need hasError() to tell the two apart.
        return m_in.hasError() ? QVariant() : value;
    }

    QString readShortString() { return readText(m_in.readU16()); }

private:
    QString readText(qsizetype length)
    {
        const QByteArrayView bytes = m_in.readBytes(length);
        if (!m_in.spend(AmfCost::text(bytes.size())))
            return {};
        return AmfInput::utf8(bytes);
    }

    QVariant readMarked(quint8 marker)
    {
        if (m_in.hasError())
            return {};
        switch (marker) {
        case Number: return m_in.readDouble();
        case Boolean: return m_in.readU8() != 0;
        case String: return readShortString();
        case LongString: return readText(m_in.readU32());
        case Null: return QVariant::fromValue(nullptr);
        case Undefined: return QVariant();
        case Object: {
            if (!m_in.spend(AmfCost::object))
                return {};
            auto object = AmfObject::create();
            object->dynamic = true;
            AmfMemberInserter inserter(*object);
            for (;;) {
                const QString name = readShortString();
                if (m_in.hasError())
                    return {};
                // An object ends with the bytes 00 00 09. If another byte follows the empty name,
                // the loop is still left with an object, but readValue() discards it because of
                // the error.
                if (name.isEmpty()) {
                    if (m_in.readU8() != ObjectEnd)
                        m_in.fail(AmfInput::BadStructure, QStringLiteral("object end"));
                    break;
                }
                const QVariant member = readValue();
                if (m_in.hasError() || !m_in.spend(AmfCost::name))
                    return {};
                inserter.insert(name, member);
            }
            return QVariant::fromValue(object);
        }
        case StrictArray: {
            const quint32 count = m_in.readU32();
            // Each item takes at least its marker byte, so with 10 bytes left a count of 11 cannot
            // be met and fails before any room is reserved.
            if (qsizetype(count) > m_in.remaining()) {
                m_in.fail(AmfInput::BadLength);
                return {};
            }
            // The room is charged when it is reserved; each item's own charge goes back.
            if (!m_in.spend(qsizetype(count) * AmfCost::value))
                return {};
            QVariantList list;
            list.reserve(qsizetype(count));
            for (quint32 i = 0; i < count && !m_in.hasError(); ++i) {
                list.append(readValue());
                // For three numbers, 3 charges are taken up front; each item briefly takes a
                // fourth and returns it, so the items cost 3 in the end.
                m_in.refund(AmfCost::value);
            }
            return list;
        }
        case AvmPlus:
            return m_amf3.readValue();
        default:
            m_in.fail(AmfInput::BadMarker, QStringLiteral("AMF 0 marker 0x%1").arg(marker, 2, 16, QLatin1Char('0')));
            return {};
        }
    }

    AmfInput &m_in;
    Amf3Reader m_amf3;
    int m_depth = 0;
};

// The u32 length in front of a header or message value is advisory: gateways write the real
// length, 0xFFFFFFFF (unknown) or 0, and read the value from the stream whatever it says. So
// does this reader; the value's own encoding says where it ends.
QVariant readSizedValue(AmfInput &in)
{
    in.readU32();
    if (in.hasError())
        return {};
    Amf0Reader reader(in);
    return reader.readValue();
}

void writeU16(QByteArray *out, quint16 value)
{
    out->append(char(value >> 8));
    out->append(char(value));
}

// High byte first, as in writeU16(): 258 becomes 00 00 01 02.
void writeU32(QByteArray *out, quint32 value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out->append(char(value >> shift));
}

// The length prefix has 16 bits, so the text is cut at 65535 UTF-8 bytes, not characters. The
// length is taken after the cut and so matches the bytes that follow.
void writeShortString(QByteArray *out, const QString &text)
{
    const QByteArray utf8 = text.toUtf8().left(0xFFFF);
    writeU16(out, quint16(utf8.size()));
    out->append(utf8);
}

void writeAmf0Value(QByteArray *out, const QVariant &value);

void writeAmf0List(QByteArray *out, const QVariantList &list)
{
    out->append(char(StrictArray));
    writeU32(out, quint32(list.size()));
    for (const QVariant &item : list)
        writeAmf0Value(out, item);
}

// Chooses the encoding by the stored type. Numbers have no case here: an int or a double goes out
// as 0x11 and AMF 3, although the reader also takes AMF 0 numbers. List items come back through
// this method, so one list can mix both encodings.
void writeAmf0Value(QByteArray *out, const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::UnknownType:
        out->append(char(Undefined));
        return;
    case QMetaType::Nullptr:
        out->append(char(Null));
        return;
    case QMetaType::Bool:
        out->append(char(Boolean));
        out->append(char(value.toBool() ? 1 : 0));
        return;
    case QMetaType::QString: {
        const QByteArray utf8 = value.toString().toUtf8();
        // 65535 bytes still fit the short form; 65536 need the 32-bit length.
        if (utf8.size() <= 0xFFFF) {
            out->append(char(String));
            writeU16(out, quint16(utf8.size()));
        } else {
            out->append(char(LongString));
            writeU32(out, quint32(utf8.size()));
        }
        out->append(utf8);
        return;
    }
    case QMetaType::QVariantList:
        writeAmf0List(out, value.toList());
        return;
    default:
        break;
    }
    out->append(char(AvmPlus));
    Amf3Writer writer(out);
    writer.writeValue(value);
}

// The value is encoded first because its length goes in front: true gives 01 01, so the result is
// 00 00 00 02 01 01.
QByteArray encodeSized(const QVariant &value)
{
    QByteArray body;
    writeAmf0Value(&body, value);
    QByteArray out;
    writeU32(&out, quint32(body.size()));
    out.append(body);
    return out;
}

}

QByteArray AmfPacket::encode() const
{
    QByteArray out;
    writeU16(&out, version);
    writeU16(&out, quint16(headers.size()));
    for (const AmfPacketHeader &header : headers) {
        writeShortString(&out, header.name);
        out.append(char(header.mustUnderstand ? 1 : 0));
        out.append(encodeSized(header.value));
    }
    writeU16(&out, quint16(messages.size()));
    for (const AmfPacketMessage &message : messages) {
        writeShortString(&out, message.targetUri);
        writeShortString(&out, message.responseUri);
        out.append(encodeSized(message.value));
    }
    return out;
}

// Both loops stop at the first error, and a partly filled packet is never returned.
std::optional<AmfPacket> AmfPacket::decode(QByteArrayView bytes, QString *errorString)
{
    AmfInput in(bytes);
    AmfPacket packet;
    packet.version = in.readU16();
    const auto readName = [&in]() { return AmfInput::utf8(in.readBytes(in.readU16())); };
    const quint16 headerCount = in.readU16();
    for (quint16 i = 0; i < headerCount && !in.hasError(); ++i) {
        AmfPacketHeader header;
        header.name = readName();
        header.mustUnderstand = in.readU8() != 0;
        header.value = readSizedValue(in);
        packet.headers.append(header);
    }
    const quint16 messageCount = in.readU16();
    for (quint16 i = 0; i < messageCount && !in.hasError(); ++i) {
        AmfPacketMessage message;
        message.targetUri = readName();
        message.responseUri = readName();
        message.value = readSizedValue(in);
        packet.messages.append(message);
    }
    // Tested only while there is no error, so an earlier failure keeps its own text.
    if (!in.hasError() && !in.atEnd())
        in.fail(AmfInput::BadLength, QStringLiteral("trailing bytes"));
    if (in.hasError()) {
        if (errorString)
            *errorString = in.errorString();
        return std::nullopt;
    }
    if (errorString)
        errorString->clear();
    return packet;
}
