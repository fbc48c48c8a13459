#pragma once

#include "views/QuestionVotesView.h"

// My questions: the questions the signed-in user asked, with the community's vote.
class view_UserQuestions : public QuestionVotesView
{
    Q_OBJECT
public:
    explicit view_UserQuestions(Gridsage &app, QWidget *parent = nullptr);
};
