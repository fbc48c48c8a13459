#include "RemoteService.h"

#include "PendingCall.h"

RemoteService::RemoteService(QObject *parent) : QObject(parent) {}

void RemoteService::completeSetup()
{
    preInitializeService();
    _serviceControl->initialize();
    connect(_serviceControl, &RemoteObject::fault, this, &RemoteService::fault);
}

PendingCall *RemoteService::invoke(const QString &operation, const QVariantList &arguments)
{
    return _serviceControl->call(operation, arguments);
}
