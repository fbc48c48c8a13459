/*
 * Arranges the base card's header and player row inside a group widget and keeps two invisible
 * guides behind it. The guides are in no layout, so layoutNumbers() positions them by hand on each
 * resize the base class reports. Taps go from photoTapped() through the click handler to choose().
 */
#include "components/Question_TwoPlayer.h"

#include "platform/Density.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

Question_TwoPlayer::Question_TwoPlayer(QWidget *parent) : QuestionCard(2, parent)
{
    setObjectName(QStringLiteral("Question_TwoPlayer"));
    player1 = photo(1);
    player2 = photo(2);
    player1Info = info(1);
    player2Info = info(2);
    player1CountGroup = countGroup(1);
    player2CountGroup = countGroup(2);
    player1Count = countLabel(1);
    player2Count = countLabel(2);
    p1Color = colorFill(1);
    p2Color = colorFill(2);

    // Each half's guide: player 1's ends a quarter in from the right, player 2's starts a quarter
    // in from the left; they stay behind the column and draw nothing.
    player1Rect = new QWidget(this);
    player1Rect->setObjectName(QStringLiteral("player1Rect"));
    player2Rect = new QWidget(this);
    player2Rect->setObjectName(QStringLiteral("player2Rect"));
    player1Rect->setAttribute(Qt::WA_TransparentForMouseEvents);
    player2Rect->setAttribute(Qt::WA_TransparentForMouseEvents);

    verticalGroup = new QWidget(this);
    verticalGroup->setObjectName(QStringLiteral("verticalGroup"));
    // Adding the header and the row to this layout makes verticalGroup the parent of the columns'
    // widgets, which the base constructor had placed directly on the card.
    m_groupLayout = new QVBoxLayout(verticalGroup);
    m_groupLayout->setContentsMargins(0, 0, 0, 0);
    m_groupLayout->addWidget(headerRow());
    m_groupLayout->addLayout(playerRow());

    auto *outer = new QVBoxLayout(this);
    outer->addWidget(verticalGroup);
    outer->setContentsMargins(Density::ipx(16), Density::ipx(8), Density::ipx(16), Density::ipx(24));

}

void Question_TwoPlayer::player_clickHandler(QWidget *photo)
{
    choose(photo);
}

void Question_TwoPlayer::layoutNumbers(qreal v, qreal h)
{
    Q_UNUSED(h);
    // The gap is twice v, rounded after doubling: a height of 400 gives v = 7 and a spacing of 14.
    m_groupLayout->setSpacing(qRound(2 * v));
    const int w = width();
    // Integer division drops the remainder: a width of 642 gives 160, so the guides span 0 to 482
    // and 160 to 642 and overlap in the middle.
    const int quarter = w / 4;
    player1Rect->setGeometry(0, 0, w - quarter, height());
    player2Rect->setGeometry(quarter, 0, w - quarter, height());
    // Lowering both puts them beneath their siblings again after each layout.
    player1Rect->lower();
    player2Rect->lower();
}
