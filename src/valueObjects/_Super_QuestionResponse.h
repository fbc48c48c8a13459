#pragma once

#include "record/RecordMacros.h"
#include "UserResponse.h"

// Fields in declaration order, which is also the wire order and the order of the companion's
// property lists.
#define QUESTIONRESPONSE_FIELDS(F) \
    F(Record, usrResponse, UsrResponse, UserResponse) \
    RECORD_REPLY_ENVELOPE(F, questionDetail, QuestionDetail, QuestionDetail)

class _Super_QuestionResponse : public RecordBase
{
    RECORD_SUPER_DECLARATIONS(QuestionResponse, QUESTIONRESPONSE_FIELDS)
};
