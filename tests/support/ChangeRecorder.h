#pragma once

#include "valueObjects/record/RecordBase.h"

#include <QList>
#include <QObject>

#include <cmath>

// Collects the property changes that a record announces.
class ChangeRecorder
{
public:
    explicit ChangeRecorder(RecordBase &record)
    {
        QObject::connect(&record, &RecordBase::propertyChange,
                         [this](const PropertyChangeEvent &event) { events.append(event); });
    }

    QList<PropertyChangeEvent> events;
};

// Value equality as the records store values: none differs from the empty text, NaN equals NaN.
inline bool sameStoredValue(const QVariant &a, const QVariant &b)
{
    if (a.isValid() != b.isValid())
        return false;
    if (!a.isValid())
        return true;
    if (a.typeId() == QMetaType::Double && b.typeId() == QMetaType::Double
        && std::isnan(a.toDouble()) && std::isnan(b.toDouble()))
        return true;
    return a.typeId() == b.typeId() && a == b;
}
