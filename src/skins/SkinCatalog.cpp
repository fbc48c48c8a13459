/*
 * Keeps one table from skin class names to functions that make the skins, and copies it into the
 * skin registry. Both install() and names() read that same table, so a skin added there is
 * registered and listed together. The table only holds the functions; a skin is made when one of
 * them is called, and each call makes a new object owned by the caller.
 */
#include "skins/SkinCatalog.h"

#include "platform/SkinRegistry.h"
#include "skins/ActionBarSkin_Custom.h"
#include "skins/ButtonSkin_Blue.h"
#include "skins/ButtonSkin_SmallBlue.h"
#include "skins/SkinnableContainerSkin_BusyGroup.h"
#include "skins/SkinnableContainerSkin_GradientBackground.h"
#include "skins/SkinnableContainerSkin_GridsageBackground.h"
#include "skins/SkinnableContainerSkin_MainMenu.h"
#include "skins/SkinnableContainerSkin_MenuFieldBackground.h"
#include "skins/SkinnableContainerSkin_MenuTitleBackground.h"
#include "skins/SkinnableContainerSkin_SmallerGradientBackground.h"
#include "skins/SkinnableContainerSkin_SmallestGradientBackground.h"
#include "skins/SkinnableContainerSkin_UsernameBackground.h"
#include "skins/SkinnablePopupContainerSkin_AlertMessage.h"
#include "skins/SkinnablePopupContainerSkin_TeamMenu.h"
#include "skins/ViewSkin_MainBackground.h"

#include <QHash>

namespace {
using Creator = SkinRegistry::Creator;

// One line per skin: its class name and how to make it.
const QHash<QString, Creator> &table()
{
    // Built on the first call and kept until the program ends, which is why a reference to it can
    // be returned. The makers pass no arguments, so the two buttons and the team menu get their
    // default density, Density::authoredDpi. A key is plain text, apart from the type beside it:
    // renaming a class does not rename its key. If a key were listed twice, the later entry would
    // replace the earlier one.
    static const QHash<QString, Creator> skins = {
        {QStringLiteral("ActionBarSkin_Custom"), [] { return std::make_unique<ActionBarSkin_Custom>(); }},
        {QStringLiteral("ButtonSkin_Blue"), [] { return std::make_unique<ButtonSkin_Blue>(); }},
        {QStringLiteral("ButtonSkin_SmallBlue"), [] { return std::make_unique<ButtonSkin_SmallBlue>(); }},
        {QStringLiteral("SkinnableContainerSkin_BusyGroup"), [] { return std::make_unique<SkinnableContainerSkin_BusyGroup>(); }},
        {QStringLiteral("SkinnableContainerSkin_GradientBackground"), [] { return std::make_unique<SkinnableContainerSkin_GradientBackground>(); }},
        {QStringLiteral("SkinnableContainerSkin_GridsageBackground"), [] { return std::make_unique<SkinnableContainerSkin_GridsageBackground>(); }},
        {QStringLiteral("SkinnableContainerSkin_MainMenu"), [] { return std::make_unique<SkinnableContainerSkin_MainMenu>(); }},
        {QStringLiteral("SkinnableContainerSkin_MenuFieldBackground"), [] { return std::make_unique<SkinnableContainerSkin_MenuFieldBackground>(); }},
        {QStringLiteral("SkinnableContainerSkin_MenuTitleBackground"), [] { return std::make_unique<SkinnableContainerSkin_MenuTitleBackground>(); }},
        {QStringLiteral("SkinnableContainerSkin_SmallerGradientBackground"), [] { return std::make_unique<SkinnableContainerSkin_SmallerGradientBackground>(); }},
        {QStringLiteral("SkinnableContainerSkin_SmallestGradientBackground"), [] { return std::make_unique<SkinnableContainerSkin_SmallestGradientBackground>(); }},
        {QStringLiteral("SkinnableContainerSkin_UsernameBackground"), [] { return std::make_unique<SkinnableContainerSkin_UsernameBackground>(); }},
        {QStringLiteral("SkinnablePopupContainerSkin_AlertMessage"), [] { return std::make_unique<SkinnablePopupContainerSkin_AlertMessage>(); }},
        {QStringLiteral("SkinnablePopupContainerSkin_TeamMenu"), [] { return std::make_unique<SkinnablePopupContainerSkin_TeamMenu>(); }},
        {QStringLiteral("ViewSkin_MainBackground"), [] { return std::make_unique<ViewSkin_MainBackground>(); }},
    };
    return skins;
}
}

namespace SkinCatalog {

void install()
{
    const auto &skins = table();
    // An iterator is used because a range-based loop over a QHash yields the values without their
    // keys. The order of a QHash is arbitrary, so no skin may rely on being registered before
    // another.
    for (auto it = skins.constBegin(); it != skins.constEnd(); ++it)
        SkinRegistry::add(it.key(), it.value());
}

QStringList names()
{
    // The keys come out in arbitrary order; sorting gives the same list on each run, from
    // "ActionBarSkin_Custom" to "ViewSkin_MainBackground".
    QStringList all = table().keys();
    all.sort();
    return all;
}

}
