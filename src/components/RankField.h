#pragma once

#include "platform/SkinnableContainer.h"
#include "valueObjects/UserProfile.h"

class QLabel;
class StarGroup;

// One row of the ranking: rank, name, the best-of-the-week star and the points, side by side.
// Its sizes are fixed authored numbers, not fractions of the screen.
class RankField : public SkinnableContainer
{
    Q_OBJECT

public:
    // Authored pixels.
    static constexpr int rowHeight = 75;
    static constexpr int padding = 10;

    explicit RankField(QWidget *parent = nullptr);

    UserProfilePtr user() const { return m_user; }
    void setUser(const UserProfilePtr &user);

    QLabel *ranking() const { return m_ranking; }
    QLabel *userNameLabel() const { return m_userNameLabel; }
    QLabel *pointLabel() const { return m_pointLabel; }
    StarGroup *starGroup() const { return m_starGroup; }

    QSize sizeHint() const override;

signals:
    void userChanged();

protected:
    void layoutParts() override;

private:
    void showUser();

    UserProfilePtr m_user;
    QLabel *m_ranking;
    QLabel *m_userNameLabel;
    QLabel *m_pointLabel;
    StarGroup *m_starGroup;
};
