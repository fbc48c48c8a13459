/*
 * Converts replies to the record types an operation declares. convertResult() chooses between a
 * single record and a list, toRecord() checks or builds each record, and assignMember() turns a
 * RecordError into text. Failure travels through the error string, which must be empty on entry.
 */
#include "RecordConversion.h"

#include "AmfTypes.h"
#include "RemoteObject.h"
#include "valueObjects/record/RecordBase.h"

namespace RecordConversion {

QString assignMember(RecordBase &record, int index, const QVariant &value)
{
    try {
        if (const AmfArrayPtr array = Amf::toArray(value))
            record.assign(index, array->dense);
        else
            record.assign(index, value);
    } catch (const RecordError &error) {
        return error.text();
    }
    return QString();
}

QVariant toRecord(const QVariant &value, const RecordType &type, QString *error)
{
    if (value.metaType() == QMetaType::fromType<RecordPtr>()) {
        const RecordPtr record = value.value<RecordPtr>();
        // Types are compared by address, so only this very RecordType matches; the record is then
        // passed on without rebuilding it.
        if (record && &record->recordType() == &type)
            return value;
    }
    const AmfObjectPtr object = Amf::toObject(value);
    if (object && object->className.isEmpty() && !object->externalizable) {
        const RecordPtr record = type.create();
        for (const AmfMember &member : object->members) {
            const int index = type.indexOf(member.first);
            // Members that the type does not know are skipped, not refused.
            if (index < 0)
                continue;
            const QString refused = assignMember(*record, index, member.second);
            if (!refused.isNull()) {
                *error = refused;
                return QVariant();
            }
        }
        return QVariant::fromValue(record);
    }
    *error = QStringLiteral("The reply is no %1").arg(type.entityName());
    return QVariant();
}

QVariant convertResult(const RemoteOperation &operation, const QVariant &reply, QString *error)
{
    // A result type wins over an element type; with neither, the reply passes unchanged.
    if (operation.resultType)
        return toRecord(reply, *operation.resultType, error);
    if (!operation.elementResultType)
        return reply;
    QVariantList items;
    // Handled apart from Amf::toList() because a null list pointer counts as an empty list here.
    if (reply.metaType() == QMetaType::fromType<RecordListPtr>()) {
        if (const RecordListPtr list = reply.value<RecordListPtr>())
            items = list->items();
    } else {
        bool isList = false;
        items = Amf::toList(reply, &isList);
        if (!isList) {
            *error = QStringLiteral("The reply is no list of %1").arg(operation.elementResultType->entityName());
            return QVariant();
        }
    }
    auto converted = std::make_shared<RecordList>();
    for (const QVariant &item : items) {
        const QVariant record = toRecord(item, *operation.elementResultType, error);
        // The first item that fails ends the whole conversion. Text left in error by the caller
        // would do so too, even after a good item.
        if (!error->isEmpty())
            return QVariant();
        converted->append(record);
    }
    return QVariant::fromValue(converted);
}

}
