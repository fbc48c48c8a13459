/*
 * Gives the question reply its concrete class and shared pointer type.
 */
#pragma once

#include "_Super_QuestionResponse.h"

class QuestionResponse : public _Super_QuestionResponse
{
    RECORD_ALIAS_ENTRY_POINTS()
};

using QuestionResponsePtr = std::shared_ptr<QuestionResponse>;
