/*
 * Builds a card with one column per player and fills it from a question's detail. The constructor
 * creates the widgets and keeps them in parallel vectors, where index k - 1 belongs to position k;
 * the subclass puts the header and the player row into its own layout. setQuestionDetail() binds
 * players and labels and, if showCounts is already set, shows the vote. A tap travels from the
 * photo through the subclass's photoTapped() back to choose(), and a resize passes its spacing on
 * through layoutNumbers().
 */
#include "components/QuestionCard.h"

#include "components/PlayerImage.h"
#include "components/PlayerInfo.h"
#include "components/PlayerPhotoCache.h"
#include "components/QuestionStyle.h"
#include "components/Question_ThreePlayers.h"
#include "components/Question_TwoPlayer.h"
#include "components/VoteFill.h"
#include "components/VoteShare.h"
#include "platform/Density.h"
#include "platform/Theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace {
// The match is case-sensitive. An event not listed here still shows, in upper case, and an empty
// one leaves the label empty.
QString eventText(const QString &event)
{
    if (event == QLatin1String("start"))
        return QStringLiteral("START");
    if (event == QLatin1String("pick up"))
        return QStringLiteral("PICK UP");
    if (event == QLatin1String("trade"))
        return QStringLiteral("TRADE");
    return event.toUpper();
}

// Any value other than 1 or 2 gives an empty string, which leaves the scoring label blank.
QString scoringText(int ppr)
{
    if (ppr == 1)
        return QStringLiteral("Non-PPR");
    if (ppr == 2)
        return QStringLiteral("PPR");
    return QString();
}

// The variant must hold exactly a RecordPtr: PlayerValue compares the meta type, so a variant made
// from a PlayerPtr directly would not count as a record. A null player becomes an invalid
// QVariant, not a variant with a null pointer.
QVariant asValue(const PlayerPtr &player)
{
    return player ? QVariant::fromValue<RecordPtr>(player) : QVariant();
}
}

// Callers have to allow for the null result. The card belongs to its parent, or to the caller when
// parent is null.
QuestionCard *QuestionCard::create(int playerCount, QWidget *parent)
{
    if (playerCount == 2)
        return new Question_TwoPlayer(parent);
    if (playerCount == 3)
        return new Question_ThreePlayers(parent);
    return nullptr;
}

QuestionCard::QuestionCard(int playerCount, QWidget *parent)
    : SkinnableContainer(QStringLiteral("SkinnableContainerSkin_QuestionCard"), FlatSkin::outlinedCard(), parent),
      m_header(new QWidget(this)), m_playerRow(new QHBoxLayout)
{
    // Never squeezed below its natural height: the list scrolls instead.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);

    eventLabel = new QLabel(m_header);
    eventLabel->setObjectName(QStringLiteral("eventLabel"));
    eventLabel->setFont(Theme::font(24, QFont::Bold));
    Theme::setTextColor(eventLabel, Theme::accent);
    pprLabel = new QLabel(m_header);
    pprLabel->setObjectName(QStringLiteral("pprLabel"));
    pprLabel->setFont(Theme::font(24, QFont::DemiBold));
    Theme::setTextColor(pprLabel, Theme::textSecondary);
    auto *headerLayout = new QHBoxLayout(m_header);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    headerLayout->addWidget(eventLabel);
    headerLayout->addStretch(1);
    headerLayout->addWidget(pprLabel);

    // The row has no parent yet; it gets one when the subclass adds it to its layout.
    m_playerRow->setContentsMargins(0, 0, 0, 0);
    m_playerRow->setSpacing(Density::ipx(12));
    // Here playerCount is the parameter. The method of that name counts m_photos, which this loop
    // is still filling.
    for (int k = 1; k <= playerCount; ++k) {
        const QString n = QString::number(k);
        auto *column = new QVBoxLayout;
        column->setSpacing(Density::ipx(8));

        auto *photo = new PlayerImage(this);
        photo->setObjectName(QStringLiteral("player") + n);
        photo->setBiggerPicture(playerCount == 2);
        photo->setBlueFrameVisible(m_blueFrameIsVisible);
        // The lambda runs at click time, when the subclass is fully built, so the pure virtual
        // photoTapped() reaches its handler. Calling it from this constructor would not.
        connect(photo, &PlayerImage::clicked, this, [this, photo] { photoTapped(photo); });
        column->addWidget(photo, 0, Qt::AlignHCenter);

        auto *info = new PlayerInfo(this);
        column->addWidget(info);

        auto *group = new QWidget(this);
        group->setObjectName(QStringLiteral("player") + n + QStringLiteral("CountGroup"));
        auto *groupLayout = new QHBoxLayout(group);
        groupLayout->setContentsMargins(0, 0, 0, 0);
        auto *fill = new VoteFill(group);
        fill->setObjectName(QStringLiteral("p") + n + QStringLiteral("Color"));
        auto *fillLayout = new QHBoxLayout(fill);
        fillLayout->setContentsMargins(0, 0, 0, 0);
        auto *count = new QLabel(QStringLiteral("–"), fill);
        count->setObjectName(QStringLiteral("player") + n + QStringLiteral("Count"));
        count->setAlignment(Qt::AlignCenter);
        count->setFont(Theme::font(30, QFont::Bold));
        // The minimum width keeps the pill from changing size between short and long shares, such
        // as 5% and 100%.
        count->setMinimumWidth(Density::ipx(110));
        Theme::setTextColor(count, Theme::navy);
        fillLayout->addWidget(count);
        groupLayout->addWidget(fill, 0, Qt::AlignHCenter);
        // The vote display appears when it is filled; the pills line up under names of any length.
        group->hide();
        column->addStretch(1);
        column->addWidget(group, 0, Qt::AlignHCenter);

        m_playerRow->addLayout(column, 1);
        m_photos.append(photo);
        m_infos.append(info);
        m_countGroups.append(group);
        m_countLabels.append(count);
        m_fills.append(fill);
    }
}

QuestionCard::~QuestionCard() = default;

// A null detail is accepted: it clears the players and the labels, and showVote() then works from
// zero counts.
void QuestionCard::setQuestionDetail(const QuestionDetailPtr &detail)
{
    m_questionDetail = detail;
    bindPlayers();
    if (showCounts)
        showVote();
}

void QuestionCard::bindPlayers()
{
    const QuestionDetailPtr &detail = m_questionDetail;
    // The array has three entries whatever the card; the loop reads the first playerCount() of
    // them, so a two-player card ignores player3.
    const PlayerPtr players[] = {detail ? detail->player1() : PlayerPtr(), detail ? detail->player2() : PlayerPtr(),
                                 detail ? detail->player3() : PlayerPtr()};
    for (int k = 0; k < playerCount(); ++k) {
        m_photos[k]->setPlayer(asValue(players[k]));
        m_infos[k]->setPlayer(asValue(players[k]));
    }
    const QuestionPtr question = detail ? detail->question() : QuestionPtr();
    eventLabel->setText(question ? eventText(question->questionEvent()) : QString());
    pprLabel->setText(question ? scoringText(question->questionPPR()) : QString());
}

void QuestionCard::showVote()
{
    for (QWidget *group : std::as_const(m_countGroups))
        group->show();
    const QuestionPtr question = m_questionDetail ? m_questionDetail->question() : QuestionPtr();
    QVector<int> counts;
    if (question) {
        // Cutting the list to playerCount() keeps a third selection out of a two-player card's
        // shares: 3, 1, 0 becomes 3, 1. It also keeps the winner's index within m_fills.
        counts = {question->p1Selection(), question->p2Selection(), question->p3Selection()};
        counts.resize(playerCount());
    } else {
        counts.fill(0, playerCount());
    }
    const QVector<int> shares = VoteShare::percentages(counts);
    for (int k = 0; k < playerCount(); ++k)
        m_countLabels[k]->setText(QString::number(shares[k]) + QLatin1Char('%'));
    // A negative index means there is no winner, and then no pill is coloured here.
    const int top = VoteShare::winner(counts);
    // This overload of fromRgb() ignores alpha, so the colour is opaque even though the top byte
    // is zero.
    if (top >= 0)
        m_fills[top]->setColor(QColor::fromRgb(0x00FF00));
}

void QuestionCard::choose(QWidget *photo)
{
    if (!selectable)
        return;
    // The cast pointer is used for comparison alone. A widget that is not one of the photos gives
    // -1 + 1 = 0 and is turned away below.
    const int k = int(m_photos.indexOf(static_cast<PlayerImage *>(photo))) + 1;
    if (k <= 0)
        return;
    for (int i = 0; i < playerCount(); ++i)
        m_photos[i]->setOrangeFrameVisible(i == k - 1);
    // A second tap on the chosen photo emits nothing. The new selection is stored before the
    // signal, so a slot that reads playerSelection() sees it.
    if (m_playerSelection != k) {
        m_playerSelection = k;
        emit playerSelectionChanged(k);
    }
}

// Returning early on an unchanged value limits the signal to real changes, which also ends any
// loop between bound properties.
void QuestionCard::setBlueFrameIsVisible(bool visible)
{
    if (visible == m_blueFrameIsVisible)
        return;
    m_blueFrameIsVisible = visible;
    for (PlayerImage *photo : std::as_const(m_photos))
        photo->setBlueFrameVisible(visible);
    emit blueFrameIsVisibleChanged(visible);
}

// This stores and announces the flag; the orange frames on the photos are moved by choose().
void QuestionCard::setOrangeFrameIsVisible(bool visible)
{
    if (visible == m_orangeFrameIsVisible)
        return;
    m_orangeFrameIsVisible = visible;
    emit orangeFrameIsVisibleChanged(visible);
}

// Margins are 1.75 % of the new size. A card 640 by 400 has v = 7 and h = 11.2, so the header
// labels get 14 above, 7 below and 11 at the sides, and the counts 6 at the sides.
void QuestionCard::resizeEvent(QResizeEvent *event)
{
    SkinnableContainer::resizeEvent(event);
    const qreal v = 0.0175 * event->size().height();
    const qreal h = 0.0175 * event->size().width();
    const int iv = qRound(v);
    const int ih = qRound(h);
    eventLabel->setContentsMargins(ih, 2 * iv, ih, iv);
    pprLabel->setContentsMargins(ih, 2 * iv, ih, iv);
    for (QLabel *count : std::as_const(m_countLabels))
        count->setContentsMargins(qRound(h / 2), 2 * iv, qRound(h / 2), iv);
    // The unrounded values are passed on so that a subclass can scale before rounding: for v =
    // 7.4, twice v rounds to 15, while twice the rounded v would be 14.
    layoutNumbers(v, h);
}
