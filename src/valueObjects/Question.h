/*
 * Gives the question record its concrete class and shared pointer type.
 */
#pragma once

#include "_Super_Question.h"

class Question : public _Super_Question
{
    RECORD_ALIAS_ENTRY_POINTS()
};

using QuestionPtr = std::shared_ptr<Question>;
