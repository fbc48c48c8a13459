#pragma once

#include "platform/Skin.h"

#include <QStringList>
#include <functional>
#include <memory>

// Skin class name -> how to make that skin. Skinnable hosts ask it for their skin by name;
// the application's skins are added from above at start-up, so the platform knows none of
// them. A name nobody added gives nullptr and the host keeps its fallback look.
// Filled before the first host is made and only read after that, on the GUI thread.
namespace SkinRegistry {
using Creator = std::function<std::unique_ptr<Skin>()>;
// Adds the skin of a name, or replaces the one added before.
void add(const QString &skinName, Creator creator);
std::unique_ptr<Skin> create(const QString &skinName);
bool contains(const QString &skinName);
// Every added name, sorted.
QStringList names();
}
