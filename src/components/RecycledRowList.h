#pragma once

#include <QAbstractScrollArea>
#include <QHash>
#include <QList>

#include <functional>

// A vertical list of rows of one fixed height whose row widgets are reused as it scrolls:
// only the rows in view (plus one) exist, and a row that scrolls out is handed the next index.
class RecycledRowList : public QAbstractScrollArea
{
    Q_OBJECT

public:
    using Factory = std::function<QWidget *(QWidget *parent)>;
    using Binder = std::function<void(QWidget *row, int index)>;

    RecycledRowList(Factory factory, Binder binder, QWidget *parent = nullptr);

    int count() const { return m_count; }
    // Adds rows at the end; rows already bound stay as they are.
    void append(int rows);
    // Row height in logical pixels.
    void setRowHeight(int height);
    int rowHeight() const { return m_rowHeight; }

    // The widget showing an index, or nullptr when that row is out of view.
    QWidget *rowWidget(int index) const { return m_bound.value(index); }
    // Every row widget made so far, bound or spare.
    const QList<QWidget *> &pool() const { return m_pool; }
    void scrollToRow(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void updateScrollRange();
    void placeRows();

    Factory m_factory;
    Binder m_binder;
    int m_count = 0;
    int m_rowHeight = 40;
    QList<QWidget *> m_pool;
    QHash<int, QWidget *> m_bound;
};
