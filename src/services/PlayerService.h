#pragma once

#include "_Super_PlayerService.h"

// The client of the destination "playerService". Each screen makes its own; calls return at once:
//     auto *call = service->getQualifiedPlayerList(...);
//     responder->watch(call);
class PlayerService : public _Super_PlayerService
{
    Q_OBJECT
public:
    explicit PlayerService(const QUrl &endpoint = defaultEndpoint(), QObject *parent = nullptr);

protected:
    void preInitializeService() override;
};
