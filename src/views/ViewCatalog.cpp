#include "views/ViewCatalog.h"

#include "Gridsage.h"
#include "views/view_SearchByPlayer.h"

namespace ViewCatalog {

// One line per screen: app.registerView<view_Login>(QStringLiteral("view_Login"));
void registerAll(Gridsage &app)
{
    app.registerView<view_SearchByPlayer>(QStringLiteral("view_SearchByPlayer"));
}

}
