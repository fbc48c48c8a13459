#include "_Super_GridsageDataService.h"

#include "services/RecordAliases.h"
#include "valueObjects/GridsageAuditResponse.h"

_Super_GridsageDataService::_Super_GridsageDataService(const QUrl &endpoint, QObject *parent) : RemoteService(parent)
{
    // 1. The remote-call object.
    _serviceControl = new RemoteObject(this);
    // 2. Aliases of the records that this client sends or receives.
    // This client registers no alias of its own.
    // 3. and 4. The operation table in declaration order, the result conversion, the endpoint.
    installOperations({
        resultOperation<GridsageAuditResponse>(QStringLiteral("getGridsageOfTheWeek")),
    }, endpoint);
    // Every record a reply may carry is known before the first reply: one that nothing here
    // names (a season's statistics) would otherwise decode as an anonymous object.
    RecordAliases::ensureAll();
    // 5. and 6. follow in completeSetup(), called by the public subclass.
}

void _Super_GridsageDataService::preInitializeService()
{
    _serviceControl->setDestination(QStringLiteral("gridsageDataService"));
}

PendingCall *_Super_GridsageDataService::getGridsageOfTheWeek()
{
    return invoke(QStringLiteral("getGridsageOfTheWeek"), {});
}
