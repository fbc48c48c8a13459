/*
 * Gives the question detail its concrete class and shared pointer type.
 */
#pragma once

#include "_Super_QuestionDetail.h"

class QuestionDetail : public _Super_QuestionDetail
{
    RECORD_ALIAS_ENTRY_POINTS()
};

using QuestionDetailPtr = std::shared_ptr<QuestionDetail>;
