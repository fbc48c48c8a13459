/*
 * Builds the shared question-vote screen with the call that fetches the user's own questions and
 * the message keys for its texts.
 */
#include "views/view_UserQuestions.h"

#include "services/QuestionService.h"

view_UserQuestions::view_UserQuestions(Gridsage &app, QWidget *parent)
    : QuestionVotesView(app, parent, &_Super_QuestionService::getUserQuestions,
                        {"text_MyQuestions", "text_MyQuestionsHint", "text_MyQuestions", "text_NoQuestions",
                         "text_ErrorQuestionRetrieval"})
{
    setObjectName(QStringLiteral("view_UserQuestions"));
}
