/*
 * Passes the question's field list and qualified name to the macro that defines the record.
 */
#include "_Super_Question.h"

#include "Question.h"
#include "_QuestionEntityMetadata.h"

RECORD_SUPER_DEFINITIONS(Question, QUESTION_FIELDS, "com.gridsage.question.Question")
