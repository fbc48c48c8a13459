/*
 * Each operation method passes its arguments, in declaration order, to invoke() under its own name
 * and returns the pending call.
 */
#pragma once

#include "remoting/RemoteService.h"

#include <QUrl>

class PendingCall;

// The generated client of the destination "playerService"; use PlayerService.
class _Super_PlayerService : public RemoteService
{
    Q_OBJECT
public:
    PendingCall *getQualifiedPlayerList(int arg0);
    PendingCall *getPlayerList(int arg0);
    PendingCall *getPlayerByID(int arg0, int arg1);
    // Its reply converts to a list of Player; the other operations give a PlayerResponse.
    PendingCall *initPlayer();
    PendingCall *getQualifiedPlayerListByLastName(int userId, const QString &lastName);
    PendingCall *getPlayerListByLastName(int arg0, const QString &lastName);

protected:
    explicit _Super_PlayerService(const QUrl &endpoint, QObject *parent);
    void preInitializeService() override;
};
