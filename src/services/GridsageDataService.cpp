/*
 * Completes setup once the base constructor has installed the operation table and endpoint.
 */
#include "GridsageDataService.h"

GridsageDataService::GridsageDataService(const QUrl &endpoint, QObject *parent) : _Super_GridsageDataService(endpoint, parent)
{
    completeSetup();
}

void GridsageDataService::preInitializeService()
{
    _Super_GridsageDataService::preInitializeService();
}
