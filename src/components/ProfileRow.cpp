#include "components/ProfileRow.h"

#include "components/FitText.h"
#include "platform/Density.h"
#include "platform/FlatPanel.h"
#include "platform/Theme.h"

#include <QLabel>

namespace {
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
    return {Density::ipx(640), Density::ipx(92)};
}

void ProfileRow::layoutParts()
{
    const ProfileUnit u = unit();
    const QRect area = contentsRect();
    const qreal boxH = area.height() * 0.72;
    const qreal boxX = area.right() + 1 - u.boxWidth - u.p;
    m_valueBox->setGeometry(QRectF(boxX, area.top() + (area.height() - boxH) / 2, u.boxWidth, boxH).toRect());
    m_boxLabel->setGeometry(QRectF(u.p, u.p, m_valueBox->width() - 2 * u.p,
                                   m_valueBox->height() - u.p - u.halfBottom).toRect());
    FitText::shrinkToFit(m_boxLabel, Theme::font(26, QFont::Bold));
    const qreal left = area.left() + u.p;
    m_leftLabel->setGeometry(QRectF(left, area.top(), boxX - u.p - left, area.height()).toRect());
}
