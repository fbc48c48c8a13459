#pragma once

#include "views/QuestionVotesView.h"

// My answers: the questions the signed-in user answered this week, with the community's vote.
class view_UserAnswers : public QuestionVotesView
{
    Q_OBJECT
public:
    explicit view_UserAnswers(Gridsage &app, QWidget *parent = nullptr);
};
