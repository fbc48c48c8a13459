/*
 * Defines the detail record and names the record types that its nested fields hold, Player and
 * Question.
 */
#include "_Super_QuestionDetail.h"

#include "QuestionDetail.h"
#include "_QuestionDetailEntityMetadata.h"

RECORD_SUPER_DEFINITIONS(QuestionDetail, QUESTIONDETAIL_FIELDS, "com.gridsage.question.QuestionDetail",
                         &Player::staticRecordType(),
                         &Question::staticRecordType())
