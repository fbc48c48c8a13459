#pragma once

#include "valueObjects/UserProfile.h"
#include "views/BaseView.h"

#include <QList>

class QAbstractButton;
class QLabel;
class RankField;
class RecycledRowList;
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
    RecycledRowList *rankScroll;
    UsernameTopBar *usernameTopBar;
    QLabel *titleLabel;
    QAbstractButton *backButton;

    // Appends one row per element of userRankList, in list order; rows already there stay.
    void displayUserRank();
    int rowCount() const;
    // The row showing an element of the list, or nullptr while it is out of view.
    RankField *rankFieldAt(int index) const;

private:
    void getAllUserRankingResult_resultHandler(const QVariant &value);
    void getAllUserRankingResult_faultHandler(const Fault &fault);

    // What the rows show, one entry per row appended.
    QList<UserProfilePtr> m_rows;
};
