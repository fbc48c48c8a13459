/*
 * Builds a dark rounded panel with a spinner and a text in one row, and places it in the middle of
 * an area. The row's spacing and margins depend on the screen, so they are set at construction and
 * again each time the panel is centred.
 */
#include "components/SkinnablePopupContainer_BusyIndicator.h"

#include "platform/BusySpinner.h"
#include "platform/Density.h"
#include "platform/Theme.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {
FlatSkin::Style panelStyle()
{
    FlatSkin::Style s;
    // The alpha is cut to a whole number: 0.85 * 255 = 216.75 becomes 216.
    s.fill = QColor(0, 0, 0, int(0.85 * 255));
    s.border = QColor(0x99, 0x99, 0x99, int(0.9 * 255));
    s.borderWidth = 3;
    s.radius = 20;
    return s;
}
}

SkinnablePopupContainer_BusyIndicator::SkinnablePopupContainer_BusyIndicator(const QString &text, QWidget *parent)
    : SkinnableContainer(QStringLiteral("SkinnableContainerSkin_BusyGroup"), panelStyle(), parent),
      m_row(new QHBoxLayout(this)), m_spinner(new BusySpinner(this)), m_label(new QLabel(text, this))
{
    m_spinner->setColor(QColor(0xFF, 0xFF, 0xFF));
    m_spinner->setFixedSize(Density::ipx(56), Density::ipx(56));
    Theme::applyStyleClass(m_label, QStringLiteral("biggerText onDark"));
    m_row->addWidget(m_spinner, 0, Qt::AlignVCenter);
    m_row->addWidget(m_label, 0, Qt::AlignVCenter);
    setDropShadow(Density::px(40), QPointF(0, Density::px(6)), QColor(0, 0, 0, 120));
    updateLayoutNumbers();
}

void SkinnablePopupContainer_BusyIndicator::updateLayoutNumbers()
{
    const QSize screen = Density::screenSize(this);
    // On a screen of 400 by 800, v is 28 and h is 14. The gap between spinner and text uses v,
    // although it runs sideways.
    const int v = qRound(0.035 * screen.height());
    const int h = qRound(0.035 * screen.width());
    m_row->setSpacing(v);
    m_row->setContentsMargins(h, v, h, v);
}

void SkinnablePopupContainer_BusyIndicator::centreIn(const QRect &area)
{
    // Has to come before sizeHint, which includes the margins and the spacing.
    updateLayoutNumbers();
    const QSize size = sizeHint();
    setGeometry(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2,
                size.width(), size.height());
}
