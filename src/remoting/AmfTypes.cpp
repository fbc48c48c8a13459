#include "AmfTypes.h"

#include "valueObjects/record/RecordList.h"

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

void AmfObject::addSealed(const QString &name, const QVariant &value)
{
    members.insert(members.begin() + sealedCount, AmfMember(name, value));
    ++sealedCount;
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
