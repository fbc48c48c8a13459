#pragma once

#include "_Super_GridsageDataService.h"

// The client of the destination "gridsageDataService". Each screen makes its own; calls return at once:
//     auto *call = service->getGridsageOfTheWeek(...);
//     responder->watch(call);
class GridsageDataService : public _Super_GridsageDataService
{
    Q_OBJECT
public:
    explicit GridsageDataService(const QUrl &endpoint = defaultEndpoint(), QObject *parent = nullptr);

protected:
    void preInitializeService() override;
};
