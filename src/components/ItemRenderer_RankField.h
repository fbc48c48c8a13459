#pragma once

#include "platform/ItemRenderer.h"

class RankField;

// Draws the ranking's rows in a RecycledList: one RankField, given each row's UserProfile.
class ItemRenderer_RankField : public ItemRenderer
{
    Q_OBJECT

public:
    explicit ItemRenderer_RankField(QWidget *parent = nullptr);
    RankField *rankField() const { return m_field; }

protected:
    void dataChanged(const QVariant &item) override;

private:
    RankField *m_field;
};
