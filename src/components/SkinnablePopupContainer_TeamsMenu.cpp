/*
 * Shows the teams in a list view and closes with the name of the row that was tapped. setTeams
 * fills both m_teams and the string model, and row numbers tie the two together: the model gives
 * the view its rows, while the delegate and onRowClicked look up the team in m_teams. A key
 * listener added in the constructor turns the back key into a close without a result, and it is
 * removed on closing or on destruction, whichever comes first.
 */
#include "components/SkinnablePopupContainer_TeamsMenu.h"

#include "components/FormLayout.h"
#include "components/ItemRenderer_TeamList.h"
#include "platform/Density.h"
#include "platform/KeyDispatcher.h"
#include "platform/KineticScroll.h"
#include "platform/Theme.h"

#include <QKeyEvent>
#include <QListView>
#include <QPainter>
#include <QStringListModel>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

// Draws each row with the one row renderer, fed with the row's team.
class SkinnablePopupContainer_TeamsMenu::RowDelegate : public QStyledItemDelegate
{
public:
    RowDelegate(const SkinnablePopupContainer_TeamsMenu &menu, QObject *parent)
        : QStyledItemDelegate(parent), m_menu(menu)
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QVector<ApplicationData::TeamEntry> &teams = m_menu.m_teams;
        if (index.row() < 0 || index.row() >= teams.size())
            return;
        // One renderer serves all the rows, so it has to be given this row's team before each
        // snapshot. The snapshot is asked for at the device's pixel ratio, to match the resolution
        // of the target it is drawn on.
        renderer.setData(&teams[index.row()]);
        painter->drawPixmap(option.rect.topLeft(), renderer.snapshot(option.rect.size(), painter->device()->devicePixelRatioF()));
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        // The height does not depend on the index, which the uniform item sizes set on the list
        // rely on.
        return {option.rect.width(), ItemRenderer_TeamList::rowHeight()};
    }

    // Mutable because paint is const but has to load a new team into it. It is public so that
    // itemRenderer can hand it out.
    mutable ItemRenderer_TeamList renderer;

private:
    const SkinnablePopupContainer_TeamsMenu &m_menu;
};

SkinnablePopupContainer_TeamsMenu::SkinnablePopupContainer_TeamsMenu(QWidget *owner)
    : PopupContainer(QStringLiteral("SkinnablePopupContainerSkin_TeamMenu"), FlatSkin::card(), owner),
      m_list(new QListView(this)), m_model(new QStringListModel(this)), m_delegate(new RowDelegate(*this, this))
{
    m_list->setObjectName(QStringLiteral("teamList"));
    m_list->setModel(m_model);
    // A view does not take ownership of its model or delegate; both are children of the pop-up.
    m_list->setItemDelegate(m_delegate);
    m_list->setUniformItemSizes(true);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    KineticScroll::enable(m_list);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setStyleSheet(QStringLiteral("QListView { background: transparent; }") + FormLayout::slimScrollBar());
    connect(m_list, &QAbstractItemView::clicked, this, &SkinnablePopupContainer_TeamsMenu::onRowClicked);

    auto *column = new QVBoxLayout(this);
    const int inset = Density::ipx(20);
    column->setContentsMargins(0, inset, 0, inset);
    column->addWidget(m_list);

    setDropShadow(Density::px(48), QPointF(0, Density::px(8)), QColor(0, 0, 0, 90));

    // Ahead of every other key listener: the back key closes the picker and goes no further,
    // so the screen underneath stays.
    if (KeyDispatcher *keys = KeyDispatcher::instance()) {
        m_keyListener = keys->addListener(this, QEvent::KeyRelease, keyPriority, [this](QKeyEvent *event) {
            if (!KeyDispatcher::isBackKey(event))
                return false;
            close(false);
            return true;
        });
    }
    connect(this, &PopupContainer::closed, this, &SkinnablePopupContainer_TeamsMenu::stopListening);
    connect(this, &PopupContainer::mouseDownOutside, this, [this] { close(false); });
}

SkinnablePopupContainer_TeamsMenu::~SkinnablePopupContainer_TeamsMenu()
{
    stopListening();
}

// Runs on closing and again from the destructor. The id 0 means no listener, so the second call
// returns at once. Without a dispatcher there is nothing to remove it from, and the id is just
// dropped.
void SkinnablePopupContainer_TeamsMenu::stopListening()
{
    if (!m_keyListener)
        return;
    if (KeyDispatcher *keys = KeyDispatcher::instance())
        keys->removeListener(m_keyListener);
    m_keyListener = 0;
}

void SkinnablePopupContainer_TeamsMenu::setTeams(const QVector<ApplicationData::TeamEntry> &teams)
{
    // Set before the model, because the new string list resets the view, and the rows it then asks
    // for are looked up in m_teams.
    m_teams = teams;
    QStringList names;
    names.reserve(teams.size());
    for (const ApplicationData::TeamEntry &team : teams)
        names.append(team.name);
    m_model->setStringList(names);
    emit teamsChanged();
}

ItemRenderer_TeamList *SkinnablePopupContainer_TeamsMenu::itemRenderer() const
{
    return &m_delegate->renderer;
}

void SkinnablePopupContainer_TeamsMenu::onRowClicked(const QModelIndex &index)
{
    // A tap that leaves no row selected changes nothing.
    if (!index.isValid() || index.row() >= m_teams.size() || !m_list->selectionModel()->isSelected(index))
        return;
    // Passes true together with the name; the back key and a press outside pass false and no name.
    close(true, m_teams[index.row()].name);
}

QRect SkinnablePopupContainer_TeamsMenu::popupGeometry(const QSize &windowSize) const
{
    // 0.85 of the screen each way, centred in whole pixels.
    const int w = qRound(0.85 * windowSize.width());
    const int h = qRound(0.85 * windowSize.height());
    // A window of 401 by 801 gives 341 by 681, placed at 30, 60.
    return {(windowSize.width() - w) / 2, (windowSize.height() - h) / 2, w, h};
}
