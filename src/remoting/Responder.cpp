/*
 * Passes a finished call's outcome on as one signal, then disposes of the call. Both paths of
 * watch() end in deliver().
 */
#include "Responder.h"

#include "PendingCall.h"

Responder::Responder(QObject *parent) : QObject(parent) {}

void Responder::watch(PendingCall *call)
{
    if (!call)
        return;
    if (call->isFinished()) {
        // Still never inside the caller's own statement.
        QMetaObject::invokeMethod(this, [this, guard = QPointer<PendingCall>(call)]() {
            if (guard)
                deliver(guard);
        }, Qt::QueuedConnection);
        return;
    }
    connect(call, &PendingCall::finished, this, [this, call]() { deliver(call); });
}

void Responder::deliver(PendingCall *call)
{
    // Disconnecting prevents a second delivery; deletion is deferred because the call may still be
    // emitting finished().
    call->disconnect(this);
    call->deleteLater();
    if (call->hasFault())
        emit fault(call->fault());
    else
        emit result(call->result());
}
