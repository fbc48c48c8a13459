#pragma once

#include "valueObjects/record/RecordBase.h"

#include <QList>
#include <QVariant>

#include <memory>

// How the service clients put their arguments on the wire: a record as a typed object, a list
// as an ArrayCollection. Integers need nothing: the writer picks integer or double.
namespace ServiceArguments {

template <class T>
QVariant record(const std::shared_ptr<T> &value)
{
    return value ? QVariant::fromValue<RecordPtr>(value) : QVariant();
}

template <class T>
QVariant recordList(const QList<std::shared_ptr<T>> &values)
{
    auto list = std::make_shared<RecordList>();
    for (const std::shared_ptr<T> &value : values)
        list->append(record(value));
    return QVariant::fromValue(list);
}

inline QVariant integerList(const QList<int> &values)
{
    auto list = std::make_shared<RecordList>();
    for (int value : values)
        list->append(value);
    return QVariant::fromValue(list);
}

}
