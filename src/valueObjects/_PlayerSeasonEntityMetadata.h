/*
 * Expands the season field list into metadata accessors, so they follow that list.
 */
#pragma once

#include "_Super_PlayerSeason.h"
#include "record/EntityMetadata.h"

class _PlayerSeasonEntityMetadata : public EntityMetadata
{
public:
    using EntityMetadata::EntityMetadata;

    PLAYERSEASON_FIELDS(METADATA_ACCESSORS)
};
