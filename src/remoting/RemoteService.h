#pragma once

#include "Fault.h"
#include "RemoteObject.h"

#include <QObject>
#include <QUrl>

#include <vector>

class PendingCall;

// The common base of the generated service clients. A client's constructor builds its
// remote-call object, registers its aliases and installs its operation table; the public
// subclass then calls completeSetup(), which runs preInitializeService() (so the subclass's
// override is the one that runs) and lets the remote object pick up its channel.
class RemoteService : public QObject
{
    Q_OBJECT
public:
    // The game server's endpoint from the build settings.
    static QUrl defaultEndpoint();

    QString destination() const { return _serviceControl->destination(); }
    QUrl endpoint() const { return _serviceControl->endpoint(); }
    const RemoteObject *serviceControl() const { return _serviceControl; }

signals:
    // The faults of all calls of this client, besides each call's own delivery.
    void fault(const Fault &fault);

protected:
    explicit RemoteService(QObject *parent);

    // An entry whose reply converts to the record R; naming R registers its alias on first use.
    template <class R>
    static RemoteOperation resultOperation(const QString &name)
    {
        R::ensureRegistered();
        return RemoteOperation{name, &R::staticRecordType(), nullptr};
    }
    // An entry whose reply is a list of R.
    template <class R>
    static RemoteOperation elementOperation(const QString &name)
    {
        R::ensureRegistered();
        return RemoteOperation{name, nullptr, &R::staticRecordType()};
    }

    // Installs the table and the result conversion, and sets the endpoint URL.
    void installOperations(std::vector<RemoteOperation> operations, const QUrl &endpoint);
    virtual void preInitializeService() {}
    void completeSetup();
    PendingCall *invoke(const QString &operation, const QVariantList &arguments);

    RemoteObject *_serviceControl = nullptr;
};
