/*
 * Derives the skin state's name from the enabled flag and the selected flag. setSelected stores
 * its flag before it invalidates the state, so a state worked out from then on sees the new value.
 */
#include "components/SkinnableContainer_Selectable.h"

SkinnableContainer_Selectable::SkinnableContainer_Selectable(const QString &skinName, const FlatSkin::Style &fallback,
                                                             QWidget *parent)
    : SkinnableContainer(skinName, fallback, parent)
{
}

void SkinnableContainer_Selectable::setSelected(bool selected)
{
    m_selected = selected;
    invalidateSkinState();
}

QString SkinnableContainer_Selectable::getCurrentSkinState() const
{
    if (!isEnabled())
        return QStringLiteral("disabled");
    if (m_selected)
        return QStringLiteral("selected");
    return QStringLiteral("normal");
}
