/*
 * Hands a client's operation table, endpoint and calls to its remote-call object. The derived
 * constructor must have created _serviceControl before installOperations() runs, and
 * completeSetup() comes after that.
 */
#include "RemoteService.h"

#include "BuildSettings.h"
#include "PendingCall.h"
#include "RecordConversion.h"

RemoteService::RemoteService(QObject *parent) : QObject(parent) {}

QUrl RemoteService::defaultEndpoint()
{
    QUrl url;
    url.setScheme(QString::fromLatin1(BuildSettings::serverScheme));
    url.setHost(QString::fromLatin1(BuildSettings::serverHost));
    url.setPort(BuildSettings::serverPort);
    url.setPath(QString::fromLatin1(BuildSettings::endpointPath));
    return url;
}

void RemoteService::installOperations(std::vector<RemoteOperation> operations, const QUrl &endpoint)
{
    _serviceControl->setOperations(std::move(operations));
    _serviceControl->setResultConversion(&RecordConversion::convertResult);
    _serviceControl->setEndpoint(endpoint);
}

void RemoteService::completeSetup()
{
    // The override sets the destination here, so it is in place before initialize() picks up the
    // channel of the endpoint installed earlier.
    preInitializeService();
    _serviceControl->initialize();
    connect(_serviceControl, &RemoteObject::fault, this, &RemoteService::fault);
}

PendingCall *RemoteService::invoke(const QString &operation, const QVariantList &arguments)
{
    return _serviceControl->call(operation, arguments);
}
