#include "_Super_PlayerService.h"

#include "services/RecordAliases.h"
#include "valueObjects/Player.h"
#include "valueObjects/PlayerResponse.h"

_Super_PlayerService::_Super_PlayerService(const QUrl &endpoint, QObject *parent) : RemoteService(parent)
{
    // 1. The remote-call object.
    _serviceControl = new RemoteObject(this);
    // 2. Aliases of the records that this client sends or receives.
    Player::_initRemoteClassAlias();
    // 3. and 4. The operation table in declaration order, the result conversion, the endpoint.
    installOperations({
        resultOperation<PlayerResponse>(QStringLiteral("getQualifiedPlayerList")),
        resultOperation<PlayerResponse>(QStringLiteral("getPlayerList")),
        resultOperation<PlayerResponse>(QStringLiteral("getPlayerByID")),
        elementOperation<Player>(QStringLiteral("initPlayer")),
        resultOperation<PlayerResponse>(QStringLiteral("getQualifiedPlayerListByLastName")),
        resultOperation<PlayerResponse>(QStringLiteral("getPlayerListByLastName")),
    }, endpoint);
    // Every record a reply may carry is known before the first reply: one that nothing here
    // names (a season's statistics) would otherwise decode as an anonymous object.
    RecordAliases::ensureAll();
    // 5. and 6. follow in completeSetup(), called by the public subclass.
}

void _Super_PlayerService::preInitializeService()
{
    _serviceControl->setDestination(QStringLiteral("playerService"));
}

PendingCall *_Super_PlayerService::getQualifiedPlayerList(int arg0)
{
    return invoke(QStringLiteral("getQualifiedPlayerList"), {arg0});
}

PendingCall *_Super_PlayerService::getPlayerList(int arg0)
{
    return invoke(QStringLiteral("getPlayerList"), {arg0});
}

PendingCall *_Super_PlayerService::getPlayerByID(int arg0, int arg1)
{
    return invoke(QStringLiteral("getPlayerByID"), {arg0, arg1});
}

PendingCall *_Super_PlayerService::initPlayer()
{
    return invoke(QStringLiteral("initPlayer"), {});
}

PendingCall *_Super_PlayerService::getQualifiedPlayerListByLastName(int userId, const QString &lastName)
{
    return invoke(QStringLiteral("getQualifiedPlayerListByLastName"), {userId, lastName});
}

PendingCall *_Super_PlayerService::getPlayerListByLastName(int arg0, const QString &lastName)
{
    return invoke(QStringLiteral("getPlayerListByLastName"), {arg0, lastName});
}
