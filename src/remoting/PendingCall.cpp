/*
 * Stores the first outcome at once but announces it later from the event loop, so between the two
 * a call already has its result or fault while isFinished() is still false.
 */
#include "PendingCall.h"

#include <QMetaObject>

PendingCall::PendingCall(const QString &operation, QObject *parent)
    : QObject(parent), m_operation(operation)
{
}

bool PendingCall::settle()
{
    if (m_settled)
        return false;
    m_settled = true;
    // Queued on this object, so nothing arrives once it is gone.
    QMetaObject::invokeMethod(this, [this]() {
        m_finished = true;
        emit finished();
    }, Qt::QueuedConnection);
    return true;
}

void PendingCall::setResult(const QVariant &result)
{
    if (m_settled)
        return;
    m_result = result;
    settle();
}

void PendingCall::setFault(const Fault &fault)
{
    if (m_settled)
        return;
    // Stored before settle() queues finished(), so its receivers can read the fault.
    m_fault = fault;
    m_hasFault = true;
    settle();
}
