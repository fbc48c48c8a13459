/*
 * Expands the question field list into metadata accessors, so they follow that list.
 */
#pragma once

#include "_Super_Question.h"
#include "record/EntityMetadata.h"

class _QuestionEntityMetadata : public EntityMetadata
{
public:
    using EntityMetadata::EntityMetadata;

    QUESTION_FIELDS(METADATA_ACCESSORS)
};
