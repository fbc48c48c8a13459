/*
 * Rewrites a reply value recursively: a record becomes an AmfObject under its type's alias, and a
 * RecordList becomes a plain QVariantList. Field values and list items go back through convert, so
 * lists inside records inside lists come out alike.
 */
#include "RecordWire.h"

#include "remoting/AmfTypes.h"
#include "valueObjects/record/RecordBase.h"

namespace {
constexpr int kMaxDepth = 64;

QVariant convert(const QVariant &value, int depth);

QVariantList convertAll(const QVariantList &items, int depth)
{
    QVariantList converted;
    converted.reserve(items.size());
    for (const QVariant &item : items)
        converted << convert(item, depth + 1);
    return converted;
}

QVariant convert(const QVariant &value, int depth)
{
    // Ends the recursion when records refer back to each other or nest too deep: depths 0 to 64
    // are converted, and anything at 65 becomes null.
    if (depth > kMaxDepth)
        return Amf::null();
    const QMetaType type = value.metaType();
    if (type == QMetaType::fromType<RecordPtr>()) {
        const RecordPtr record = value.value<RecordPtr>();
        if (!record)
            return Amf::null();
        const RecordType &recordType = record->recordType();
        auto object = AmfObject::create(recordType.alias());
        const auto &fields = recordType.fields();
        // One index serves both the field table and value(i), so the two must keep the same order.
        for (int i = 0; i < int(fields.size()); ++i)
            object->addSealed(fields[size_t(i)].name, convert(record->value(i), depth + 1));
        return QVariant::fromValue(object);
    }
    if (type == QMetaType::fromType<RecordListPtr>()) {
        const RecordListPtr list = value.value<RecordListPtr>();
        return list ? QVariant(convertAll(list->items(), depth)) : Amf::null();
    }
    if (type == QMetaType::fromType<QVariantList>())
        return convertAll(value.toList(), depth);
    return value;
}
}

QVariant RecordWire::withPlainArrays(const QVariant &value)
{
    return convert(value, 0);
}
