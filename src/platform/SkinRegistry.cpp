/*
 * Keeps skin creators in one table keyed by name; create() looks a name up and runs its creator.
 */
#include "platform/SkinRegistry.h"

#include <QHash>

namespace {
QHash<QString, SkinRegistry::Creator> &table()
{
    static QHash<QString, SkinRegistry::Creator> skins;
    return skins;
}
}

namespace SkinRegistry {

void add(const QString &skinName, Creator creator)
{
    // An empty creator is dropped here, since create() calls whatever it finds without a check.
    if (creator)
        table().insert(skinName, std::move(creator));
}

std::unique_ptr<Skin> create(const QString &skinName)
{
    const auto it = table().constFind(skinName);
    return it == table().constEnd() ? nullptr : (*it)();
}

bool contains(const QString &skinName)
{
    return table().contains(skinName);
}

QStringList names()
{
    QStringList all = table().keys();
    all.sort();
    return all;
}

}
