/*
 * Lays out a question as a flat record of integers and texts, with one macro list as the single
 * source of its fields. Each entry gives the kind, the member name, the capitalised name and an
 * element class, which stays empty here because no field nests another record. The class hands
 * that list to the declaring macro, and the list is also usable wherever another per-field
 * expansion is needed.
 */
#pragma once

#include "record/RecordMacros.h"

// Fields in declaration order, which is also the wire order and the order of the companion's
// property lists.
#define QUESTION_FIELDS(F) \
    F(Integer, player3ID, Player3ID, )                        \
    F(Text, questionCreationTime, QuestionCreationTime, )     \
    F(Integer, player2ID, Player2ID, )                        \
    F(Integer, questionPPR, QuestionPPR, )                    \
    F(Integer, questionPlayerCount, QuestionPlayerCount, )    \
    F(Integer, p1Selection, P1Selection, )                    \
    F(Integer, p3Selection, P3Selection, )                    \
    F(Text, question, Question, )                             \
    F(Text, questionType, QuestionType, )                     \
    F(Integer, questionOwner, QuestionOwner, )                \
    F(Integer, questionID, QuestionID, )                      \
    F(Text, questionCombo6, QuestionCombo6, )                 \
    F(Text, questionCombo4, QuestionCombo4, )                 \
    F(Text, questionCombo5, QuestionCombo5, )                 \
    F(Text, questionCombo2, QuestionCombo2, )                 \
    F(Integer, questionAnswerCount, QuestionAnswerCount, )    \
    F(Text, questionCombo3, QuestionCombo3, )                 \
    F(Text, questionCombo1, QuestionCombo1, )                 \
    F(Integer, p2Selection, P2Selection, )                    \
    F(Text, questionEvent, QuestionEvent, )                   \
    F(Text, player1, Player1, )                               \
    F(Text, player2, Player2, )                               \
    F(Text, questionStatus, QuestionStatus, )                 \
    F(Text, player3, Player3, )                               \
    F(Integer, questionWeek, QuestionWeek, )                  \
    F(Text, questionExpirationDate, QuestionExpirationDate, ) \
    F(Integer, player1ID, Player1ID, )                        \

// In a new record the integers are 0 and the texts null, so an integer 0 does not tell an unset
// field from one that was assigned 0.
class _Super_Question : public RecordBase
{
    RECORD_SUPER_DECLARATIONS(Question, QUESTION_FIELDS)
};
