#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>

class RecordBase;

// One stored change of a record: sent synchronously, after the new value is stored.
struct PropertyChangeEvent
{
    RecordBase *record = nullptr;
    QString property;
    QVariant oldValue;
    QVariant newValue;
};

Q_DECLARE_METATYPE(PropertyChangeEvent)
