#pragma once

#include "Fault.h"
#include "RemoteObject.h"

#include <QObject>
#include <QUrl>

class PendingCall;

// The common base of the generated service clients. A client's constructor builds its
// remote-call object, registers its aliases and installs its operation table; the public
// subclass then calls completeSetup(), which runs preInitializeService() and lets the remote
// object pick up its channel.
class RemoteService : public QObject
{
    Q_OBJECT
public:
    QString destination() const { return _serviceControl->destination(); }
    QUrl endpoint() const { return _serviceControl->endpoint(); }
    const RemoteObject *serviceControl() const { return _serviceControl; }

signals:
    // The faults of all calls of this client, besides each call's own delivery.
    void fault(const Fault &fault);

protected:
    explicit RemoteService(QObject *parent);

    virtual void preInitializeService() {}
    void completeSetup();
    PendingCall *invoke(const QString &operation, const QVariantList &arguments);

    RemoteObject *_serviceControl = nullptr;
};
