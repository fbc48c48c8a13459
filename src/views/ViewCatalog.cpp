#include "views/ViewCatalog.h"

#include "Gridsage.h"
#include "views/view_AnswerQuestions.h"
#include "views/view_AskQuestion.h"
#include "views/view_UserAnswers.h"
#include "views/view_UserQuestions.h"

namespace ViewCatalog {

// One line per screen: app.registerView<view_Login>(QStringLiteral("view_Login"));
void registerAll(Gridsage &app)
{
    app.registerView<view_AskQuestion>(QStringLiteral("view_AskQuestion"));
    app.registerView<view_AnswerQuestions>(QStringLiteral("view_AnswerQuestions"));
    app.registerView<view_UserQuestions>(QStringLiteral("view_UserQuestions"));
    app.registerView<view_UserAnswers>(QStringLiteral("view_UserAnswers"));
}

}
