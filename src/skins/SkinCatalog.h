#pragma once

#include "platform/Skin.h"

#include <QStringList>
#include <memory>

// The application's stylesheet: skin class name -> drawing. Hosts name their default skin;
// a name that is not listed here gives nullptr and the host keeps its fallback look.
namespace SkinCatalog {
std::unique_ptr<Skin> create(const QString &skinName);
bool contains(const QString &skinName);
// Every listed name, sorted.
QStringList names();
}
