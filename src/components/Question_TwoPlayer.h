/*
 * Declares the two-player card, with named access to the widgets the base class made and to the
 * group and guides it adds itself.
 */
#pragma once

#include "components/QuestionCard.h"

class QVBoxLayout;

// The card of a question with two players.
class Question_TwoPlayer : public QuestionCard
{
    Q_OBJECT
public:
    explicit Question_TwoPlayer(QWidget *parent = nullptr);

    // These point at base class widgets and are filled in the constructor; Qt parents own them.
    PlayerImage *player1;
    PlayerImage *player2;
    PlayerInfo *player1Info;
    PlayerInfo *player2Info;
    QWidget *player1CountGroup;
    QWidget *player2CountGroup;
    QLabel *player1Count;
    QLabel *player2Count;
    VoteFill *p1Color;
    VoteFill *p2Color;
    QWidget *verticalGroup;
    QWidget *player1Rect;
    QWidget *player2Rect;

    void player_clickHandler(QWidget *photo);

protected:
    void layoutNumbers(qreal v, qreal h) override;
    void photoTapped(QWidget *photo) override { player_clickHandler(photo); }

private:
    // This is the layout inside verticalGroup, kept because layoutNumbers() changes its spacing
    // with the card's height.
    QVBoxLayout *m_groupLayout;
};
