#include "platform/Skin.h"

QMarginsF Skin::contentInsets(const QWidget &) const
{
    return {};
}
