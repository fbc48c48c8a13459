#pragma once

#include "platform/SkinnableContainer.h"

#include <QList>
#include <QUrl>

class GridsageDataService;
class GridsageField;
class QGraphicsDropShadowEffect;
class QHBoxLayout;
class QLabel;
class QScrollArea;
class Responder;
struct Fault;

// The banner of the best users of the week. It asks the server itself, once, when it is
// made; it shows no busy panel and no alert. Hidden (taking no room) until entries arrive,
// and hidden for good after a fault.
class GridsageOfWeek : public SkinnableContainer
{
    Q_OBJECT

public:
    explicit GridsageOfWeek(const QUrl &endpoint, QWidget *parent = nullptr);
    ~GridsageOfWeek() override;

    QLabel *titleLabel() const { return m_titleLabel; }
    // The row that receives the entries, in the order they are added.
    QWidget *rankScroll() const { return m_rankScroll; }
    QList<GridsageField *> entries() const { return m_entries; }
    QGraphicsDropShadowEffect *dropShadow() const { return m_dropShadow; }
    GridsageDataService *gridsageService() const { return m_gridsageService; }
    Responder *gridsageResults() const { return m_gridsageResults; }

    QSize sizeHint() const override;

protected:
    void layoutParts() override;

private:
    // The width of one entry, three to the banner's width.
    int entryWidth() const;
    void addGridsage();
    void gridsageResults_resultHandler(const QVariant &value);
    void gridsageResults_faultHandler(const Fault &fault);

    QLabel *m_titleLabel;
    QScrollArea *m_scroller;
    QWidget *m_rankScroll;
    QHBoxLayout *m_row;
    QGraphicsDropShadowEffect *m_dropShadow;
    GridsageDataService *m_gridsageService;
    Responder *m_gridsageResults;
    QList<GridsageField *> m_entries;
};
