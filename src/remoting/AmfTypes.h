#pragma once

#include <QByteArray>
#include <QHash>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <memory>
#include <utility>
#include <vector>

// The value model of decoded AMF data. Records and ArrayCollections decode into the records'
// own RecordPtr and RecordListPtr (see Amf3Reader). Scalars are plain QVariants (bool, int, double,
// QString, QDateTime, QByteArray); undefined is an invalid QVariant and null a QVariant
// holding std::nullptr_t. Objects, arrays, vectors and dictionaries are shared, so a value
// referenced twice in one message is one object.

struct AmfObject;
struct AmfArray;
using AmfObjectPtr = std::shared_ptr<AmfObject>;
using AmfArrayPtr = std::shared_ptr<AmfArray>;

using AmfMember = std::pair<QString, QVariant>;

struct AmfObject
{
    QString className;          // empty for an anonymous object
    bool dynamic = false;
    bool externalizable = false;
    int sealedCount = 0;        // the first sealedCount members are the sealed ones
    std::vector<AmfMember> members;

    QVariant value(QStringView name) const;
    bool contains(QStringView name) const;
    // Replaces an existing member or appends a dynamic one.
    void insert(const QString &name, const QVariant &value);
    // Appends a sealed member (before any dynamic one).
    void addSealed(const QString &name, const QVariant &value);

    static AmfObjectPtr create(const QString &className = QString());
};

// Adds the members of an object as a reader meets them, with AmfObject::insert's rule (a name
// that comes again takes the later value in its first place), but without walking all members
// for each one: a reply may hold an object with a great many.
class AmfMemberInserter
{
public:
    explicit AmfMemberInserter(AmfObject &object) : m_object(object) {}
    void insert(const QString &name, QVariant value);

private:
    static constexpr size_t linearLimit = 16;
    AmfObject &m_object;
    QHash<QString, size_t> m_positions;
};

struct AmfArray
{
    QVariantList dense;
    std::vector<AmfMember> associative;

    static AmfArrayPtr create(const QVariantList &dense = {});
};

struct AmfXml
{
    QString text;
    bool legacyDocument = false;  // marker 0x07 (XMLDocument) rather than 0x0B
};

struct AmfVector
{
    enum Kind { Int, UInt, Double, Object };
    Kind kind = Object;
    bool fixed = false;
    QString typeName;            // element class of an object vector
    QVariantList items;
};
using AmfVectorPtr = std::shared_ptr<AmfVector>;

struct AmfDictionary
{
    bool weakKeys = false;
    std::vector<std::pair<QVariant, QVariant>> entries;
};
using AmfDictionaryPtr = std::shared_ptr<AmfDictionary>;

// A reference back to an object or array that was still being decoded when the reference
// was read (a cycle). Held weakly so that a cyclic graph does not keep itself alive; the
// helpers below resolve it like a strong reference.
struct AmfBackReference
{
    std::weak_ptr<AmfObject> object;
    std::weak_ptr<AmfArray> array;
};

Q_DECLARE_METATYPE(AmfObjectPtr)
Q_DECLARE_METATYPE(AmfArrayPtr)
Q_DECLARE_METATYPE(AmfXml)
Q_DECLARE_METATYPE(AmfVectorPtr)
Q_DECLARE_METATYPE(AmfDictionaryPtr)
Q_DECLARE_METATYPE(AmfBackReference)

namespace Amf {
QVariant null();
bool isNull(const QVariant &value);          // null or undefined
AmfObjectPtr toObject(const QVariant &value); // nullptr when the value is no object
AmfArrayPtr toArray(const QVariant &value);   // nullptr when the value is no array
// The elements of a list-like value: a plain array's dense part, a RecordList's items, a
// QVariantList or a QStringList; an empty list otherwise (ok set to false).
QVariantList toList(const QVariant &value, bool *ok = nullptr);
}
