#include "RecordWire.h"

#include "remoting/AmfClassNames.h"
#include "remoting/AmfTypes.h"
#include "valueObjects/record/RecordBase.h"
#include "valueObjects/record/RemoteClassRegistry.h"

namespace {
constexpr int kMaxDepth = 64;

QVariant out(const QVariant &value, RecordWire::Lists lists, int depth);

QVariant listOut(const QVariantList &items, RecordWire::Lists lists, int depth)
{
    QVariantList converted;
    converted.reserve(items.size());
    for (const QVariant &item : items)
        converted << out(item, lists, depth + 1);
    if (lists == RecordWire::Lists::PlainArrays)
        return converted;
    auto collection = AmfObject::create(AmfClassNames::arrayCollection);
    collection->externalizable = true;
    collection->addSealed(QStringLiteral("source"), QVariant(converted));
    return QVariant::fromValue(collection);
}

QVariant out(const QVariant &value, RecordWire::Lists lists, int depth)
{
    if (depth > kMaxDepth || !value.isValid())
        return Amf::null();
    const QMetaType type = value.metaType();
    if (type == QMetaType::fromType<QString>())
        return value.toString().isNull() ? Amf::null() : value;
    if (type == QMetaType::fromType<RecordPtr>()) {
        const RecordPtr record = value.value<RecordPtr>();
        if (!record)
            return Amf::null();
        const RecordType &recordType = record->recordType();
        auto object = AmfObject::create(recordType.alias());
        const auto &fields = recordType.fields();
        for (int i = 0; i < int(fields.size()); ++i)
            object->addSealed(fields[size_t(i)].name, out(record->value(i), lists, depth + 1));
        return QVariant::fromValue(object);
    }
    if (type == QMetaType::fromType<RecordListPtr>()) {
        const RecordListPtr list = value.value<RecordListPtr>();
        return list ? listOut(list->items(), lists, depth) : Amf::null();
    }
    if (type == QMetaType::fromType<QVariantList>())
        return listOut(value.toList(), lists, depth);
    return value;
}

QVariant in(const QVariant &value, QString *error, int depth)
{
    if (depth > kMaxDepth) {
        *error = QStringLiteral("value nested too deeply");
        return {};
    }
    if (const AmfArrayPtr array = Amf::toArray(value)) {
        QVariantList items;
        for (const QVariant &item : array->dense)
            items << in(item, error, depth + 1);
        return items;
    }
    if (value.metaType() == QMetaType::fromType<QVariantList>()) {
        QVariantList items;
        for (const QVariant &item : value.toList())
            items << in(item, error, depth + 1);
        return items;
    }
    const AmfObjectPtr object = Amf::toObject(value);
    if (!object)
        return Amf::isNull(value) ? QVariant() : value;
    if (object->className == AmfClassNames::arrayCollection)
        return in(object->value(u"source"), error, depth + 1);
    const RecordType *type = RemoteClassRegistry::lookup(object->className);
    if (!type)
        return value;
    RecordPtr record = type->create();
    for (const AmfMember &member : object->members) {
        const int index = type->indexOf(member.first);
        if (index < 0)
            continue;
        try {
            record->assign(index, in(member.second, error, depth + 1));
        } catch (const RecordError &e) {
            *error = QString::fromUtf8(e.what());
        }
    }
    return QVariant::fromValue(record);
}
}

QVariant RecordWire::toAmf(const QVariant &value, Lists lists)
{
    return out(value, lists, 0);
}

QVariant RecordWire::fromAmf(const QVariant &value, QString *error)
{
    QString failure;
    const QVariant result = in(value, &failure, 0);
    if (!failure.isEmpty()) {
        if (error)
            *error = failure;
        return {};
    }
    return result;
}
