/*
 * Extends the generic companion with accessors expanded from the user reply's field list.
 */
#pragma once

#include "_Super_UserResponse.h"
#include "record/EntityMetadata.h"

class _UserResponseEntityMetadata : public EntityMetadata
{
public:
    using EntityMetadata::EntityMetadata;

    USERRESPONSE_FIELDS(METADATA_ACCESSORS)
};
