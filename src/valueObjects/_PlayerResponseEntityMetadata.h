/*
 * Expands the player reply's field list into metadata accessors, so they follow it.
 */
#pragma once

#include "_Super_PlayerResponse.h"
#include "record/EntityMetadata.h"

class _PlayerResponseEntityMetadata : public EntityMetadata
{
public:
    using EntityMetadata::EntityMetadata;

    PLAYERRESPONSE_FIELDS(METADATA_ACCESSORS)
};
