#include "views/ViewCatalog.h"

#include "Gridsage.h"
#include "views/view_Login.h"
#include "views/view_Main.h"

namespace ViewCatalog {

void registerAll(Gridsage &app)
{
    app.registerView<view_Login>(QStringLiteral("view_Login"));
    app.registerView<view_Main>(QStringLiteral("view_Main"));
}

}
