/*
 * Expands the question reply's field list into metadata accessors, so they follow it.
 */
#pragma once

#include "_Super_QuestionResponse.h"
#include "record/EntityMetadata.h"

class _QuestionResponseEntityMetadata : public EntityMetadata
{
public:
    using EntityMetadata::EntityMetadata;

    QUESTIONRESPONSE_FIELDS(METADATA_ACCESSORS)
};
