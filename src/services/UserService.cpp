/*
 * Completes the user client, whose destination the base preInitializeService() sets.
 */
#include "UserService.h"

UserService::UserService(const QUrl &endpoint, QObject *parent) : _Super_UserService(endpoint, parent)
{
    completeSetup();
}

void UserService::preInitializeService()
{
    _Super_UserService::preInitializeService();
}
