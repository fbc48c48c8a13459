/*
 * Places three areas by hand, each a plain widget whose row layout holds the items put into it.
 * Adding an item runs layoutParts(), and so does a layout request on an area, caught by the event
 * filter. The side areas take their hinted widths and the title gets the room between them.
 */
#include "platform/ActionBar.h"

#include "platform/Density.h"
#include "platform/Theme.h"

#include <QEvent>
#include <QHBoxLayout>

namespace {
FlatSkin::Style barStyle()
{
    FlatSkin::Style s;
    s.fill = Theme::barTop;
    s.fillBottom = Theme::barBottom;
    return s;
}

QWidget *makeArea(QWidget *parent)
{
    auto *area = new QWidget(parent);
    auto *row = new QHBoxLayout(area);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    return area;
}
}

ActionBar::ActionBar(QWidget *parent)
    : SkinnableContainer(QStringLiteral("ActionBarSkin_Custom"), barStyle(), parent),
      m_navigation(makeArea(this)), m_title(makeArea(this)), m_action(makeArea(this))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The cast holds because makeArea() gives each area a QHBoxLayout.
    static_cast<QHBoxLayout *>(m_title->layout())->setAlignment(Qt::AlignCenter);
    // Items that a screen hides or shows change what the areas take.
    for (QWidget *area : {m_navigation, m_title, m_action})
        area->installEventFilter(this);
}

void ActionBar::addNavigationItem(QWidget *item)
{
    m_navigation->layout()->addWidget(item);
    layoutParts();
}

void ActionBar::addTitleItem(QWidget *item)
{
    m_title->layout()->addWidget(item);
    layoutParts();
}

void ActionBar::addActionItem(QWidget *item)
{
    m_action->layout()->addWidget(item);
    layoutParts();
}

QSize ActionBar::sizeHint() const
{
    return {Density::ipx(640), Density::ipx(authoredHeight)};
}

QSize ActionBar::minimumSizeHint() const
{
    // Width 0 lets a parent layout squeeze the bar as narrow as it needs, while the height stays
    // as authored.
    return {0, Density::ipx(authoredHeight)};
}

bool ActionBar::eventFilter(QObject *watched, QEvent *event)
{
    // Qt posts this to an area when an item in it changes its size hint or visibility, which
    // alters the widths used below.
    if (event->type() == QEvent::LayoutRequest)
        layoutParts();
    return SkinnableContainer::eventFilter(watched, event);
}

void ActionBar::layoutParts()
{
    const int h = height();
    const int pad = Density::ipx(8);
    const int navW = m_navigation->sizeHint().width();
    const int actW = m_action->sizeHint().width();
    m_navigation->setGeometry(pad, 0, navW, h);
    m_action->setGeometry(width() - pad - actW, 0, actW, h);
    // The title is centred on the whole bar, as wide as the sides leave symmetrically.
    const int side = qMax(navW, actW) + pad;
    // With a width of 360, sides of 48 and 96 and a pad of 4, side is 100 and the title gets 160,
    // starting at 100. Sides too wide for the bar leave it 0.
    const int titleW = qMax(0, width() - 2 * side);
    m_title->setGeometry(side, 0, titleW, h);
}
