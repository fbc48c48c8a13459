#pragma once

#include <QMetaType>
#include <QVariantList>

#include <memory>

// The shared list object that a list field holds; two fields holding the same RecordList hold
// the same list.
class RecordList
{
public:
    RecordList() = default;
    explicit RecordList(QVariantList items) : m_items(std::move(items)) {}

    const QVariantList &items() const { return m_items; }
    qsizetype size() const { return m_items.size(); }
    QVariant at(qsizetype index) const { return m_items.at(index); }
    void append(const QVariant &item) { m_items.append(item); }

private:
    QVariantList m_items;
};

using RecordListPtr = std::shared_ptr<RecordList>;
Q_DECLARE_METATYPE(RecordListPtr)
