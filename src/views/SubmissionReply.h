#pragma once

#include <QVariant>

class BaseView;
class ShownGate;

// The shared part of the ask and answer screens' handling of their submission reply.
namespace SubmissionReply {
// Status 1: hides the busy panel and returns true (the session has taken usrResponse, see
// ApplicationData::followSubmission). Status 0:
// the send-error alert with the server's message (once the screen is shown). Any other status
// or reply: nothing at all, so the busy panel stays up.
bool accept(BaseView &screen, ShownGate &gate, const QVariant &value);
}
