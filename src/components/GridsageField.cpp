#include "components/GridsageField.h"

#include "components/StarGroup.h"
#include "platform/Density.h"
#include "platform/SkinnableContainer.h"
#include "platform/TextShadow.h"
#include "platform/Theme.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>

namespace {
FlatSkin::Style tileStyle()
{
    FlatSkin::Style s;
    s.fill = QColor(0xF4, 0xF7, 0xFC);
    s.border = Theme::divider;
    s.borderWidth = 2;
    s.radius = 18;
    return s;
}
}

GridsageField::GridsageField(QWidget *parent)
    : QWidget(parent),
      m_container(new SkinnableContainer(QStringLiteral("SkinnableContainerSkin_GridsageField"), tileStyle(), this)),
      m_starGroup(new StarGroup(m_container)), m_winnerLabel(new QLabel(m_container)),
      m_dropShadow(TextShadow::apply(m_winnerLabel))
{
    m_winnerLabel->setTextFormat(Qt::PlainText); // user names are shown as typed, never as markup
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    m_winnerLabel->setFont(Theme::font(22, QFont::Bold));
    m_winnerLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Theme::setTextColor(m_winnerLabel, Theme::textPrimary);
    // A light lift under dark text on the light banner.
    m_dropShadow->setColor(QColor(255, 255, 255, 200));
    m_dropShadow->setBlurRadius(Density::px(2));
    m_dropShadow->setOffset(0, Density::px(1));
}

void GridsageField::setGridsageCount(int count)
{
    m_gridsageCount = count;
    m_starGroup->setCount(count);
}

void GridsageField::setUserName(const QString &name)
{
    m_userName = name;
    m_winnerLabel->setText(name);
    m_winnerLabel->setToolTip(name);
    layoutParts();
}

QSize GridsageField::sizeHint() const
{
    return {Density::ipx(180), Density::ipx(150)};
}

void GridsageField::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutParts();
}

void GridsageField::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    layoutParts();
}

void GridsageField::layoutParts()
{
    m_container->setGeometry(rect());
    const QRect area = m_container->contentsRect();
    const int w = width();
    // The name keeps 5 % of the entry's width clear on either side.
    const int margin = qRound(0.05 * w);
    // The style sheet's font decides the name's height: take it before measuring.
    m_winnerLabel->ensurePolished();
    const int nameH = m_winnerLabel->fontMetrics().height();
    const int gap = Density::ipx(6);
    // Star and name as one block, centred in the tile.
    // The star grows with a tall tile, keeping room for the name.
    const int starH = qMax(0, qMin(area.height() - gap - nameH - Density::ipx(40),
                                   qMax(Density::ipx(120), area.height() / 2)));
    const int top = area.top() + (area.height() - starH - gap - nameH) / 2;
    const int starW = m_starGroup->widthForHeight(starH);
    m_starGroup->setGeometry(area.left() + (area.width() - starW) / 2, top, starW, starH);
    m_winnerLabel->setContentsMargins(margin, 0, margin, 0);
    m_winnerLabel->setGeometry(0, top + starH + gap, w, nameH);
    const QString elided = m_winnerLabel->fontMetrics().elidedText(m_userName, Qt::ElideRight, qMax(0, w - 2 * margin));
    m_winnerLabel->setText(elided);
}
