/*
 * Ties screen classes to string names on the application, so that a screen can be opened by name
 * without the caller including its header.
 */
#include "views/ViewCatalog.h"

#include "Gridsage.h"
#include "views/view_AnswerQuestions.h"
#include "views/view_AskQuestion.h"
#include "views/view_ChangePassword.h"
#include "views/view_ForgotPassword.h"
#include "views/view_HelpAndSupport.h"
#include "views/view_Login.h"
#include "views/view_Main.h"
#include "views/view_SearchByPlayer.h"
#include "views/view_UserAnswers.h"
#include "views/view_UserProfile.h"
#include "views/view_UserQuestions.h"
#include "views/view_UserRank.h"
#include "views/view_UserRegister.h"

namespace ViewCatalog {

// Type and name are written separately, so the compiler does not catch a mismatch, and a new
// screen needs both its include and its line here. The name has to be spelled exactly as callers
// push it, as view_AskQuestion does with "view_SearchByPlayer".
void registerAll(Gridsage &app)
{
    app.registerView<view_Login>(QStringLiteral("view_Login"));
    app.registerView<view_Main>(QStringLiteral("view_Main"));
    app.registerView<view_UserRegister>(QStringLiteral("view_UserRegister"));
    app.registerView<view_ForgotPassword>(QStringLiteral("view_ForgotPassword"));
    app.registerView<view_ChangePassword>(QStringLiteral("view_ChangePassword"));
    app.registerView<view_HelpAndSupport>(QStringLiteral("view_HelpAndSupport"));
    app.registerView<view_SearchByPlayer>(QStringLiteral("view_SearchByPlayer"));
    app.registerView<view_UserRank>(QStringLiteral("view_UserRank"));
    app.registerView<view_UserProfile>(QStringLiteral("view_UserProfile"));
    app.registerView<view_AskQuestion>(QStringLiteral("view_AskQuestion"));
    app.registerView<view_AnswerQuestions>(QStringLiteral("view_AnswerQuestions"));
    app.registerView<view_UserQuestions>(QStringLiteral("view_UserQuestions"));
    app.registerView<view_UserAnswers>(QStringLiteral("view_UserAnswers"));
}

}
