/*
 * Arranges the base card's header and player row in a single column and gives the three columns'
 * widgets individual names. Taps come in through photoTapped() and go on to choose() in the base
 * class.
 */
#include "components/Question_ThreePlayers.h"

#include "platform/Density.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

Question_ThreePlayers::Question_ThreePlayers(QWidget *parent) : QuestionCard(3, parent)
{
    setObjectName(QStringLiteral("Question_ThreePlayers"));
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->addWidget(headerRow());
    verticalLayout->addLayout(playerRow());
    verticalLayout->setContentsMargins(Density::ipx(16), Density::ipx(8), Density::ipx(16), Density::ipx(24));

    // These are second pointers to widgets the base constructor has already made. Positions count
    // from 1; one out of range would give null.
    player1 = photo(1);
    player2 = photo(2);
    player3 = photo(3);
    player1InfoField = info(1);
    player2InfoField = info(2);
    player3InfoField = info(3);
    player1CountGroup = countGroup(1);
    player2CountGroup = countGroup(2);
    player3CountGroup = countGroup(3);
    player1Count = countLabel(1);
    player2Count = countLabel(2);
    player3Count = countLabel(3);
    p1Color = colorFill(1);
    p2Color = colorFill(2);
    p3Color = colorFill(3);

}

void Question_ThreePlayers::playerImage_clickHandler(QWidget *photo)
{
    choose(photo);
}

// The gap follows the card's height alone: at 800 high, v is 14 and so is the spacing.
void Question_ThreePlayers::layoutNumbers(qreal v, qreal h)
{
    Q_UNUSED(h);
    verticalLayout->setSpacing(qRound(v));
}
