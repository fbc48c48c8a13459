#include "views/ViewCatalog.h"

#include "Gridsage.h"

namespace ViewCatalog {

// One line per screen: app.registerView<view_Login>(QStringLiteral("view_Login"));
void registerAll(Gridsage &app)
{
    Q_UNUSED(app);
}

}
