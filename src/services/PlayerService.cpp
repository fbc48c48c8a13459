/*
 * Completes the player client; the base preInitializeService() call sets its destination.
 */
#include "PlayerService.h"

PlayerService::PlayerService(const QUrl &endpoint, QObject *parent) : _Super_PlayerService(endpoint, parent)
{
    completeSetup();
}

void PlayerService::preInitializeService()
{
    _Super_PlayerService::preInitializeService();
}
