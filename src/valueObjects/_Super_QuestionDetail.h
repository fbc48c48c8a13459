#pragma once

#include "record/RecordMacros.h"
#include "Player.h"
#include "Question.h"

// Fields in declaration order, which is also the wire order and the order of the companion's
// property lists.
#define QUESTIONDETAIL_FIELDS(F) \
    F(Integer, player3Percentage, Player3Percentage, ) \
    F(Integer, player2Percentage, Player2Percentage, ) \
    F(Integer, player1Percentage, Player1Percentage, ) \
    F(Integer, questionAnswer, QuestionAnswer, )       \
    F(Record, player1, Player1, Player)                \
    F(Record, player2, Player2, Player)                \
    F(Record, player3, Player3, Player)                \
    F(Record, question, Question, Question)            \

class _Super_QuestionDetail : public RecordBase
{
    RECORD_SUPER_DECLARATIONS(QuestionDetail, QUESTIONDETAIL_FIELDS)
};
