#pragma once

#include "record/RecordMacros.h"

// Fields in declaration order, which is also the wire order and the order of the companion's
// property lists.
#define GRIDSAGEAUDITRESPONSE_FIELDS(F) \
    RECORD_REPLY_ENVELOPE(F, gridsageProfileList, GridsageProfileList, UserProfile)

class _Super_GridsageAuditResponse : public RecordBase
{
    RECORD_SUPER_DECLARATIONS(GridsageAuditResponse, GRIDSAGEAUDITRESPONSE_FIELDS)
};
