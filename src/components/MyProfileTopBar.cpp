/*
 * Shows a user's name beside three number boxes for rank, season points and week points. Each
 * number setter goes through assign(), which stores the value, refreshes its box if it has one and
 * tells the setter whether to signal. layoutParts() places the boxes from the right and gives the
 * name what is left, while sizeHint() works back from the fonts to the height those boxes need.
 */
#include "components/MyProfileTopBar.h"

#include "components/FitText.h"
#include "components/UsernameTopBar.h"
#include "platform/Density.h"
#include "platform/FlatPanel.h"
#include "platform/Theme.h"

#include <QLabel>
#include <QtMath>

namespace {
// The part of a box's height that its number takes; the caption has the rest.
constexpr qreal numberShare = 0.62;

QFont numberFont()
{
    return Theme::font(32, QFont::Bold);
}
}

// makeBox() reads the three figures inside the initialiser list, so they have to be initialised
// before the boxes.
MyProfileTopBar::MyProfileTopBar(QWidget *parent)
    : SkinnableContainer(QStringLiteral("SkinnableContainerSkin_UsernameBackground"), UsernameTopBar::barStyle(), parent),
      m_nameLabel(new QLabel(this)), m_rankBox(makeBox(m_rank)), m_pointSeasonBox(makeBox(m_pointsSeason)),
      m_pointWeekBox(makeBox(m_pointsWeek))
{
    m_nameLabel->setTextFormat(Qt::PlainText); // user names are shown as typed, never as markup
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_nameLabel->setFont(Theme::font(34, QFont::Bold));
    m_nameLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Theme::setTextColor(m_nameLabel, Theme::textPrimary);
}

MyProfileTopBar::Box MyProfileTopBar::makeBox(int value)
{
    Box b{new FlatPanel(UsernameTopBar::valueBoxStyle(), this), nullptr, nullptr};
    b.label = new QLabel(QString::number(value), b.box);
    b.label->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    b.label->setFont(numberFont());
    Theme::setTextColor(b.label, Theme::textOnDark);
    b.text = new QLabel(b.box);
    b.text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    b.text->setFont(Theme::font(18));
    Theme::setTextColor(b.text, Theme::textOnDarkMuted);
    return b;
}

void MyProfileTopBar::setCaptions(const QString &rank, const QString &season, const QString &week)
{
    m_rankBox.text->setText(rank);
    m_pointSeasonBox.text->setText(season);
    m_pointWeekBox.text->setText(week);
}

void MyProfileTopBar::setUserName(const QString &name)
{
    if (name == m_userName)
        return;
    m_userName = name;
    // The full name goes in first; layoutParts() then shortens it to the room available.
    m_nameLabel->setText(name);
    layoutParts();
    emit userNameChanged(name);
}

void MyProfileTopBar::setBoxValue(const Box &box, int value)
{
    box.label->setText(QString::number(value));
    // Fitting starts from the full-size font each time, so a short number after a long one is not
    // held to the earlier, smaller size.
    FitText::shrinkToFit(box.label, numberFont());
}

// Returns false for an unchanged value, which keeps the setters from emitting. A null box means
// that the figure is stored without being displayed.
bool MyProfileTopBar::assign(int &field, int value, const Box *box)
{
    if (field == value)
        return false;
    field = value;
    if (box)
        setBoxValue(*box, value);
    return true;
}

void MyProfileTopBar::setRank(int rank)
{
    if (assign(m_rank, rank, &m_rankBox))
        emit rankChanged(rank);
}

void MyProfileTopBar::setPointsSeason(int points)
{
    if (assign(m_pointsSeason, points, &m_pointSeasonBox))
        emit pointsSeasonChanged(points);
}

void MyProfileTopBar::setPointsWeek(int points)
{
    if (assign(m_pointsWeek, points, &m_pointWeekBox))
        emit pointsWeekChanged(points);
}

void MyProfileTopBar::setPoints(int points)
{
    // No box of its own.
    if (assign(m_points, points, nullptr))
        emit pointsChanged(points);
}

QSize MyProfileTopBar::sizeHint() const
{
    // The paddings grow with the width: the bar grows with them, so figures and captions keep
    // their room.
    const ProfileUnit u = unit();
    const QMargins insets = contentsMargins();
    const qreal numberH = QFontMetrics(numberFont()).height() + u.p + u.halfBottom + 1;
    const qreal captionH = m_rankBox.text->fontMetrics().height() + 1;
    // Each part must fit its own share of the height. If the number needs 50 and the caption 30,
    // 50 / 0.62 = 80.6 outweighs 30 / 0.38 = 78.9, so the area becomes 81 before the margins are
    // added.
    const qreal areaH = qMax(numberH / numberShare, captionH / (1 - numberShare));
    return {Density::ipx(640), qMax(Density::ipx(150), qCeil(areaH) + insets.top() + insets.bottom())};
}

void MyProfileTopBar::layoutParts()
{
    // The hint follows the current width, so a mismatch in height asks the parent layout to
    // measure the bar again.
    if (sizeHint().height() != height())
        updateGeometry();
    const ProfileUnit u = unit();
    const QRect area = contentsRect();
    const qreal boxH = area.height();
    // The three boxes stand at the right, a unit apart; the name takes the rest.
    qreal x = area.right() + 1;
    // Going leftwards, the week box comes first and rank last. With a right edge of 600, boxes 100
    // wide and p = 9, they start at 500, 391 and 282; x ends at 273 and the name stops at 264.
    for (const Box *b : {&m_pointWeekBox, &m_pointSeasonBox, &m_rankBox}) {
        x -= u.boxWidth;
        b->box->setGeometry(QRectF(x, area.top(), u.boxWidth, boxH).toRect());
        const qreal numberH = boxH * numberShare;
        b->label->setGeometry(QRectF(u.p, u.p, u.boxWidth - 2 * u.p, numberH - u.p - u.halfBottom).toRect());
        FitText::shrinkToFit(b->label, numberFont());
        b->text->setGeometry(QRectF(0, numberH, u.boxWidth, boxH - numberH).toRect());
        x -= u.p;
    }
    // In a bar too narrow for the boxes the remainder would be negative, so the name's width is
    // held at 0.
    m_nameLabel->setGeometry(QRectF(area.left(), area.top(), qMax(0.0, x - u.p - area.left()), boxH).toRect());
    // A name longer than its room ends in an ellipsis rather than mid-letter.
    const int nameW = m_nameLabel->width();
    // Eliding starts from m_userName, not from the label's shortened text, so a wider bar brings
    // the letters back.
    m_nameLabel->setText(nameW > 0 ? m_nameLabel->fontMetrics().elidedText(m_userName, Qt::ElideRight, nameW) : m_userName);
}
