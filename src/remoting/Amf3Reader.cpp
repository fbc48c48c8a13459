/*
 * Turns one AMF3 value from a byte buffer into a QVariant, reading nested values by recursion.
 * decode() sets up the input and the reader; readValue() reads a marker and readMarker() picks the
 * method for it. Strings, objects and traits go into three tables in the order they arrive, and
 * later parts of the stream name them by index, so an entry added out of order would shift the
 * references after it. Errors live in the shared AmfInput, which callers test with hasError()
 * after a nested read. Costs are charged through spend() and refunded where a container has
 * already paid for its items.
 */
#include "Amf3Reader.h"

#include "AmfClassNames.h"
#include "RecordConversion.h"
#include "Uuid.h"
#include "valueObjects/record/RecordBase.h"
#include "valueObjects/record/RemoteClassRegistry.h"

#include <QDateTime>

#include <cmath>

namespace {
enum Marker : quint8 {
    Undefined = 0x00, Null = 0x01, False = 0x02, True = 0x03, Integer = 0x04, Double = 0x05,
    String = 0x06, XmlDocument = 0x07, Date = 0x08, Array = 0x09, Object = 0x0A, Xml = 0x0B,
    ByteArray = 0x0C, VectorInt = 0x0D, VectorUInt = 0x0E, VectorDouble = 0x0F,
    VectorObject = 0x10, Dictionary = 0x11,
};

// The limit of what QDateTime represents without overflow.
constexpr double maxDateMs = 8.64e15;

// Counts one level of nesting for as long as it lives, so each way out of readValue() gives the
// level back.
struct DepthGuard
{
    explicit DepthGuard(int &depth) : m_depth(depth) { ++m_depth; }
    ~DepthGuard() { --m_depth; }
    int &m_depth;
};
}

Amf3Reader::Amf3Reader(AmfInput &input, int maxDepth) : m_in(input), m_maxDepth(maxDepth) {}

QVariant Amf3Reader::decode(QByteArrayView bytes, QString *errorString)
{
    AmfInput input(bytes);
    Amf3Reader reader(input);
    QVariant value = reader.readValue();
    // The buffer must hold exactly one value; bytes left after it make the decode fail, and the
    // value already read is dropped.
    if (!input.hasError() && !input.atEnd())
        input.fail(AmfInput::BadLength, QStringLiteral("trailing bytes"));
    if (errorString)
        *errorString = input.hasError() ? input.errorString() : QString();
    return input.hasError() ? QVariant() : value;
}

QVariant Amf3Reader::readValue()
{
    if (m_in.hasError())
        return {};
    const DepthGuard guard(m_depth);
    // The guard has already counted this value, so a depth of m_maxDepth is still allowed and the
    // next level fails. This bounds the recursion, and with it the call stack, for deeply nested
    // input.
    if (m_depth > m_maxDepth) {
        m_in.fail(AmfInput::TooDeep);
        return {};
    }
    if (!m_in.spend(AmfCost::value))
        return {};
    const quint8 marker = m_in.readU8();
    if (m_in.hasError())
        return {};
    QVariant value = readMarker(marker);
    // A failed read may have built part of a value, so nothing of it is handed up.
    return m_in.hasError() ? QVariant() : value;
}

QVariant Amf3Reader::readMarker(quint8 marker)
{
    switch (marker) {
    case Undefined: return QVariant();
    case Null: return Amf::null();
    case False: return false;
    case True: return true;
    case Integer: return readInteger();
    case Double: return m_in.readDouble();
    case String: return readString();
    case XmlDocument: return readXml(true);
    case Date: return readDate();
    case Array: return readArray();
    case Object: return readObject();
    case Xml: return readXml(false);
    case ByteArray: return readByteArray();
    case VectorInt:
    case VectorUInt:
    case VectorDouble:
    case VectorObject: return readVector(marker);
    case Dictionary: return readDictionary();
    default:
        // The marker is reported as two hex digits: 18 gives the text 0x12.
        m_in.fail(AmfInput::BadMarker, QStringLiteral("0x%1").arg(marker, 2, 16, QLatin1Char('0')));
        return {};
    }
}

// Maps the unsigned 29-bit number to the range -268435456 to 268435455. With bit 28 set,
// 0x1FFFFFFF minus 0x20000000 is -1, and 0x10000000 becomes -268435456.
qint32 Amf3Reader::readInteger()
{
    const quint32 raw = m_in.readU29();
    // Sign-extend the 29-bit two's complement.
    return (raw & 0x10000000u) ? qint32(raw) - 0x20000000 : qint32(raw);
}

// Splits a U29 into its low bit and the rest. True means a reference, with a table index as
// payload; false means the value follows inline, and the payload is a length, a count or further
// flags. 0x06 gives reference 3, 0x07 an inline payload of 3.
bool Amf3Reader::readHeader(quint32 *payload)
{
    const quint32 header = m_in.readU29();
    *payload = header >> 1;
    return !(header & 1);
}

// Checks a count from the stream against the bytes left before room is reserved for it; itemSize
// is the least that one item can take. Dividing the remainder avoids an overflow in count times
// size: with 20 bytes left and 8-byte items, 20 / 8 is 2, so a count of 3 fails.
bool Amf3Reader::fits(quint32 count, qsizetype itemSize)
{
    if (qsizetype(count) > m_in.remaining() / itemSize) {
        m_in.fail(AmfInput::BadLength);
        return false;
    }
    return true;
}

QString Amf3Reader::readString()
{
    quint32 payload = 0;
    if (readHeader(&payload)) {
        if (payload >= m_strings.size()) {
            m_in.fail(AmfInput::BadReference, QStringLiteral("string %1").arg(payload));
            return {};
        }
        return m_strings[payload];
    }
    // The empty string is sent inline and takes no table index; storing it would shift the
    // references to later strings. The result is empty but not null.
    if (payload == 0)
        return QString(QLatin1String(""));
    const QByteArrayView bytes = m_in.readBytes(payload);
    if (!m_in.spend(AmfCost::text(bytes.size())))
        return {};
    m_strings.push_back(AmfInput::utf8(bytes));
    return m_strings.back();
}

// Looks up an earlier object by index. An unfinished slot belongs to a value that encloses the
// reference, and just objects and arrays can express that as a back reference. A record, vector,
// dictionary or collection that refers to itself fails the read.
QVariant Amf3Reader::reference(quint32 index)
{
    if (index >= m_objects.size()) {
        m_in.fail(AmfInput::BadReference, QStringLiteral("object %1").arg(index));
        return {};
    }
    const Slot &slot = m_objects[index];
    if (slot.complete)
        return slot.value;
    // A reference to a value that is still being read: a cycle.
    AmfBackReference back;
    if (slot.value.metaType() == QMetaType::fromType<AmfObjectPtr>())
        back.object = slot.value.value<AmfObjectPtr>();
    else if (slot.value.metaType() == QMetaType::fromType<AmfArrayPtr>())
        back.array = slot.value.value<AmfArrayPtr>();
    else {
        m_in.fail(AmfInput::BadReference, QStringLiteral("cycle through object %1").arg(index));
        return {};
    }
    return QVariant::fromValue(back);
}

// Takes the next index before the contents are read, since nested values take the indexes after
// it. The caller closes the slot once the value is whole; until then reference() treats it as a
// cycle.
int Amf3Reader::openSlot(const QVariant &value)
{
    // Past the budget the read fails; the slot is still made so that its caller may close it.
    m_in.spend(AmfCost::tableEntry);
    m_objects.push_back(Slot{value, false});
    return int(m_objects.size() - 1);
}

void Amf3Reader::closeSlot(int slot, const QVariant &value)
{
    m_objects[slot].value = value;
    m_objects[slot].complete = true;
}

QVariant Amf3Reader::readDate()
{
    quint32 payload = 0;
    if (readHeader(&payload))
        return reference(payload);
    const double ms = m_in.readDouble();
    QDateTime date;
    // A NaN, an infinity or a time out of range gives an invalid QDateTime rather than an error.
    // It still takes a slot, so later indexes hold.
    if (std::isfinite(ms) && std::fabs(ms) <= maxDateMs)
        date = QDateTime::fromMSecsSinceEpoch(qint64(ms), Qt::UTC);
    const QVariant value = date;
    closeSlot(openSlot(value), value);
    return value;
}

// Shared by the values that consist of a length and raw bytes. They hold no other values, so the
// slot can be opened and closed in one step, after make has built the result.
template <class Make>
QVariant Amf3Reader::readInlineBytes(Make make)
{
    quint32 payload = 0;
    if (readHeader(&payload))
        return reference(payload);
    const QByteArrayView bytes = m_in.readBytes(payload);
    if (!m_in.spend(AmfCost::bytes(bytes.size())))
        return {};
    const QVariant value = make(bytes);
    closeSlot(openSlot(value), value);
    return value;
}

QVariant Amf3Reader::readXml(bool legacyDocument)
{
    return readInlineBytes([legacyDocument](QByteArrayView bytes) {
        return QVariant::fromValue(AmfXml{AmfInput::utf8(bytes), legacyDocument});
    });
}

QVariant Amf3Reader::readByteArray()
{
    return readInlineBytes([](QByteArrayView bytes) { return QVariant(bytes.toByteArray()); });
}

QVariant Amf3Reader::readArray()
{
    quint32 count = 0;
    if (readHeader(&count))
        return reference(count);
    if (!m_in.spend(AmfCost::object))
        return {};
    auto array = std::make_shared<AmfArray>();
    const QVariant value = QVariant::fromValue(array);
    const int slot = openSlot(value);
    // The named part comes before the dense items in the stream; the count from the header covers
    // the dense items alone.
    readNamedValues([&](const QString &name, QVariant member) {
        if (m_in.spend(AmfCost::name))
            array->associative.emplace_back(name, std::move(member));
    });
    // The room for the items is charged when it is reserved, so each item's own charge goes back.
    if (m_in.hasError() || !fits(count, 1) || !m_in.spend(qsizetype(count) * AmfCost::value))
        return {};
    // An item takes a byte at least, so after fits() this reservation is bounded by the input that
    // is left.
    array->dense.reserve(qsizetype(count));
    for (quint32 i = 0; i < count; ++i) {
        array->dense.append(readValue());
        if (m_in.hasError())
            return {};
        m_in.refund(AmfCost::value);
    }
    closeSlot(slot, value);
    return value;
}

// Finds or reads the class description of an object; null means the read has failed. Bit 0 of the
// header marks inline traits, bit 1 externalizable, bit 2 dynamic, and the rest is the member
// count. 0x11 is inline with 0x11 >> 3 = 2 sealed members; 0x05 is dynamic with none.
const Amf3Reader::Traits *Amf3Reader::readTraits(quint32 header)
{
    // header is the U29O without its low "inline object" bit.
    if (!(header & 1)) {
        const quint32 index = header >> 1;
        if (index >= m_traits.size()) {
            m_in.fail(AmfInput::BadReference, QStringLiteral("traits %1").arg(index));
            return nullptr;
        }
        return &m_traits[index];
    }
    if (!m_in.spend(AmfCost::object))
        return nullptr;
    Traits traits;
    traits.externalizable = header & 2;
    traits.dynamic = header & 4;
    const quint32 count = header >> 3;
    traits.className = readString();
    // An externalizable class lists no member names here; readExternal() deals with its body.
    if (!traits.externalizable) {
        if (!fits(count, 1) || !m_in.spend(qsizetype(count) * AmfCost::traitsMember))
            return nullptr;
        traits.members.reserve(count);
        for (quint32 i = 0; i < count && !m_in.hasError(); ++i)
            traits.members.push_back(readString());
    }
    if (m_in.hasError())
        return nullptr;
    // A class that is externalizable or has no name gets no record type, so readObject() does not
    // send it to readRecord().
    if (!traits.externalizable && !traits.className.isEmpty())
        traits.recordType = RemoteClassRegistry::lookup(traits.className);
    if (traits.recordType) {
        // Looked up once per traits, so the records that share them are filled by index. A
        // negative index marks a member the record type lacks.
        traits.fieldIndexes.reserve(traits.members.size());
        for (const QString &member : traits.members)
            traits.fieldIndexes.push_back(traits.recordType->indexOf(member));
    }
    // Stored before the members of the instance are read, since an object nested in them may
    // already refer to these traits.
    m_traits.push_back(std::move(traits));
    return &m_traits.back();
}

QVariant Amf3Reader::readObject()
{
    quint32 header = 0;
    if (readHeader(&header))
        return reference(header);
    const Traits *found = readTraits(header);
    if (!found)
        return {};
    // This reference is held across nested reads that may append further traits, so m_traits needs
    // a container whose push_back leaves its elements in place.
    const Traits &traits = *found;
    if (traits.externalizable)
        return readExternal(traits, openSlot(QVariant()));
    if (traits.recordType)
        return readRecord(traits);

    // Each sealed member is a name beside its value, charged with the room reserved for them.
    if (!m_in.spend(AmfCost::object)
        || !m_in.spend(qsizetype(traits.members.size()) * (AmfCost::name + AmfCost::value)))
        return {};
    auto object = AmfObject::create(traits.className);
    object->dynamic = traits.dynamic;
    const QVariant value = QVariant::fromValue(object);
    const int slot = openSlot(value);
    object->members.reserve(traits.members.size());
    for (const QString &name : traits.members) {
        QVariant member = readValue();
        if (m_in.hasError())
            return {};
        // readValue() charged this value a second time; the reservation above has already paid for
        // it.
        m_in.refund(AmfCost::value);
        object->members.emplace_back(name, std::move(member));
    }
    // Set before the dynamic members are added, so it marks where the sealed ones end.
    object->sealedCount = int(traits.members.size());
    if (traits.dynamic) {
        AmfMemberInserter inserter(*object);
        readNamedValues([&](const QString &name, QVariant member) {
            if (m_in.spend(AmfCost::name))
                inserter.insert(name, std::move(member));
        });
    }
    if (m_in.hasError())
        return {};
    closeSlot(slot, value);
    return value;
}

// Fills a record of the registered type straight from the stream, with no AmfObject in between.
// The footprint charged first covers the storage of the members, which is why assign() gives back
// the charge of each value it is handed.
QVariant Amf3Reader::readRecord(const Traits &traits)
{
    if (!m_in.spend(qsizetype(traits.recordType->footprint())))
        return {};
    const RecordPtr record = traits.recordType->create();
    const QVariant value = QVariant::fromValue(record);
    // Left incomplete while its members are read: records hold no cycles.
    const int slot = openSlot(value);
    const auto assign = [&](int index, const QVariant &member) {
        // The record's storage holds the member; the value's own slot is not kept.
        m_in.refund(AmfCost::value);
        // The value had to be read to reach the next one, but the record type has no place for it,
        // so it is dropped without an error.
        if (index < 0)
            return;
        // A null string means the member was accepted. A refusal fails the whole read: the next
        // readValue() gives nothing, and the hasError() tests end the method.
        const QString refused = RecordConversion::assignMember(*record, index, member);
        if (!refused.isNull())
            m_in.fail(AmfInput::RecordRejected, refused);
    };
    for (size_t i = 0; i < traits.members.size(); ++i) {
        const QVariant member = readValue();
        if (m_in.hasError())
            return {};
        assign(traits.fieldIndexes[i], member);
    }
    if (traits.dynamic) {
        readNamedValues([&](const QString &name, const QVariant &member) {
            assign(traits.recordType->indexOf(name), member);
        });
    }
    if (m_in.hasError())
        return {};
    closeSlot(slot, value);
    return value;
}

// Reads the body of an externalizable object, whose layout depends on the class alone. The caller
// has opened the slot with an empty value, so a reference to it from inside fails unless the slot
// is filled first, as readSmallMessage() does.
QVariant Amf3Reader::readExternal(const Traits &traits, int slot)
{
    const QString &name = traits.className;
    if (name == AmfClassNames::arrayCollection) {
        // The slot stays empty and incomplete until the source is read: a list cannot hold itself.
        const QVariant source = readValue();
        if (m_in.hasError())
            return {};
        bool isList = false;
        QVariantList items = Amf::toList(source, &isList);
        // A null source is let through as well as a list; other values fail the read.
        if (!isList && !Amf::isNull(source)) {
            m_in.fail(AmfInput::BadStructure, QStringLiteral("collection source is no array"));
            return {};
        }
        if (!m_in.spend(AmfCost::object))
            return {};
        const QVariant value = QVariant::fromValue(std::make_shared<RecordList>(std::move(items)));
        closeSlot(slot, value);
        return value;
    }
    if (name == AmfClassNames::objectProxy) {
        // The proxy stands for the object it wraps.
        const QVariant wrapped = readValue();
        if (m_in.hasError())
            return {};
        // Later references to the proxy's index get the wrapped value itself, which may also have
        // an index of its own.
        closeSlot(slot, wrapped);
        return wrapped;
    }
    if (name == AmfClassNames::smallAcknowledge || name == AmfClassNames::smallAsync
        || name == AmfClassNames::smallCommand)
        return readSmallMessage(name, slot);
    // The body carries no length, so an unknown class cannot be skipped and the read has to stop.
    m_in.fail(AmfInput::UnknownClass, name);
    return {};
}

// Collects flag bytes up to and including the first one with its high bit clear; the lower seven
// bits are the flags. The bytes 0x81 0x02 form one group with bit 0 of the first byte and bit 1 of
// the second set.
void Amf3Reader::readFlagGroups(std::vector<quint8> *flags)
{
    flags->clear();
    for (;;) {
        const quint8 byte = m_in.readU8();
        if (m_in.hasError())
            return;
        flags->push_back(byte);
        if (!(byte & 0x80))
            return;
    }
}

// Reads a message packed as groups of flag bytes, each group followed by the values whose bits are
// set, lowest bit first. The order is fixed: common, async, then one more group for acknowledge
// and command. A group must be read even if none of its values is kept, or the next would start at
// the wrong byte.
QVariant Amf3Reader::readSmallMessage(const QString &className, int slot)
{
    if (!m_in.spend(AmfCost::object))
        return {};
    auto message = AmfObject::create(className);
    message->externalizable = true;
    const QVariant value = QVariant::fromValue(message);
    // Replaces the empty value of the slot, so that a reference from inside finds the message as
    // an object still being read.
    m_objects[slot].value = value;

    // Member names by [group][byte][bit]; an empty name marks a flag whose value is dropped.
    // The ids sent as 16 raw bytes are flagged apart from the same ids as text.
    static const char *const common[2][7] = {
        {"body", "clientId", "destination", "headers", "messageId", "timestamp", "timeToLive"},
        {"clientId", "messageId", "", "", "", "", ""},
    };
    static const quint8 commonRawIds[2] = {0x00, 0x03};
    static const char *const async[1][7] = {{"correlationId", "correlationId", "", "", "", "", ""}};
    static const quint8 asyncRawIds[1] = {0x02};
    static const char *const command[1][7] = {{"operation", "", "", "", "", "", ""}};
    static const quint8 commandRawIds[1] = {0x00};

    // The tables are indexed by flag byte, then bit. In the common group, 0x81 0x02 announces body
    // by the first byte and messageId as raw bytes by the second. definedBytes is the length of
    // the tables; values flagged beyond it are read and dropped.
    const auto readGroup = [&](const char *const (*names)[7], const quint8 *rawIds, int definedBytes) {
        std::vector<quint8> flags;
        readFlagGroups(&flags);
        for (size_t b = 0; b < flags.size() && !m_in.hasError(); ++b) {
            for (int bit = 0; bit < 7; ++bit) {
                if (!(flags[b] & (1 << bit)))
                    continue;
                QVariant member = readValue();
                if (m_in.hasError())
                    return;
                const bool defined = names && int(b) < definedBytes;
                const char *memberName = defined ? names[b][bit] : "";
                // Flags without a table end here too, so rawIds below is used just for defined
                // bytes. Nothing is kept of the value, so its charge goes back.
                if (!*memberName || !m_in.spend(AmfCost::name)) {
                    m_in.refund(AmfCost::value);
                    continue;
                }
                // Ids sent as 16 raw bytes read back as their text form; other bytes stay bytes.
                if ((rawIds[b] & (1 << bit)) && member.metaType() == QMetaType::fromType<QByteArray>())
                    member = Uuid::fromBytes(member.toByteArray());
                message->insert(QString::fromLatin1(memberName), member);
            }
        }
    };

    readGroup(common, commonRawIds, 2);
    readGroup(async, asyncRawIds, 1);
    // Without a table, the values of this group are read just to move past them.
    if (className == AmfClassNames::smallAcknowledge)
        readGroup(nullptr, nullptr, 0);
    else if (className == AmfClassNames::smallCommand)
        readGroup(command, commandRawIds, 1);
    if (m_in.hasError())
        return {};
    closeSlot(slot, value);
    return value;
}

// Reads the four kinds of typed vector through one loop, readItems. Its slot stays incomplete
// meanwhile, so an item that refers back to the vector fails in reference().
QVariant Amf3Reader::readVector(quint8 marker)
{
    quint32 count = 0;
    if (readHeader(&count))
        return reference(count);
    if (!m_in.spend(AmfCost::object))
        return {};
    auto vector = std::make_shared<AmfVector>();
    const QVariant value = QVariant::fromValue(vector);
    const int slot = openSlot(value);
    vector->fixed = m_in.readU8() != 0;
    // Each item of a numeric vector has a fixed size; an object vector's items take a byte at least.
    const auto readItems = [&](AmfVector::Kind kind, qsizetype itemSize, auto readItem) {
        vector->kind = kind;
        // Numbers are read without readValue, so they are counted here.
        if (!fits(count, itemSize) || !m_in.spend(qsizetype(count) * AmfCost::value))
            return;
        vector->items.reserve(qsizetype(count));
        // Stops at the first error; the test after the switch then drops what was filled so far.
        for (quint32 i = 0; i < count && !m_in.hasError(); ++i) {
            vector->items.append(readItem());
            // readValue() charged an object item again; the numeric readers charge nothing
            // themselves, so there is nothing to give back.
            if (kind == AmfVector::Object)
                m_in.refund(AmfCost::value);
        }
    };
    switch (marker) {
    case VectorInt:
        // The 32 bits are read unsigned and then converted, so 0xFFFFFFFF becomes -1.
        readItems(AmfVector::Int, 4, [this]() { return QVariant(qint32(m_in.readU32())); });
        break;
    case VectorUInt:
        readItems(AmfVector::UInt, 4, [this]() { return QVariant(m_in.readU32()); });
        break;
    case VectorDouble:
        readItems(AmfVector::Double, 8, [this]() { return QVariant(m_in.readDouble()); });
        break;
    // This is VectorObject, as readMarker() passes no other marker here. Its type name stands
    // before the items in the stream and must be read first.
    default:
        vector->typeName = readString();
        readItems(AmfVector::Object, 1, [this]() { return readValue(); });
        break;
    }
    if (m_in.hasError())
        return {};
    closeSlot(slot, value);
    return value;
}

QVariant Amf3Reader::readDictionary()
{
    quint32 count = 0;
    if (readHeader(&count))
        return reference(count);
    if (!m_in.spend(AmfCost::object))
        return {};
    auto dictionary = std::make_shared<AmfDictionary>();
    const QVariant value = QVariant::fromValue(dictionary);
    const int slot = openSlot(value);
    dictionary->weakKeys = m_in.readU8() != 0;
    // An entry is a key and a value of at least a byte each, hence the 2: with 9 bytes left, 9 / 2
    // allows 4 entries.
    if (!fits(count, 2) || !m_in.spend(2 * qsizetype(count) * AmfCost::value))
        return {};
    dictionary->entries.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        QVariant key = readValue();
        QVariant entry = readValue();
        if (m_in.hasError())
            return {};
        // Both readValue() calls charged again what was paid for before the reservation.
        m_in.refund(2 * AmfCost::value);
        // Pairs are kept in stream order, with no check for equal keys.
        dictionary->entries.emplace_back(std::move(key), std::move(entry));
    }
    closeSlot(slot, value);
    return value;
}
