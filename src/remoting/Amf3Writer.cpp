/*
 * Serialises a QVariant tree into AMF 3 bytes appended to the caller's array. writeValue picks a
 * marker from the variant's type and hands containers to helpers, which call it again for their
 * items. Strings, objects and traits are numbered as they go out, and a reader numbers them in the
 * same order. A counter therefore has to advance for an inline item even when nothing can refer
 * back to it, or later references would point at the wrong entry. The lookup tables decide between
 * the full form and a short reference, and they last as long as the writer.
 */
#include "Amf3Writer.h"

#include "AmfClassNames.h"
#include "valueObjects/record/RecordBase.h"

#include <QDateTime>

#include <cstring>

namespace {
// The range of a signed 29-bit integer, -268435456 to 268435455. Outside it writeInteger switches
// to a double.
constexpr qint64 minInteger = -(qint64(1) << 28);
constexpr qint64 maxInteger = (qint64(1) << 28) - 1;
constexpr quint32 maxU29 = (quint32(1) << 29) - 1;
}

Amf3Writer::Amf3Writer(QByteArray *out) : m_out(out) {}

// Starts with empty reference tables, so the result can be decoded without any earlier output.
QByteArray Amf3Writer::encode(const QVariant &value)
{
    QByteArray bytes;
    Amf3Writer writer(&bytes);
    writer.writeValue(value);
    return bytes;
}

// Splits the low 29 bits into groups, most significant first; a set high bit in one of the first
// three bytes means another follows. For example, 300 becomes 0x82 0x2C: 300 >> 7 is 2, plus the
// continuation bit, and 300 & 0x7f is 44.
void Amf3Writer::writeU29(quint32 value, int marker)
{
    // One append per value: marker and integer together.
    char bytes[5];
    int n = 0;
    if (marker >= 0)
        bytes[n++] = char(marker);
    value &= maxU29;
    if (value < 0x80) {
        bytes[n++] = char(value);
    } else if (value < 0x4000) {
        bytes[n++] = char((value >> 7) | 0x80);
        bytes[n++] = char(value & 0x7f);
    } else if (value < 0x200000) {
        bytes[n++] = char((value >> 14) | 0x80);
        bytes[n++] = char(((value >> 7) & 0x7f) | 0x80);
        bytes[n++] = char(value & 0x7f);
    } else {
        // The fourth byte has no continuation bit and carries eight bits of payload, so the shifts
        // are 22, 15 and 8 here instead of multiples of 7. That gives 7 + 7 + 7 + 8 = 29 bits.
        bytes[n++] = char((value >> 22) | 0x80);
        bytes[n++] = char(((value >> 15) & 0x7f) | 0x80);
        bytes[n++] = char(((value >> 8) & 0x7f) | 0x80);
        bytes[n++] = char(value & 0xff);
    }
    m_out->append(bytes, n);
}

void Amf3Writer::writeU32(quint32 value)
{
    writeU8(quint8(value >> 24));
    writeU8(quint8(value >> 16));
    writeU8(quint8(value >> 8));
    writeU8(quint8(value));
}

// Negative values travel as 29-bit two's complement: -1 is masked to 0x1FFFFFFF and written as
// 0x04 FF FF FF FF. A value such as 268435456 does not fit and goes out as a double with marker
// 0x05.
void Amf3Writer::writeInteger(qint64 value)
{
    if (value < minInteger || value > maxInteger) {
        writeDouble(double(value));
        return;
    }
    writeU29(quint32(value) & maxU29, 0x04);
}

void Amf3Writer::writeDouble(double value)
{
    writeU8(0x05);
    writeRawDouble(value);
}

// Writes the IEEE bits most significant byte first whatever the host's byte order, so 1.0 starts
// with 0x3F 0xF0. It adds no marker, which dates and double vectors rely on.
void Amf3Writer::writeRawDouble(double value)
{
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    char bytes[8];
    for (int i = 0; i < 8; ++i)
        bytes[i] = char(bits >> (56 - 8 * i));
    m_out->append(bytes, 8);
}

void Amf3Writer::writeString(const QString &text, int marker)
{
    // The empty string is the fixed header 0x01. It never enters the table and takes no index, so
    // m_stringCount must not move here.
    if (text.isEmpty()) {
        writeU29(0x01, marker);
        return;
    }
    const auto found = m_strings.constFind(text);
    if (found != m_strings.constEnd()) {
        // A clear low bit marks a reference: the string with index 3 is written as 6.
        writeU29(quint32(found.value()) << 1, marker);
        return;
    }
    // The marker has to precede the header that writeUtf8 produces, so it is appended on its own
    // for an inline string.
    if (marker >= 0)
        writeU8(quint8(marker));
    // Every inline string takes the reader's next index, but only the first ones are kept
    // for references: the texts that repeat (codes, states, names of members) come early,
    // and a full table of unique texts costs more time than the bytes it saves.
    if (m_strings.size() < maxRememberedStrings)
        m_strings.insert(text, m_stringCount);
    ++m_stringCount;
    writeUtf8(text);
}

// The header counts UTF-8 bytes, not UTF-16 units. Plain ASCII has one byte per unit, so its size
// is known before copying; "é" is one unit but two bytes and gets header 5. This does not touch
// the string table: writeString does the counting, and XML text is counted as an object instead.
void Amf3Writer::writeUtf8(QStringView text)
{
    // Most texts are ASCII: copy them straight into the output without a temporary.
    const char16_t *chars = text.utf16();
    const qsizetype size = text.size();
    qsizetype i = 0;
    while (i < size && chars[i] < 0x80)
        ++i;
    if (i < size) {
        const QByteArray utf8 = text.toUtf8();
        writeU29((quint32(utf8.size()) << 1) | 1);
        m_out->append(utf8);
        return;
    }
    writeU29((quint32(size) << 1) | 1);
    const qsizetype at = m_out->size();
    m_out->resize(at + size);
    char *out = m_out->data() + at;
    for (qsizetype j = 0; j < size; ++j)
        out[j] = char(chars[j]);
}

void Amf3Writer::writeStringValue(const QString &text)
{
    writeString(text, 0x06);
}

// Identity is the address, not the content: two equal but separate objects are both written in
// full. A caller that writes several values through one writer must keep the earlier objects
// alive, since a reused address would be taken for the old object.
bool Amf3Writer::writeReference(const void *ptr)
{
    const auto found = m_objects.constFind(ptr);
    if (found != m_objects.constEnd()) {
        writeU29(quint32(found.value()) << 1);
        return true;
    }
    // Registering before the caller writes the contents gives the outer object a lower index than
    // its children, and makes a cycle end in a reference instead of endless recursion.
    m_objects.insert(ptr, m_objectCount++);
    return false;
}

// The key stands for the whole traits block, so it must differ whenever the class name, flags or
// sealed members differ. Otherwise an object would refer to a layout that does not match its
// values.
void Amf3Writer::writeTraits(const QString &key, const QString &className,
                             const QStringList &members, bool dynamic, bool externalizable)
{
    const auto found = m_traits.constFind(key);
    if (found != m_traits.constEnd()) {
        // The low bits 01 mean an inline object with referenced traits, so traits index 1 is
        // written as 5.
        writeU29((quint32(found.value()) << 2) | 0x01);
        return;
    }
    m_traits.insert(key, m_traitCount++);
    // The low bits 11 mean that object and traits are both inline, followed by the externalizable
    // and dynamic flags and the sealed count. Two sealed members on a dynamic object give 32 + 8 +
    // 3 = 0x2B.
    writeU29((quint32(members.size()) << 4) | (dynamic ? 0x08 : 0) | (externalizable ? 0x04 : 0)
             | 0x03);
    writeString(className);
    for (const QString &member : members)
        writeString(member);
}

void Amf3Writer::writeValue(const QVariant &value)
{
    // Built-in types have constant ids and are settled by the switch. The shared pointer types are
    // compared at run time afterwards, because their ids are assigned on registration and cannot
    // be case labels.
    const QMetaType type = value.metaType();
    switch (type.id()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        writeU8(0x01);
        return;
    case QMetaType::Bool:
        writeU8(*static_cast<const bool *>(value.constData()) ? 0x03 : 0x02);
        return;
    case QMetaType::Int:
        writeInteger(*static_cast<const int *>(value.constData()));
        return;
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::LongLong:
        writeInteger(value.toLongLong());
        return;
    // Checked as unsigned first, because a number above the signed 64-bit range would turn
    // negative if it went through toLongLong.
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        const qulonglong number = value.toULongLong();
        if (number > qulonglong(maxInteger))
            writeDouble(double(number));
        else
            writeInteger(qint64(number));
        return;
    }
    case QMetaType::Double:
        writeDouble(*static_cast<const double *>(value.constData()));
        return;
    case QMetaType::Float:
        writeDouble(value.toDouble());
        return;
    case QMetaType::QString:
        writeStringValue(*static_cast<const QString *>(value.constData()));
        return;
    case QMetaType::QDateTime:
        writeU8(0x08);
        // Header 1 marks an inline date. A date takes an object index although it is never
        // referred to later, and its time is milliseconds since the epoch in UTC, so the variant's
        // time zone is not kept.
        writeU29(1);
        countObject();
        writeRawDouble(double(value.toDateTime().toMSecsSinceEpoch()));
        return;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        writeU8(0x0C);
        writeU29((quint32(bytes.size()) << 1) | 1);
        countObject();
        m_out->append(bytes);
        return;
    }
    case QMetaType::QVariantList:
        writeList(value.toList());
        return;
    case QMetaType::QStringList:
        writeList(Amf::toList(value));
        return;
    case QMetaType::QVariantMap:
        writeMap(value.toMap());
        return;
    case QMetaType::QVariantHash: {
        // Copying into a QVariantMap sorts the keys, so equal hashes produce the same byte order.
        const QVariantHash hash = value.toHash();
        QVariantMap map;
        for (auto it = hash.constBegin(); it != hash.constEnd(); ++it)
            map.insert(it.key(), it.value());
        writeMap(map);
        return;
    }
    default:
        break;
    }
    if (type == QMetaType::fromType<RecordPtr>()) {
        const RecordPtr record = value.value<RecordPtr>();
        if (!record) {
            writeU8(0x01);
            return;
        }
        writeU8(0x0A);
        // A record seen before is written as a reference, so several holders of one record still
        // share it after decoding.
        if (!writeReference(record.get()))
            writeRecord(*record);
        return;
    }
    if (type == QMetaType::fromType<RecordListPtr>()) {
        const RecordListPtr list = value.value<RecordListPtr>();
        if (!list) {
            writeU8(0x01);
            return;
        }
        writeU8(0x0A);
        // The list takes its own object index first, and writeList then takes the next one for the
        // inner array. The traits key is built as in writeObject, so both paths share one traits
        // entry for this class.
        if (!writeReference(list.get())) {
            writeTraits(QString(AmfClassNames::arrayCollection) + QStringLiteral("\x02"),
                        AmfClassNames::arrayCollection, {}, false, true);
            writeList(list->items());
        }
        return;
    }
    if (const AmfObjectPtr object = Amf::toObject(value)) {
        writeU8(0x0A);
        if (!writeReference(object.get()))
            writeObject(*object);
        return;
    }
    if (const AmfArrayPtr array = Amf::toArray(value)) {
        writeU8(0x09);
        if (!writeReference(array.get()))
            writeArray(*array);
        return;
    }
    if (type == QMetaType::fromType<AmfXml>()) {
        const AmfXml xml = value.value<AmfXml>();
        writeU8(xml.legacyDocument ? 0x07 : 0x0B);
        // The text is written inline each time, but it still occupies an object index.
        countObject();
        writeUtf8(xml.text);
        return;
    }
    if (type == QMetaType::fromType<AmfVectorPtr>()) {
        const AmfVectorPtr vector = value.value<AmfVectorPtr>();
        // Indexed by the vector's kind, so the order here has to follow the numeric values of the
        // enumerators.
        static const quint8 markers[] = {0x0D, 0x0E, 0x0F, 0x10};
        writeU8(markers[vector->kind]);
        if (!writeReference(vector.get()))
            writeVector(*vector);
        return;
    }
    if (type == QMetaType::fromType<AmfDictionaryPtr>()) {
        const AmfDictionaryPtr dictionary = value.value<AmfDictionaryPtr>();
        writeU8(0x11);
        if (!writeReference(dictionary.get()))
            writeDictionary(*dictionary);
        return;
    }
    // An unknown type still produces a null, which keeps the surrounding structure readable; the
    // counter lets the caller notice the loss.
    ++m_unsupported;
    writeU8(0x01);
}

// A QVariantList has no address to refer to, so it is written in full each time and just counted.
// Three items give header 7, and the 0x01 after it is the empty name that closes the unused
// associative part.
void Amf3Writer::writeList(const QVariantList &list)
{
    writeU8(0x09);
    countObject();
    writeU29((quint32(list.size()) << 1) | 1);
    writeU8(0x01);
    for (const QVariant &item : list)
        writeValue(item);
}

// Expects the marker to be written and the array to be registered by writeValue. Named pairs come
// before the dense items, although the header already holds the dense count.
void Amf3Writer::writeArray(const AmfArray &array)
{
    writeU29((quint32(array.dense.size()) << 1) | 1);
    for (const AmfMember &member : array.associative) {
        // An empty name would be read as the end of the pairs, so such a member is left out.
        if (member.first.isEmpty())
            continue;
        writeString(member.first);
        writeValue(member.second);
    }
    writeU8(0x01);
    for (const QVariant &item : array.dense)
        writeValue(item);
}

// Every member is dynamic, so the traits list no names and one entry serves all maps. The first
// map writes header 0x0B and an empty class name; later ones write a reference.
void Amf3Writer::writeMap(const QVariantMap &map)
{
    writeU8(0x0A);
    countObject();
    writeTraits(QStringLiteral("\x01"), QString(), {}, true, false);
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        if (it.key().isEmpty())
            continue;
        writeString(it.key());
        writeValue(it.value());
    }
    writeU8(0x01);
}

// Expects the marker and the object's index to be in place already. Externalizable objects have a
// class-specific body; others write their sealed values by position and then, if dynamic, name and
// value pairs.
void Amf3Writer::writeObject(const AmfObject &object)
{
    if (object.externalizable) {
        writeTraits(object.className + QStringLiteral("\x02"), object.className, {}, false, true);
        if (object.className == AmfClassNames::arrayCollection || object.className == AmfClassNames::objectProxy) {
            // The collection's count of its source array in the object table comes after its own.
            const QVariant inner = object.value(object.className == AmfClassNames::arrayCollection
                                                    ? QStringView(u"source") : QStringView(u"object"));
            // These wrappers have one value as their whole body, with no flags or names around it.
            writeValue(inner);
        } else {
            writeSmallMessage(object);
        }
        return;
    }
    // Clamped so that a count beyond the members that exist cannot index past the end.
    const int sealed = qBound(0, object.sealedCount, int(object.members.size()));
    QStringList names;
    names.reserve(sealed);
    QString key = object.className;
    // The key joins class, dynamic flag and sealed names. A dynamic class "A" with x and y becomes
    // "A", 0x04, 0x1F, "x", 0x1F, "y", so objects of one class with different sealed members get
    // separate traits.
    key += QChar(object.dynamic ? u'\x04' : u'\x03');
    for (int i = 0; i < sealed; ++i) {
        names.append(object.members[i].first);
        key += QChar(u'\x1f');
        key += object.members[i].first;
    }
    writeTraits(key, object.className, names, object.dynamic, false);
    // Sealed values carry no names; the reader matches them to the traits by position, so this
    // loop must keep the order used for names.
    for (int i = 0; i < sealed; ++i)
        writeValue(object.members[i].second);
    if (object.dynamic) {
        for (size_t i = size_t(sealed); i < object.members.size(); ++i) {
            if (object.members[i].first.isEmpty())
                continue;
            writeString(object.members[i].first);
            writeValue(object.members[i].second);
        }
        writeU8(0x01);
    }
}

// Looks traits up by the type's address, which saves building a string key for each record. The
// index still comes from m_traitCount, because a reader keeps one traits table for records and
// other objects alike. A type with two fields writes header 0x23 the first time.
void Amf3Writer::writeRecord(const RecordBase &record)
{
    const RecordType &type = record.recordType();
    const auto found = m_recordTraits.constFind(&type);
    if (found != m_recordTraits.constEnd()) {
        writeU29((quint32(found.value()) << 2) | 0x01);
    } else {
        m_recordTraits.insert(&type, m_traitCount++);
        writeU29((quint32(type.fields().size()) << 4) | 0x03);
        writeString(type.alias());
        for (const FieldSpec &field : type.fields())
            writeString(field.name);
    }
    // All fields are written, nulls included, because the traits promise a value for each of them.
    for (int i = 0; i < int(type.fields().size()); ++i)
        writeValue(record.value(i));
}

// Writes groups made of a flag byte and then the values whose bits are set, in bit order. With
// just body and messageId present, the first byte is 0x01 | 0x10 = 0x11 and two values follow.
void Amf3Writer::writeSmallMessage(const AmfObject &message)
{
    const auto writeGroup = [&](std::initializer_list<const char16_t *> names) {
        quint8 flags = 0;
        std::vector<QVariant> values;
        int bit = 0;
        for (const char16_t *name : names) {
            const QVariant member = message.value(QStringView(name));
            if (!Amf::isNull(member)) {
                flags |= quint8(1 << bit);
                values.push_back(member);
            }
            ++bit;
        }
        writeU8(flags);
        for (const QVariant &member : values)
            writeValue(member);
    };
    // The position of a name is its bit, so the order is part of the format. Seven names use bits
    // 0 to 6 and leave the high bit clear, which would announce another flag byte.
    writeGroup({u"body", u"clientId", u"destination", u"headers", u"messageId", u"timestamp",
                u"timeToLive"});
    writeGroup({u"correlationId"});
    // An acknowledgement ends with an empty group of its own and a command with one for its
    // operation.
    if (message.className == AmfClassNames::smallAcknowledge)
        writeU8(0);
    else if (message.className == AmfClassNames::smallCommand)
        writeGroup({u"operation"});
}

// Numeric items are raw fixed-width values without markers: 4 bytes for integers, 8 for doubles.
// An object vector names its element type first and then writes full values.
void Amf3Writer::writeVector(const AmfVector &vector)
{
    writeU29((quint32(vector.items.size()) << 1) | 1);
    writeU8(vector.fixed ? 1 : 0);
    switch (vector.kind) {
    case AmfVector::Int:
        for (const QVariant &item : vector.items)
            writeU32(quint32(item.toInt()));
        break;
    case AmfVector::UInt:
        for (const QVariant &item : vector.items)
            writeU32(item.toUInt());
        break;
    case AmfVector::Double:
        for (const QVariant &item : vector.items)
            writeRawDouble(item.toDouble());
        break;
    case AmfVector::Object:
        writeString(vector.typeName);
        for (const QVariant &item : vector.items)
            writeValue(item);
        break;
    }
}

// The header counts pairs, not values. Keys go through writeValue as well, so they can be of any
// type it supports and may themselves be references.
void Amf3Writer::writeDictionary(const AmfDictionary &dictionary)
{
    writeU29((quint32(dictionary.entries.size()) << 1) | 1);
    writeU8(dictionary.weakKeys ? 1 : 0);
    for (const auto &entry : dictionary.entries) {
        writeValue(entry.first);
        writeValue(entry.second);
    }
}
