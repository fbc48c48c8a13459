/*
 * Places a caption and a boxed figure by hand, with measures that follow the row's current width.
 * New text goes through setBoxText(), which lays the parts out again. sizeHint() and layoutParts()
 * both work from unit() and boxShare, so a change to the box's proportions has to be made in both.
 */
#include "components/ProfileRow.h"

#include "components/FitText.h"
#include "platform/Density.h"
#include "platform/FlatPanel.h"
#include "platform/Theme.h"

#include <QLabel>
#include <QtMath>

namespace {
// The part of the row's height that the figure's box takes.
constexpr qreal boxShare = 0.72;

FlatSkin::Style rowStyle()
{
    FlatSkin::Style s;
    s.fill = Theme::surface;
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

ProfileRow::ProfileRow(QWidget *parent)
    : SkinnableContainer(QStringLiteral("SkinnableContainerSkin_SmallerGradientBackground"), rowStyle(), parent),
      m_leftLabel(new QLabel(this)), m_valueBox(new FlatPanel(boxStyle(), this)), m_boxLabel(new QLabel(m_valueBox))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_leftLabel->setFont(Theme::font(30));
    m_leftLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_boxLabel->setFont(Theme::font(26, QFont::Bold));
    m_boxLabel->setAlignment(Qt::AlignCenter);
    Theme::setTextColor(m_boxLabel, Theme::accent);
}

void ProfileRow::setBoxText(const QString &text)
{
    m_boxLabel->setText(text);
    layoutParts();
}

QSize ProfileRow::sizeHint() const
{
    // The paddings grow with the width: the row grows with them, so the figure keeps its room.
    const ProfileUnit u = unit();
    const QMargins insets = contentsMargins();
    // This is the height the figure needs inside the box: its line plus the paddings layoutParts()
    // takes off. At a width of 640, p is 9.6 and halfBottom 4, so the box is 14.6 taller than the
    // line, the last 1 being slack for rounding.
    const qreal figureH = QFontMetrics(Theme::font(26, QFont::Bold)).height() + u.p + u.halfBottom + 1;
    // Dividing by boxShare undoes the multiplication in layoutParts(): a figure needing 45 asks
    // for an area of 62.5, of which 72 % is 45 again.
    const qreal areaH = qMax<qreal>(figureH / boxShare, m_leftLabel->fontMetrics().height());
    return {Density::ipx(640), qMax(Density::ipx(92), qCeil(areaH) + insets.top() + insets.bottom())};
}

void ProfileRow::layoutParts()
{
    // The hint depends on the width, which a layout may have just changed. With the fixed vertical
    // policy, updateGeometry() makes the layout ask for the new height; the test keeps this from
    // repeating once they agree.
    if (sizeHint().height() != height())
        updateGeometry();
    const ProfileUnit u = unit();
    const QRect area = contentsRect();
    const qreal boxH = area.height() * boxShare;
    // QRect::right() is the last column inside, hence the + 1. With a contents area from 0 to 640
    // in a row 640 wide, the box starts at 640 - 96 - 9.6 = 534.4.
    const qreal boxX = area.right() + 1 - u.boxWidth - u.p;
    m_valueBox->setGeometry(QRectF(boxX, area.top() + (area.height() - boxH) / 2, u.boxWidth, boxH).toRect());
    // These coordinates are relative to the box, because the label is its child.
    m_boxLabel->setGeometry(QRectF(u.p, u.p, m_valueBox->width() - 2 * u.p,
                                   m_valueBox->height() - u.p - u.halfBottom).toRect());
    FitText::shrinkToFit(m_boxLabel, Theme::font(26, QFont::Bold));
    const qreal left = area.left() + u.p;
    m_leftLabel->setGeometry(QRectF(left, area.top(), boxX - u.p - left, area.height()).toRect());
}
