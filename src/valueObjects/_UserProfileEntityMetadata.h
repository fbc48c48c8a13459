/*
 * Extends the generic companion with accessors expanded from the profile's own field list.
 */
#pragma once

#include "_Super_UserProfile.h"
#include "record/EntityMetadata.h"

class _UserProfileEntityMetadata : public EntityMetadata
{
public:
    using EntityMetadata::EntityMetadata;

    USERPROFILE_FIELDS(METADATA_ACCESSORS)
};
