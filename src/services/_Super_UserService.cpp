#include "_Super_UserService.h"

#include "services/RecordAliases.h"
#include "valueObjects/UserProfile.h"
#include "valueObjects/UserResponse.h"

_Super_UserService::_Super_UserService(const QUrl &endpoint, QObject *parent) : RemoteService(parent)
{
    // 1. The remote-call object.
    _serviceControl = new RemoteObject(this);
    // 2. Aliases of the records that this client sends or receives.
    UserProfile::_initRemoteClassAlias();
    // 3. and 4. The operation table in declaration order, the result conversion, the endpoint.
    installOperations({
        resultOperation<UserResponse>(QStringLiteral("forgotUserPassword")),
        resultOperation<UserResponse>(QStringLiteral("createUser")),
        resultOperation<UserResponse>(QStringLiteral("getUserProfileByID")),
        resultOperation<UserResponse>(QStringLiteral("getAllUserRanking")),
        resultOperation<UserResponse>(QStringLiteral("getUserProfileByEmail")),
        resultOperation<UserResponse>(QStringLiteral("userSignIn")),
        elementOperation<UserProfile>(QStringLiteral("initUserProfile")),
        resultOperation<UserResponse>(QStringLiteral("changePassword")),
    }, endpoint);
    // Every record a reply may carry is known before the first reply: one that nothing here
    // names (a season's statistics) would otherwise decode as an anonymous object.
    RecordAliases::ensureAll();
    // 5. and 6. follow in completeSetup(), called by the public subclass.
}

void _Super_UserService::preInitializeService()
{
    _serviceControl->setDestination(QStringLiteral("userService"));
}

PendingCall *_Super_UserService::forgotUserPassword(int arg0, const QString &arg1, const QString &email)
{
    return invoke(QStringLiteral("forgotUserPassword"), {arg0, arg1, email});
}

PendingCall *_Super_UserService::createUser(const QString &userName, const QString &email, const QString &password, const QString &zipCode, const QString &favoriteTeam)
{
    return invoke(QStringLiteral("createUser"), {userName, email, password, zipCode, favoriteTeam});
}

PendingCall *_Super_UserService::getUserProfileByID(int userId)
{
    return invoke(QStringLiteral("getUserProfileByID"), {userId});
}

PendingCall *_Super_UserService::getAllUserRanking(int userId)
{
    return invoke(QStringLiteral("getAllUserRanking"), {userId});
}

PendingCall *_Super_UserService::getUserProfileByEmail(const QString &email)
{
    return invoke(QStringLiteral("getUserProfileByEmail"), {email});
}

PendingCall *_Super_UserService::userSignIn(const QString &email, const QString &password)
{
    return invoke(QStringLiteral("userSignIn"), {email, password});
}

PendingCall *_Super_UserService::initUserProfile()
{
    return invoke(QStringLiteral("initUserProfile"), {});
}

PendingCall *_Super_UserService::changePassword(int userId, const QString &newPassword)
{
    return invoke(QStringLiteral("changePassword"), {userId, newPassword});
}
