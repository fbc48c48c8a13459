#pragma once

#include "valueObjects/UserProfile.h"
#include "views/BaseView.h"

#include <QList>

class QAbstractButton;
class QLabel;
class RankField;
class RecycledList;
class Responder;
class UserService;
class UsernameTopBar;
struct Fault;

// The ranking of every user as the server orders it, one RankField per user. Asks the server
// once, when it is made; the rows are reused as the list scrolls.
class view_UserRank : public BaseView
{
    Q_OBJECT

public:
    explicit view_UserRank(Gridsage &app, QWidget *parent = nullptr);
    ~view_UserRank() override;

    QList<UserProfilePtr> userRankList;
    UserService *userService;
    Responder *getAllUserRankingResult;
    RecycledList *rankScroll;
    UsernameTopBar *usernameTopBar;
    QLabel *titleLabel;
    // In the list's place while it has no rows once the request is answered.
    QLabel *emptyLabel;
    QAbstractButton *backButton;

    // Appends one row per element of userRankList, in list order; rows already there stay.
    void displayUserRank();
    int rowCount() const;
    // The one row that draws every row of the list, given a row's user (for inspection).
    RankField *rankFieldFor(int index) const;

private:
    void getAllUserRankingResult_resultHandler(const QVariant &value);
    void getAllUserRankingResult_faultHandler(const Fault &fault);
    void showListOrEmptyLine();
};
