/*
 * Draws list rows by loading a row's item into one shared ItemRenderer and keeping the result as a
 * bitmap. The model holds the items and remembers which rows the renderer left enabled; the
 * delegate measures and paints rows and caches heights and bitmaps by row number. Both use the
 * same renderer, which holds whichever item was loaded last, so a use has to start by setting the
 * item. The caches fit one set of items and one width: setItems() and resizeEvent() drop them.
 */
#include "platform/RecycledList.h"

#include "platform/ItemRenderer.h"
#include "platform/KineticScroll.h"

#include <QAbstractListModel>
#include <QCache>
#include <QLayout>
#include <QPainter>
#include <QResizeEvent>
#include <QStyledItemDelegate>

namespace {
// Bitmaps kept for drawn rows; enough for several screens of rows.
constexpr int cachedRows = 256;
}

class RecycledList::Model : public QAbstractListModel
{
public:
    Model(RecycledList *list) : QAbstractListModel(list), m_list(list) {}

    void setItems(const QVariantList &items)
    {
        beginResetModel();
        m_items = items;
        // Needed even when the new list is as long as the old one, which the size check in
        // isEnabled() would not notice.
        m_enabled.clear();
        endResetModel();
    }
    const QVariantList &items() const { return m_items; }

    int rowCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : int(m_items.size()); }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // Rows offer the view no text or icon: the whole item goes out under Qt::UserRole, where
        // the delegate's prepare() reads it.
        if (role != Qt::UserRole || !index.isValid() || index.row() >= m_items.size())
            return {};
        return m_items.at(index.row());
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        if (!index.isValid())
            return Qt::NoItemFlags;
        return isEnabled(index.row()) ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }
    // The renderer decides; asked once per row and set of items.
    bool isEnabled(int row) const
    {
        if (row < 0 || row >= m_items.size())
            return false;
        // One entry per row: -1 not asked yet, 0 disabled, 1 enabled. The vector is built at the
        // first question after setItems() cleared it, and an entry is filled when its row is first
        // asked about.
        if (m_enabled.size() != m_items.size())
            m_enabled = QVector<signed char>(m_items.size(), -1);
        if (m_enabled.at(row) < 0) {
            ItemRenderer *renderer = m_list->renderer();
            renderer->setData(m_items.at(row));
            m_enabled[row] = renderer->isEnabled() ? 1 : 0;
        }
        return m_enabled.at(row) == 1;
    }

private:
    RecycledList *m_list;
    QVariantList m_items;
    mutable QVector<signed char> m_enabled;
};

class RecycledList::Delegate : public QStyledItemDelegate
{
public:
    Delegate(RecycledList *list) : QStyledItemDelegate(list), m_list(list), m_bitmaps(cachedRows) {}

    void forget()
    {
        m_bitmaps.clear();
        m_heights.clear();
    }

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        const int width = rowWidth();
        const auto known = m_heights.constFind(index.row());
        // A height holds only for the width it was measured at: a row stored as {300, 48} is
        // measured again once the viewport is 280 wide.
        if (known != m_heights.cend() && known->first == width)
            return {width, known->second};
        ItemRenderer *renderer = prepare(index, width);
        const int height = renderer->hasHeightForWidth() ? renderer->heightForWidth(width)
                                                         : renderer->sizeHint().height();
        m_heights.insert(index.row(), {width, height});
        return {width, height};
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QSize size = option.rect.size();
        const qreal ratio = painter->device()->devicePixelRatioF();
        QPixmap *bitmap = m_bitmaps.object(index.row());
        // Sizes are compared in logical pixels, as in option.rect: a bitmap of 600 by 96 pixels at
        // ratio 2 counts as 300 by 48.
        if (!bitmap || bitmap->deviceIndependentSize().toSize() != size) {
            ItemRenderer *renderer = prepare(index, size.width());
            renderer->resize(size);
            // Places the children for the item and size just set, without waiting for the event
            // loop.
            if (QLayout *layout = renderer->layout())
                layout->activate();
            auto *drawn = new QPixmap((QSizeF(size) * ratio).toSize());
            drawn->setDevicePixelRatio(ratio);
            drawn->fill(Qt::transparent);
            renderer->render(drawn, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
            // The cache owns the bitmap and deletes older ones to stay within cachedRows,
            // including an outdated one of this row, so the pointer has to move to the new one.
            // Each costs 1, so the one just inserted is not refused and can be drawn below.
            m_bitmaps.insert(index.row(), drawn);
            bitmap = drawn;
        }
        painter->drawPixmap(option.rect.topLeft(), *bitmap);
    }

private:
    int rowWidth() const { return m_list->viewport()->width(); }
    ItemRenderer *prepare(const QModelIndex &index, int width) const
    {
        ItemRenderer *renderer = m_list->renderer();
        renderer->setData(index.data(Qt::UserRole));
        // A viewport without any width yet would give 0, so the renderer gets at least 1.
        renderer->setFixedWidth(qMax(1, width));
        return renderer;
    }

    RecycledList *m_list;
    mutable QCache<int, QPixmap> m_bitmaps;
    mutable QHash<int, std::pair<int, int>> m_heights;
};

RecycledList::RecycledList(RendererFactory factory, QWidget *parent)
    : QListView(parent), m_renderer(factory()), m_model(new Model(this)), m_delegate(new Delegate(this))
{
    setModel(m_model);
    setItemDelegate(m_delegate);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setUniformItemSizes(false);
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(false);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    viewport()->setAutoFillBackground(false);
    // A thin handle over the rows, as on a phone, instead of the desktop's bar with arrows.
    setStyleSheet(QStringLiteral(
        "QListView { background: transparent; }"
        "QScrollBar:vertical { background: transparent; width: 6px; margin: 4px 2px 4px 0; }"
        "QScrollBar::handle:vertical { background: rgba(23, 33, 51, 64); border-radius: 2px; min-height: 24px; }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }"));
    KineticScroll::enable(this);
    connect(this, &QAbstractItemView::clicked, this, &RecycledList::choose);
}

// Defined here because the unique_ptr needs the complete ItemRenderer to delete it, and the header
// only declares that class.
RecycledList::~RecycledList() = default;

ItemRenderer *RecycledList::renderer() const
{
    return m_renderer.get();
}

void RecycledList::setItems(const QVariantList &items)
{
    // Goes before the reset, so that a layout caused by it cannot pick up heights that belong to
    // the old rows.
    m_delegate->forget();
    m_model->setItems(items);
}

QVariantList RecycledList::items() const
{
    return m_model->items();
}

int RecycledList::count() const
{
    return int(m_model->items().size());
}

QVariant RecycledList::itemAt(int row) const
{
    return row >= 0 && row < count() ? m_model->items().at(row) : QVariant();
}

bool RecycledList::isRowEnabled(int row) const
{
    return m_model->isEnabled(row);
}

int RecycledList::selectedIndex() const
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

QVariant RecycledList::selectedItem() const
{
    return itemAt(selectedIndex());
}

QRect RecycledList::rowRect(int row) const
{
    return visualRect(m_model->index(row));
}

void RecycledList::choose(const QModelIndex &index)
{
    if (!index.isValid() || !isRowEnabled(index.row()))
        return;
    // A tap on the row that is already selected gets here too, so itemChosen is emitted for it
    // again.
    selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
    emit itemChosen(index.row(), itemAt(index.row()));
}

void RecycledList::resizeEvent(QResizeEvent *event)
{
    // A change of height alone keeps the cached rows, because their heights depend only on the
    // width.
    if (event->size().width() != event->oldSize().width()) {
        m_delegate->forget();
        scheduleDelayedItemsLayout();
    }
    QListView::resizeEvent(event);
}
