#pragma once

#include "platform/SkinnableContainer.h"

// A skinnable container with a selected state: "disabled" wins over "selected", then "normal".
class SkinnableContainer_Selectable : public SkinnableContainer
{
    Q_OBJECT
    Q_PROPERTY(bool selected READ selected WRITE setSelected)

public:
    SkinnableContainer_Selectable(const QString &skinName, const FlatSkin::Style &fallback, QWidget *parent = nullptr);

    bool selected() const { return m_selected; }
    // Every assignment works the skin state out again, changed or not.
    void setSelected(bool selected);

protected:
    QString getCurrentSkinState() const override;

private:
    bool m_selected = false;
};
