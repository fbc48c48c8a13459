#pragma once

#include "Fault.h"
#include "valueObjects/record/RecordBase.h"

#include <QObject>
#include <QPointer>
#include <QVariant>

#include <memory>

class PendingCall;

// Turns the pending calls handed to it into one result() or one fault() each:
//     auto *call = userService->userSignIn(email, password);
//     signOnResponder->watch(call);
// result() carries the converted reply: a RecordPtr for an operation with a result type, a
// RecordListPtr for one with an element result type. A responder that is gone receives
// nothing; a watched call is deleted once it has been delivered.
class Responder : public QObject
{
    Q_OBJECT
public:
    explicit Responder(QObject *parent = nullptr);

    void watch(PendingCall *call);

    // The typed record of a result, or nullptr when it is of another type:
    //     const auto reply = Responder::recordOf<UserResponse>(value);
    template <class T>
    static std::shared_ptr<T> recordOf(const QVariant &value)
    {
        return recordCast<T>(value.value<RecordPtr>());
    }
    static RecordListPtr listOf(const QVariant &value) { return value.value<RecordListPtr>(); }

signals:
    void result(const QVariant &value);
    void fault(const Fault &fault);

private:
    void deliver(PendingCall *call);
};
