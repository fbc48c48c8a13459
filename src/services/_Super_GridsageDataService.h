#pragma once

#include "remoting/RemoteService.h"

#include <QUrl>

class PendingCall;

// The generated client of the destination "gridsageDataService"; use GridsageDataService.
class _Super_GridsageDataService : public RemoteService
{
    Q_OBJECT
public:
    PendingCall *getGridsageOfTheWeek();

protected:
    explicit _Super_GridsageDataService(const QUrl &endpoint, QObject *parent);
    void preInitializeService() override;
};
