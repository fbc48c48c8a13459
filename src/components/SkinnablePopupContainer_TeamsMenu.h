#pragma once

#include "ApplicationData.h"
#include "platform/PopupContainer.h"

#include <QVector>

class ItemRenderer_TeamList;
class QListView;
class QStringListModel;

// The favourite-team picker: a modal list of teams that closes with the tapped team's full
// name as its result, or with none (back key, a press outside it).
class SkinnablePopupContainer_TeamsMenu : public PopupContainer
{
    Q_OBJECT
    Q_PROPERTY(QVector<ApplicationData::TeamEntry> teams READ teams WRITE setTeams NOTIFY teamsChanged)

public:
    explicit SkinnablePopupContainer_TeamsMenu(QWidget *owner);
    ~SkinnablePopupContainer_TeamsMenu() override;

    // The rows to offer, shown in this order.
    QVector<ApplicationData::TeamEntry> teams() const { return m_teams; }
    void setTeams(const QVector<ApplicationData::TeamEntry> &teams);

    QListView *list() const { return m_list; }
    ItemRenderer_TeamList *itemRenderer() const;

    QRect popupGeometry(const QSize &windowSize) const override;
    static constexpr int keyPriority = 1000;

signals:
    void teamsChanged();

private:
    void onRowClicked(const QModelIndex &index);
    void stopListening();

    QVector<ApplicationData::TeamEntry> m_teams;
    QListView *m_list;
    QStringListModel *m_model;
    class RowDelegate;
    RowDelegate *m_delegate;
    int m_keyListener = 0;
};
