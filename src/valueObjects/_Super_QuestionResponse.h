#pragma once

#include "record/RecordMacros.h"
#include "UserResponse.h"

// Fields in declaration order, which is also the wire order and the order of the companion's
// property lists.
#define QUESTIONRESPONSE_FIELDS(F) \
    F(Record, usrResponse, UsrResponse, UserResponse)       \
    F(Integer, statusID, StatusID, )                        \
    F(Integer, responseSize, ResponseSize, )                \
    F(Text, status, Status, )                               \
    F(List, alertMessages, AlertMessages, String)           \
    F(List, questionDetail, QuestionDetail, QuestionDetail) \
    F(Text, statusMessage, StatusMessage, )                 \

class _Super_QuestionResponse : public RecordBase
{
    RECORD_SUPER_DECLARATIONS(QUESTIONRESPONSE_FIELDS)

protected:
    _Super_QuestionResponse();
};
