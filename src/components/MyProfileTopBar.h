#pragma once

#include "components/ProfileUnit.h"
#include "platform/SkinnableContainer.h"

class QLabel;

// The profile screen's header: the user's name and three boxes (rank, season points, week
// points). Paddings come from the bar's own width (ProfileUnit).
class MyProfileTopBar : public SkinnableContainer
{
    Q_OBJECT
    Q_PROPERTY(QString userName READ userName WRITE setUserName NOTIFY userNameChanged)
    Q_PROPERTY(int rank READ rank WRITE setRank NOTIFY rankChanged)
    Q_PROPERTY(int pointsSeason READ pointsSeason WRITE setPointsSeason NOTIFY pointsSeasonChanged)
    Q_PROPERTY(int pointsWeek READ pointsWeek WRITE setPointsWeek NOTIFY pointsWeekChanged)
    Q_PROPERTY(int points READ points WRITE setPoints NOTIFY pointsChanged)

public:
    struct Box {
        QWidget *box;
        QLabel *label;  // the number
        QLabel *text;   // what it is
    };

    explicit MyProfileTopBar(QWidget *parent = nullptr);

    QString userName() const { return m_userName; }
    void setUserName(const QString &name);
    int rank() const { return m_rank; }
    void setRank(int rank);
    int pointsSeason() const { return m_pointsSeason; }
    void setPointsSeason(int points);
    int pointsWeek() const { return m_pointsWeek; }
    void setPointsWeek(int points);
    int points() const { return m_points; }
    void setPoints(int points);

    // Captions under the numbers.
    void setCaptions(const QString &rank, const QString &season, const QString &week);

    QLabel *nameLabel() const { return m_nameLabel; }
    const Box &rankBox() const { return m_rankBox; }
    const Box &pointSeasonBox() const { return m_pointSeasonBox; }
    const Box &pointWeekBox() const { return m_pointWeekBox; }
    ProfileUnit unit() const { return ProfileUnit::forWidth(width()); }
    QSize sizeHint() const override;

signals:
    void userNameChanged(const QString &name);
    void rankChanged(int rank);
    void pointsSeasonChanged(int points);
    void pointsWeekChanged(int points);
    void pointsChanged(int points);

protected:
    void layoutParts() override;

private:
    Box makeBox(int value);
    void setBoxValue(const Box &box, int value);
    // Stores a changed value and shows it in its box; false when nothing changed.
    bool assign(int &field, int value, const Box *box);

    QString m_userName;
    int m_rank = 0;
    int m_pointsSeason = 0;
    int m_pointsWeek = 0;
    int m_points = 0;
    QLabel *m_nameLabel;
    Box m_rankBox;
    Box m_pointSeasonBox;
    Box m_pointWeekBox;
};
