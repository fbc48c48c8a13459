/*
 * Turns the scroll bar's value into a range of row indices and keeps one widget on each of them.
 * Appending rows, a new row height, a resize and a scroll all end in placeRows, which reads its
 * offset from the bar. The first three renew the bar's range before that, because a smaller range
 * can pull the value back. m_bound maps an index to its widget, while m_pool also holds the
 * widgets that wait for a new index.
 */
#include "components/RecycledRowList.h"

#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>

RecycledRowList::RecycledRowList(Factory factory, Binder binder, QWidget *parent)
    : QAbstractScrollArea(parent), m_factory(std::move(factory)), m_binder(std::move(binder))
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setAutoFillBackground(false);
}

void RecycledRowList::append(int rows)
{
    if (rows <= 0)
        return;
    m_count += rows;
    updateScrollRange();
    placeRows();
}

void RecycledRowList::setRowHeight(int height)
{
    if (height <= 0 || height == m_rowHeight)
        return;
    m_rowHeight = height;
    updateScrollRange();
    placeRows();
}

void RecycledRowList::scrollToRow(int index)
{
    verticalScrollBar()->setValue(qBound(0, index, qMax(0, m_count - 1)) * m_rowHeight);
}

void RecycledRowList::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollRange();
    placeRows();
}

void RecycledRowList::scrollContentsBy(int, int)
{
    placeRows();
}

void RecycledRowList::updateScrollRange()
{
    const qint64 total = qint64(m_count) * m_rowHeight;
    const int visible = viewport()->height();
    QScrollBar *bar = verticalScrollBar();
    // The total is worked out in 64 bits and capped, since the bar takes an int. A list shorter
    // than the view gets the range 0 to 0.
    bar->setRange(0, int(qMin<qint64>(INT_MAX, qMax<qint64>(0, total - visible))));
    bar->setPageStep(visible);
    bar->setSingleStep(m_rowHeight);
}

void RecycledRowList::placeRows()
{
    const int offset = verticalScrollBar()->value();
    const int first = m_rowHeight > 0 ? offset / m_rowHeight : 0;
    // With rows of 40, a view of 100 and an offset of 50, first is 1 and last is 150 / 40 = 3,
    // placed at -10, 30 and 70. An empty list gives last = -1, so the loop below does not run.
    const int last = qMin(m_count - 1, (offset + viewport()->height()) / m_rowHeight);

    // Rows that left the view become spare; rows still in it keep their index.
    for (auto it = m_bound.begin(); it != m_bound.end();)
        it = (it.key() < first || it.key() > last) ? m_bound.erase(it) : std::next(it);
    QList<QWidget *> spare;
    for (QWidget *row : std::as_const(m_pool)) {
        if (std::find(m_bound.cbegin(), m_bound.cend(), row) == m_bound.cend())
            spare.append(row);
    }

    const int w = viewport()->width();
    for (int index = first; index <= last; ++index) {
        QWidget *row = m_bound.value(index);
        if (!row) {
            if (!spare.isEmpty()) {
                row = spare.takeFirst();
            } else {
                row = m_factory(viewport());
                m_pool.append(row);
            }
            m_bound.insert(index, row);
            // The binder runs when an index gains a widget, not on each scroll step; a row that
            // stays in view is just moved.
            m_binder(row, index);
        }
        row->setGeometry(0, index * m_rowHeight - offset, w, m_rowHeight);
        row->show();
    }
    for (QWidget *row : spare)
        row->hide();
}
