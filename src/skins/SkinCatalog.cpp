#include "skins/SkinCatalog.h"

#include <QHash>
#include <functional>

namespace {
using Creator = std::function<std::unique_ptr<Skin>()>;

// Add a skin here as `{QStringLiteral("ButtonSkin_Blue"), [] { return std::make_unique<ButtonSkin_Blue>(); }}`.
const QHash<QString, Creator> &table()
{
    static const QHash<QString, Creator> skins = {};
    return skins;
}
}

namespace SkinCatalog {

std::unique_ptr<Skin> create(const QString &skinName)
{
    const auto it = table().constFind(skinName);
    return it == table().constEnd() ? nullptr : (*it)();
}

bool contains(const QString &skinName)
{
    return table().contains(skinName);
}

}
