/*
 * Gives skins neutral defaults: no insets, and hooks that do nothing.
 */
#include "platform/Skin.h"

QMarginsF Skin::contentInsets(const QWidget &) const
{
    return {};
}

void Skin::attach(QWidget &) {}

void Skin::stateChanged(QWidget &, const QString &) {}

void Skin::layout(QWidget &) {}
