/*
 * Declares the calls of the user service, from sign-in and account creation to profiles, rankings
 * and password changes. Each method hands back a PendingCall pointer instead of the reply itself,
 * so a caller has to take the outcome from that object.
 */
#pragma once

#include "remoting/RemoteService.h"

#include <QUrl>

// A forward declaration is enough while only pointers appear here; code that uses a returned call
// must include its full type.
class PendingCall;

// The generated client of the destination "userService"; use UserService.
class _Super_UserService : public RemoteService
{
    Q_OBJECT
public:
    PendingCall *forgotUserPassword(int arg0, const QString &arg1, const QString &email);
    PendingCall *createUser(const QString &userName, const QString &email, const QString &password, const QString &zipCode, const QString &favoriteTeam);
    PendingCall *getUserProfileByID(int userId);
    PendingCall *getAllUserRanking(int userId);
    PendingCall *getUserProfileByEmail(const QString &email);
    PendingCall *userSignIn(const QString &email, const QString &password);
    PendingCall *initUserProfile();
    PendingCall *changePassword(int userId, const QString &newPassword);

protected:
    // Protected, so the client can only be built as part of a derived class, which supplies the
    // endpoint.
    explicit _Super_UserService(const QUrl &endpoint, QObject *parent);
    void preInitializeService() override;
};
