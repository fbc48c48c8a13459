/*
 * Defines the reply record and supplies the types found in its nested data. The list goes beyond
 * its direct fields: UserProfile comes in through UserResponse, Player and Question through
 * QuestionDetail.
 */
#include "_Super_QuestionResponse.h"

#include "QuestionResponse.h"
#include "_QuestionResponseEntityMetadata.h"
#include "Player.h"
#include "Question.h"
#include "QuestionDetail.h"
#include "UserProfile.h"

RECORD_SUPER_DEFINITIONS(QuestionResponse, QUESTIONRESPONSE_FIELDS, "com.gridsage.question.QuestionResponse",
                         &UserResponse::staticRecordType(),
                         &UserProfile::staticRecordType(),
                         &QuestionDetail::staticRecordType(),
                         &Player::staticRecordType(),
                         &Question::staticRecordType())
