#pragma once

#include "views/BaseView.h"

class MenuTitle;
class MyProfileAnswered;
class MyProfileField;
class MyProfileTopBar;
class QAbstractButton;

// The signed-in user's own figures, from the profile the session already holds; it asks the
// server nothing.
class view_UserProfile : public BaseView
{
    Q_OBJECT

public:
    explicit view_UserProfile(Gridsage &app, QWidget *parent = nullptr);
    ~view_UserProfile() override;

    MyProfileTopBar *myProfileTopBar;
    MenuTitle *weekTitle;
    MenuTitle *seasonTitle;
    MyProfileField *tokensField;
    MyProfileField *questionsLeftField;
    MyProfileField *bestWeeksField;
    MyProfileField *scoringField;
    MyProfileAnswered *myProfileAnsweredWeek;
    MyProfileAnswered *myProfileAnsweredSeason;
    // Leads to the questions answered this week, as the menu's "answers" selection does.
    QAbstractButton *myAnswersLink;
    QAbstractButton *backButton;

private:
    void showProfile();
};
