#pragma once

#include "GameData.h"

#include <QHash>
#include <QVariant>

// The operations of "userService". Each answers a reply record (or a list for initUserProfile).
class UserOperations
{
public:
    // sessions: which user signed in on which remoting client id.
    UserOperations(GameData &data, QHash<QString, int> &sessions) : m_data(data), m_sessions(sessions) {}

    QVariant forgotUserPassword(int unused, const QString &unusedText, const QString &email);
    QVariant createUser(const QString &name, const QString &email, const QString &password,
                        const QString &zipCode, const QString &favoriteTeam);
    QVariant getUserProfileByID(int id);
    QVariant getAllUserRanking(int id);
    // Only for the address of the user signed in on the channel (signedInUser), so nobody can
    // probe for accounts.
    QVariant getUserProfileByEmail(const QString &email, int signedInUser);
    QVariant userSignIn(const QString &email, const QString &password, const QString &sessionId);
    QVariant initUserProfile();
    QVariant changePassword(int id, const QString &password, const QString &sessionId);

    // The users with the most points this week, for "gridsageDataService".
    QVariant getGridsageOfTheWeek();

    static constexpr int kMinPasswordLength = 6;

private:
    GameData &m_data;
    QHash<QString, int> &m_sessions;
};
