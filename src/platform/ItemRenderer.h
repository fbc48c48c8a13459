#pragma once

#include <QVariant>
#include <QWidget>

// The widget that draws one row of a RecycledList. The list keeps one and gives it each row's
// item in turn, so setData must set every part (texts, visibility, enabled state) afresh.
// A renderer that disables itself in setData makes its row unchoosable.
class ItemRenderer : public QWidget
{
    Q_OBJECT

public:
    explicit ItemRenderer(QWidget *parent = nullptr) : QWidget(parent) {}

    QVariant data() const { return m_data; }
    void setData(const QVariant &item)
    {
        m_data = item;
        dataChanged(item);
    }

protected:
    virtual void dataChanged(const QVariant &item) = 0;

private:
    QVariant m_data;
};
