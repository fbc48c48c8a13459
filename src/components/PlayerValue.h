#pragma once

#include "valueObjects/Player.h"
#include "valueObjects/PlayerSeason.h"

#include <QVariant>

// The `player` values of the photo and details widgets: any QVariant, a player record when it
// holds a RecordPtr to a Player or a PlayerSeason.
namespace PlayerValue {
inline RecordPtr record(const QVariant &value)
{
    if (value.metaType() != QMetaType::fromType<RecordPtr>())
        return nullptr;
    const RecordPtr held = value.value<RecordPtr>();
    return recordCast<Player>(held) || recordCast<PlayerSeason>(held) ? held : nullptr;
}

// The same record object, nothing again, or equal plain values.
inline bool same(const QVariant &a, const QVariant &b)
{
    if (a.metaType() != b.metaType())
        return false;
    if (a.metaType() == QMetaType::fromType<RecordPtr>())
        return a.value<RecordPtr>() == b.value<RecordPtr>();
    return a == b;
}

inline QVariant of(const RecordPtr &record)
{
    return record ? QVariant::fromValue(record) : QVariant();
}
}
