/*
 * Sets up the shared votes view with the service call for this week's answered questions and the
 * text keys it shows.
 */
#include "views/view_UserAnswers.h"

#include "services/QuestionService.h"

view_UserAnswers::view_UserAnswers(Gridsage &app, QWidget *parent)
    : QuestionVotesView(app, parent, &_Super_QuestionService::getUserQuestionsAnsweredThisWeek,
                        {"text_MyAnswers", "text_MyAnswersHint", "text_MyAnswers", "text_NoAnswers",
                         "text_ErrorAnswerRetrieval"})
{
    setObjectName(QStringLiteral("view_UserAnswers"));
}
