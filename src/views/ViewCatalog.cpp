#include "views/ViewCatalog.h"

#include "Gridsage.h"
#include "views/view_UserProfile.h"
#include "views/view_UserRank.h"

namespace ViewCatalog {

// One line per screen: app.registerView<view_Login>(QStringLiteral("view_Login"));
void registerAll(Gridsage &app)
{
    app.registerView<view_UserRank>(QStringLiteral("view_UserRank"));
    app.registerView<view_UserProfile>(QStringLiteral("view_UserProfile"));
}

}
