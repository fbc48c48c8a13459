/*
 * Declares the three-player card, whose public members point at the widgets the base class
 * created, so callers can reach them by name.
 */
#pragma once

#include "components/QuestionCard.h"

class QVBoxLayout;

// The card of a question with three players.
class Question_ThreePlayers : public QuestionCard
{
    Q_OBJECT
public:
    explicit Question_ThreePlayers(QWidget *parent = nullptr);

    // These pointers do not own anything: the widgets are deleted through their Qt parents, and
    // they stay the same for the card's lifetime.
    PlayerImage *player1;
    PlayerImage *player2;
    PlayerImage *player3;
    PlayerInfo *player1InfoField;
    PlayerInfo *player2InfoField;
    PlayerInfo *player3InfoField;
    QWidget *player1CountGroup;
    QWidget *player2CountGroup;
    QWidget *player3CountGroup;
    QLabel *player1Count;
    QLabel *player2Count;
    QLabel *player3Count;
    VoteFill *p1Color;
    VoteFill *p2Color;
    VoteFill *p3Color;
    QVBoxLayout *verticalLayout;

    void playerImage_clickHandler(QWidget *photo);

protected:
    void layoutNumbers(qreal v, qreal h) override;
    // The base class calls this on a photo click, and the named handler passes the photo to
    // choose().
    void photoTapped(QWidget *photo) override { playerImage_clickHandler(photo); }
};
