#pragma once

#include "Fault.h"

#include <QObject>
#include <QVariant>

// The handle of one remote call, like a QNetworkReply: it emits finished() exactly once, on
// the event loop and never inside the call that created it. Its parent is the client that
// made it; a Responder that watches it deletes it after delivering.
class PendingCall : public QObject
{
    Q_OBJECT
public:
    explicit PendingCall(const QString &operation, QObject *parent = nullptr);

    QString operation() const { return m_operation; }
    bool isFinished() const { return m_finished; }
    bool hasFault() const { return m_hasFault; }
    QVariant result() const { return m_result; }
    Fault fault() const { return m_fault; }

    // Settle the call; the first outcome wins, finished() follows on the event loop.
    void setResult(const QVariant &result);
    void setFault(const Fault &fault);

signals:
    void finished();

private:
    bool settle();

    QString m_operation;
    QVariant m_result;
    Fault m_fault;
    bool m_settled = false;
    bool m_finished = false;
    bool m_hasFault = false;
};
