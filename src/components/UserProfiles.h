#pragma once

#include "valueObjects/UserProfile.h"
#include "valueObjects/record/RecordList.h"

#include <QList>

// The UserProfile records of a reply's list, in order; other elements are skipped.
inline QList<UserProfilePtr> userProfilesOf(const RecordListPtr &list)
{
    QList<UserProfilePtr> profiles;
    if (!list)
        return profiles;
    profiles.reserve(list->size());
    for (const QVariant &item : list->items()) {
        if (UserProfilePtr profile = recordCast<UserProfile>(item.value<RecordPtr>()))
            profiles.append(profile);
    }
    return profiles;
}
