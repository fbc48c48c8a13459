/*
 * Sorts a submission reply by status and reports whether it was accepted.
 */
#include "views/SubmissionReply.h"

#include "ApplicationData.h"
#include "remoting/Responder.h"
#include "valueObjects/QuestionResponse.h"
#include "views/BaseView.h"
#include "views/ShownGate.h"

namespace SubmissionReply {

bool accept(BaseView &screen, ShownGate &gate, const QVariant &value)
{
    const QuestionResponsePtr reply = Responder::recordOf<QuestionResponse>(value);
    if (!reply)
        return false;
    if (reply->statusID() == 1) {
        screen.hideBusy();
        return true;
    }
    if (reply->statusID() == 0) {
        const QString message = reply->statusMessage();
        // message is copied because reply may be gone when the gate runs this; screen is held by
        // reference and must outlive the kept step.
        gate.run([&screen, message] {
            screen.showAlert(&screen, screen.resourceString(QStringLiteral("text_SendError")), message);
        });
    }
    return false;
}

}
