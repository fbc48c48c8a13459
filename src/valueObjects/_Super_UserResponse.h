#pragma once

#include "record/RecordMacros.h"

// Fields in declaration order, which is also the wire order and the order of the companion's
// property lists.
#define USERRESPONSE_FIELDS(F) \
    RECORD_REPLY_ENVELOPE(F, userProfileList, UserProfileList, UserProfile)

class _Super_UserResponse : public RecordBase
{
    RECORD_SUPER_DECLARATIONS(UserResponse, USERRESPONSE_FIELDS)
};
