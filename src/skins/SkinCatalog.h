#pragma once

#include <QStringList>

// The application's stylesheet: which skin each skin class name makes. The platform's hosts
// find their skins in the skin registry, which install() fills from this list.
namespace SkinCatalog {
// Adds every skin of the list to the skin registry; run once at start-up (and in the set-up
// of suites that build skinned widgets without the application object).
void install();
// Every listed name, sorted.
QStringList names();
}
