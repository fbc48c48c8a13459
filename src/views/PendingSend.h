#pragma once

#include "remoting/PendingCall.h"

#include <QPointer>

// The one call a form may have out at a time. The form counts as sending from the call until
// the call has delivered its outcome, result or fault, whatever the handlers then do; a call
// that is dropped unanswered frees the form too, so nothing can lock it for good.
class PendingSend
{
public:
    bool isOut() const { return m_call && !m_call->isFinished(); }
    PendingCall *track(PendingCall *call)
    {
        m_call = call;
        return call;
    }
    PendingCall *call() const { return isOut() ? m_call.data() : nullptr; }

private:
    QPointer<PendingCall> m_call;
};
