#pragma once

#include "_Super_UserService.h"

// The client of the destination "userService". Each screen makes its own; calls return at once:
//     auto *call = service->forgotUserPassword(...);
//     responder->watch(call);
class UserService : public _Super_UserService
{
    Q_OBJECT
public:
    explicit UserService(const QUrl &endpoint = defaultEndpoint(), QObject *parent = nullptr);

protected:
    void preInitializeService() override;
};
