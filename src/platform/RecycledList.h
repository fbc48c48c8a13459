#pragma once

#include <QListView>
#include <QVariantList>

#include <functional>
#include <memory>

class ItemRenderer;

// A list of items whose rows are drawn by one reused ItemRenderer: it is given a row's item,
// measured and painted into a cached bitmap, then given the next one. Rows whose renderer
// disabled itself cannot be chosen. A tap on an enabled row selects it and emits itemChosen.
class RecycledList : public QListView
{
    Q_OBJECT

public:
    using RendererFactory = std::function<std::unique_ptr<ItemRenderer>()>;

    explicit RecycledList(RendererFactory factory, QWidget *parent = nullptr);
    ~RecycledList() override;

    // Replaces the rows; the selection goes.
    void setItems(const QVariantList &items);
    QVariantList items() const;
    int count() const;
    QVariant itemAt(int row) const;
    bool isRowEnabled(int row) const;
    // The row under the selection, -1 when none; its item (nothing when none).
    int selectedIndex() const;
    QVariant selectedItem() const;
    QRect rowRect(int row) const;

    // The renderer, for hosts that style it; the list owns it.
    ItemRenderer *renderer() const;

signals:
    void itemChosen(int row, const QVariant &item);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    class Model;
    class Delegate;
    void choose(const QModelIndex &index);

    std::unique_ptr<ItemRenderer> m_renderer;
    Model *m_model;
    Delegate *m_delegate;
};
