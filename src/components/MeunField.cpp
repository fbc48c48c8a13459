/*
 * Lays out and runs one tappable menu row: a bullet, a caption and an optional box at the right
 * holding a number or a note. Nearly all horizontal measures derive from the row's width through
 * insetsFor(), and sizeHint() and layoutParts() share them so that height and placement agree. The
 * setters call layoutParts() when the box may appear or vanish, because the caption takes the room
 * the box leaves. The mouse handlers keep the press itself apart from the pressed look.
 */
#include "components/MeunField.h"

#include "platform/Density.h"
#include "platform/FlatPanel.h"
#include "platform/Theme.h"

#include <QLabel>
#include <QMouseEvent>
#include <QtMath>
#include <cmath>

namespace {
FlatSkin::Style rowStyle()
{
    FlatSkin::Style s;
    s.fill = Theme::surface;
    s.selectedFill = QColor(0xE4, 0xEB, 0xF7);
    s.bottomLine = Theme::divider;
    s.insetFraction = 0.01;
    return s;
}

FlatSkin::Style boxStyle()
{
    FlatSkin::Style s;
    s.fill = QColor(0xE8, 0xF0, 0xFD);
    s.radius = 24;
    return s;
}
}

namespace {
// A grey tag: nothing to count here.
FlatSkin::Style comingSoonBoxStyle()
{
    FlatSkin::Style s;
    s.fill = QColor(0xEE, 0xF0, 0xF4);
    s.border = Theme::divider;
    s.borderWidth = 2;
    s.radius = 24;
    return s;
}

// The part of the row's height that the value box takes.
constexpr qreal valueBoxShare = 0.6;
}

// A width of 500 gives u = 7.5, a caption start of 30 and a box width of 75. The bottom inset is
// truncated twice: 7.5 to 7, then 3.5 to 3.
MeunField::Insets MeunField::insetsFor(qreal width)
{
    Insets i{};
    i.u = 0.015 * width;
    i.leftLabelLeft = 4 * i.u;
    i.rightLabelLeft = i.u;
    i.rightLabelRight = i.u;
    i.rightLabelTop = i.u;
    i.rightLabelBottom = int(std::trunc(std::trunc(i.u) / 2));
    i.decoratorLeft = i.u;
    i.valueBoxWidth = 0.15 * width;
    return i;
}

MeunField::MeunField(QWidget *parent)
    : SkinnableContainer_Selectable(QStringLiteral("SkinnableContainerSkin_MenuFieldBackground"), rowStyle(), parent),
      m_leftLabel(new QLabel(this)), m_rightLabel(new QLabel), m_decorator(new QLabel(this)),
      m_valueBox(new QWidget(this)), m_fill(new FlatPanel(boxStyle(), m_valueBox))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    // The label is created before the box exists, so it gets its parent here. Joining after the
    // fill panel also stacks it above that panel.
    m_rightLabel->setParent(m_valueBox);
    for (QLabel *label : {m_leftLabel, m_rightLabel, m_decorator})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_valueBox->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_leftLabel->setFont(Theme::font(32, QFont::Medium));
    m_leftLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_rightLabel->setFont(Theme::font(24, QFont::Bold));
    m_rightLabel->setAlignment(Qt::AlignCenter);
    Theme::setTextColor(m_rightLabel, Theme::accent);
    m_decorator->setAlignment(Qt::AlignCenter);
    m_decorator->setFont(Theme::font(40));
    Theme::setTextColor(m_decorator, Theme::accent);
    m_decorator->setText(QStringLiteral("\u2022"));
    m_valueBox->hide();
}

void MeunField::setLabelField(const QString &text)
{
    m_labelField = text;
    m_leftLabel->setText(text);
}

void MeunField::setLabelValue(int value)
{
    m_labelValue = value;
    // The number is remembered in m_labelValue, but the note keeps its place in the box.
    if (isComingSoon())
        return;
    m_rightLabel->setText(value == -1 ? QString() : QString::number(value));
    m_valueBox->setVisible(value != -1);
    layoutParts();
}

// The note must not be empty, since isComingSoon() tests just that text and setLabelValue() relies
// on it.
void MeunField::setComingSoon(const QString &note)
{
    m_comingSoon = note;
    Theme::setTextColor(m_leftLabel, Theme::textSecondary);
    m_decorator->setText(QString());
    m_rightLabel->setFont(Theme::font(20, QFont::Bold));
    Theme::setTextColor(m_rightLabel, Theme::textSecondary);
    m_rightLabel->setText(note);
    delete m_fill;
    m_fill = new FlatPanel(comingSoonBoxStyle(), m_valueBox);
    // A new child is stacked on top of its siblings and would cover the note, so the panel is sent
    // to the back.
    m_fill->lower();
    m_valueBox->setVisible(true);
    layoutParts();
}

QSize MeunField::sizeHint() const
{
    // The value's insets grow with the width: the row grows with them, so the number keeps its room.
    const Insets i = insets();
    // The number and its insets must fit into 60% of the row. With a 30 pixel font height and a
    // width of 600, 30 + 9 + 4 + 1 = 44, and 44 / 0.6 rounds up to 74; the 100 unit minimum
    // applies if it is larger.
    const qreal numberH = m_rightLabel->fontMetrics().height() + i.rightLabelTop + i.rightLabelBottom + 1;
    return {Density::ipx(576), qMax(Density::ipx(100), qCeil(numberH / valueBoxShare))};
}

// The height hint depends on the current width, so a new width can make it stale. updateGeometry()
// then asks the parent layout for another pass, and the request stops once height and hint agree.
void MeunField::layoutParts()
{
    // The row's own insets come from its width, inside the area the skin leaves.
    if (sizeHint().height() != height())
        updateGeometry();
    const Insets i = insets();
    const QRect area = contentsRect();
    const int h = height();
    const qreal boxH = h * valueBoxShare;
    // QRect::right() is the last pixel inside, hence the + 1. Without skin margins, a width of 600
    // puts the 90 wide box at 492, 18 from the right edge.
    const qreal boxX = area.right() + 1 - i.valueBoxWidth - 2 * i.u;
    m_valueBox->setGeometry(qRound(boxX), qRound((h - boxH) / 2), qRound(i.valueBoxWidth), qRound(boxH));
    m_fill->setGeometry(m_valueBox->rect());
    m_rightLabel->setGeometry(QRectF(i.rightLabelLeft, i.rightLabelTop,
                                     m_valueBox->width() - i.rightLabelLeft - i.rightLabelRight,
                                     m_valueBox->height() - i.rightLabelTop - i.rightLabelBottom)
                                  .toRect());
    const qreal x0 = area.left();
    m_decorator->setGeometry(QRectF(x0 + i.decoratorLeft, 0, i.leftLabelLeft - i.decoratorLeft, h).toRect());
    // isHidden() reports the box's own setting, whereas isVisible() would also be false while the
    // menu itself is not shown.
    const qreal labelRight = !m_valueBox->isHidden() ? boxX - i.u : area.right() + 1 - 2 * i.u;
    m_leftLabel->setGeometry(QRectF(x0 + i.leftLabelLeft, 0, labelRight - x0 - i.leftLabelLeft, h).toRect());
}

void MeunField::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = true;
    setSelected(true);
}

void MeunField::mouseMoveEvent(QMouseEvent *event)
{
    // Leaving the row ends the pressed look; coming back does not bring it back.
    if (m_pressed && !rect().contains(event->position().toPoint()) && selected())
        setSelected(false);
}

// Leaving the row clears the look but not m_pressed, so a pointer that comes back and is released
// on the row still counts as a tap.
void MeunField::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    // The press is finished before clicked() goes out, so a slot finds the row already at rest.
    m_pressed = false;
    setSelected(false);
    if (rect().contains(event->position().toPoint()) && isEnabled())
        emit clicked();
}

void MeunField::leaveEvent(QEvent *event)
{
    setSelected(false);
    SkinnableContainer_Selectable::leaveEvent(event);
}
