/*
 * Expands the audit reply's field list into metadata accessors, so they follow that list.
 */
#pragma once

#include "_Super_GridsageAuditResponse.h"
#include "record/EntityMetadata.h"

class _GridsageAuditResponseEntityMetadata : public EntityMetadata
{
public:
    using EntityMetadata::EntityMetadata;

    GRIDSAGEAUDITRESPONSE_FIELDS(METADATA_ACCESSORS)
};
