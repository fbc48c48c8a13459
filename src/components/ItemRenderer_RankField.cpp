/*
 * Fills the whole row with one RankField and, for each new item, passes on its record cast to a
 * UserProfile, null included.
 */
#include "components/ItemRenderer_RankField.h"

#include "components/RankField.h"

#include <QVBoxLayout>

ItemRenderer_RankField::ItemRenderer_RankField(QWidget *parent) : ItemRenderer(parent), m_field(new RankField(this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_field);
}

void ItemRenderer_RankField::dataChanged(const QVariant &item)
{
    m_field->setUser(recordCast<UserProfile>(item.value<RecordPtr>()));
}
