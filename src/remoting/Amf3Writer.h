#pragma once

#include "AmfTypes.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariant>

class RecordBase;
class RecordType;

// Writes AMF 3 values with string, object and traits references. The tables live as long as
// the writer, so use one writer per message body.
//
// QVariant mapping: invalid or nullptr -> null; bool; int/uint/qlonglong -> integer when it
// fits 29 bits, else double; double; QString; QDateTime -> date; QByteArray -> byte array;
// QVariantList/QStringList -> array; QVariantMap/QVariantHash -> anonymous dynamic object;
// the shared types of AmfTypes.h as themselves; a RecordPtr as a typed object with its alias
// and its fields as sealed members in declaration order; a RecordListPtr as an ArrayCollection. Anything else is written as null and
// counted in unsupportedValues().
class Amf3Writer
{
public:
    explicit Amf3Writer(QByteArray *out);

    void writeValue(const QVariant &value);
    void writeInteger(qint64 value);
    void writeDouble(double value);
    void writeStringValue(const QString &text);

    int unsupportedValues() const { return m_unsupported; }

    // Encodes one value on its own.
    static QByteArray encode(const QVariant &value);

private:
    void writeU8(quint8 byte) { m_out->append(char(byte)); }
    // With a marker (0..255), it goes in front in the same append.
    void writeU29(quint32 value, int marker = -1);
    void writeU32(quint32 value);
    void writeRawDouble(double value);
    void writeString(const QString &text, int marker = -1);
    // U29 (length << 1 | 1) and the UTF-8 bytes.
    void writeUtf8(QStringView text);
    // Writes a reference and returns true when ptr was written before; else registers it.
    bool writeReference(const void *ptr);
    void countObject() { ++m_objectCount; }
    // Writes inline traits, or a reference to traits written before under the same key.
    void writeTraits(const QString &key, const QString &className, const QStringList &members,
                     bool dynamic, bool externalizable);

    void writeList(const QVariantList &list);
    void writeArray(const AmfArray &array);
    void writeObject(const AmfObject &object);
    void writeMap(const QVariantMap &map);
    void writeVector(const AmfVector &vector);
    void writeDictionary(const AmfDictionary &dictionary);
    void writeSmallMessage(const AmfObject &message);
    void writeRecord(const RecordBase &record);

    QByteArray *m_out;
    static constexpr int maxRememberedStrings = 2048;
    QHash<QString, int> m_strings;
    int m_stringCount = 0;
    QHash<const void *, int> m_objects;
    QHash<QString, int> m_traits;
    QHash<const RecordType *, int> m_recordTraits;
    int m_traitCount = 0;
    int m_objectCount = 0;
    int m_unsupported = 0;
};
