#pragma once

#include "record/RecordMacros.h"

// Fields in declaration order, which is also the wire order and the order of the companion's
// property lists.
#define USERRESPONSE_FIELDS(F) \
    F(Integer, statusID, StatusID, )                       \
    F(Integer, responseSize, ResponseSize, )               \
    F(Text, status, Status, )                              \
    F(List, alertMessages, AlertMessages, String)          \
    F(List, userProfileList, UserProfileList, UserProfile) \
    F(Text, statusMessage, StatusMessage, )                \

class _Super_UserResponse : public RecordBase
{
    RECORD_SUPER_DECLARATIONS(USERRESPONSE_FIELDS)

protected:
    _Super_UserResponse();
};
