/*
 * Implements lookup and insertion for AMF objects and the helpers that unwrap a QVariant by its
 * stored type. Members stay in a vector in order of arrival, sealed ones first, and are found by
 * walking it; AmfMemberInserter switches to a hash once an object grows. The helpers resolve
 * strong and back references alike, so callers need not know which one they hold.
 */
#include "AmfTypes.h"

#include "valueObjects/record/RecordList.h"

// A missing member gives an invalid QVariant, just like one that holds undefined; contains() tells
// them apart.
QVariant AmfObject::value(QStringView name) const
{
    for (const AmfMember &member : members) {
        if (member.first == name)
            return member.second;
    }
    return QVariant();
}

bool AmfObject::contains(QStringView name) const
{
    for (const AmfMember &member : members) {
        if (member.first == name)
            return true;
    }
    return false;
}

void AmfObject::insert(const QString &name, const QVariant &value)
{
    for (AmfMember &member : members) {
        if (member.first == name) {
            member.second = value;
            return;
        }
    }
    members.emplace_back(name, value);
}

// With sealed a, b and dynamic x, a new c goes to index 2, x moves to 3 and sealedCount becomes 3.
// The name is not checked against existing members.
void AmfObject::addSealed(const QString &name, const QVariant &value)
{
    members.insert(members.begin() + sealedCount, AmfMember(name, value));
    ++sealedCount;
}

void AmfMemberInserter::insert(const QString &name, QVariant value)
{
    std::vector<AmfMember> &members = m_object.members;
    if (m_positions.isEmpty() && members.size() < linearLimit) {
        for (AmfMember &member : members) {
            if (member.first == name) {
                member.second = std::move(value);
                return;
            }
        }
        members.emplace_back(name, std::move(value));
        return;
    }
    // An empty hash means the index is not built yet. The 17th distinct name triggers it:
    // positions 0 to 15 are indexed and the new member gets 16. Members are only appended from
    // then on, so stored positions hold as long as nobody else inserts into the object.
    if (m_positions.isEmpty()) {
        for (size_t i = 0; i < members.size(); ++i) {
            if (!m_positions.contains(members[i].first))
                m_positions.insert(members[i].first, i);
        }
    }
    const auto found = m_positions.constFind(name);
    if (found != m_positions.constEnd()) {
        members[*found].second = std::move(value);
        return;
    }
    m_positions.insert(name, members.size());
    members.emplace_back(name, std::move(value));
}

AmfObjectPtr AmfObject::create(const QString &className)
{
    auto object = std::make_shared<AmfObject>();
    object->className = className;
    return object;
}

AmfArrayPtr AmfArray::create(const QVariantList &dense)
{
    auto array = std::make_shared<AmfArray>();
    array->dense = dense;
    return array;
}

namespace Amf {

QVariant null()
{
    return QVariant::fromValue(nullptr);
}

bool isNull(const QVariant &value)
{
    return !value.isValid() || value.metaType() == QMetaType::fromType<std::nullptr_t>();
}

AmfObjectPtr toObject(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<AmfObjectPtr>())
        return value.value<AmfObjectPtr>();
    // The lock gives nullptr when the object is gone or the back reference points to an array.
    if (value.metaType() == QMetaType::fromType<AmfBackReference>())
        return value.value<AmfBackReference>().object.lock();
    return nullptr;
}

AmfArrayPtr toArray(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<AmfArrayPtr>())
        return value.value<AmfArrayPtr>();
    if (value.metaType() == QMetaType::fromType<AmfBackReference>())
        return value.value<AmfBackReference>().array.lock();
    return nullptr;
}

QVariantList toList(const QVariant &value, bool *ok)
{
    if (ok)
        *ok = true;
    if (const AmfArrayPtr array = toArray(value))
        return array->dense;
    if (value.metaType() == QMetaType::fromType<QVariantList>())
        return value.toList();
    // A null list pointer falls through and is reported as no list.
    if (value.metaType() == QMetaType::fromType<RecordListPtr>()) {
        if (const RecordListPtr list = value.value<RecordListPtr>())
            return list->items();
    }
    if (value.metaType() == QMetaType::fromType<QStringList>()) {
        QVariantList list;
        for (const QString &text : value.toStringList())
            list.append(text);
        return list;
    }
    if (ok)
        *ok = false;
    return {};
}

}
