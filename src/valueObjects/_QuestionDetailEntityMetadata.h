/*
 * Expands the question detail's field list into metadata accessors, so they follow it.
 */
#pragma once

#include "_Super_QuestionDetail.h"
#include "record/EntityMetadata.h"

class _QuestionDetailEntityMetadata : public EntityMetadata
{
public:
    using EntityMetadata::EntityMetadata;

    QUESTIONDETAIL_FIELDS(METADATA_ACCESSORS)
};
