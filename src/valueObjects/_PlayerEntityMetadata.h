/*
 * Expands the player field list into metadata accessors, so they follow that list.
 */
#pragma once

#include "_Super_Player.h"
#include "record/EntityMetadata.h"

class _PlayerEntityMetadata : public EntityMetadata
{
public:
    using EntityMetadata::EntityMetadata;

    PLAYER_FIELDS(METADATA_ACCESSORS)
};
