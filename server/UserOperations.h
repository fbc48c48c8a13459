#pragma once

#include "AttemptLimits.h"
#include "GameData.h"

#include <QHash>
#include <QVariant>

// The operations of "userService". Each answers a reply record (or a list for initUserProfile).
class UserOperations
{
public:
    // sessions: which user signed in on which remoting client id.
    UserOperations(GameData &data, QHash<QString, int> &sessions, AttemptLimits &limits)
        : m_data(data), m_sessions(sessions), m_limits(limits)
    {
    }

    // An operation that hashes a password answers at once (a refusal) or with the hashing to do.
    struct Step
    {
        Step(QVariant refusal) : reply(std::move(refusal)) {}
        Step(PasswordWork hashing) : work(std::move(hashing)) {}
        QVariant reply;
        std::optional<PasswordWork> work;
    };

    QVariant forgotUserPassword(int unused, const QString &unusedText, const QString &email);
    // address: where the call came from, for the limits on attempts.
    Step createUser(const QString &name, const QString &email, const QString &password,
                    const QString &zipCode, const QString &favoriteTeam, const QString &address);
    QVariant getUserProfileByID(int id);
    QVariant getAllUserRanking(int id);
    // Only for the address of the user signed in on the channel (signedInUser), so nobody can
    // probe for accounts.
    QVariant getUserProfileByEmail(const QString &email, int signedInUser);
    Step userSignIn(const QString &email, const QString &password, const QString &sessionId, const QString &address);
    QVariant initUserProfile();
    Step changePassword(int id, const QString &password, const QString &sessionId);

    // The users with the most points this week, for "gridsageDataService".
    QVariant getGridsageOfTheWeek();

    static constexpr int kMinPasswordLength = 6;

private:
    GameData &m_data;
    QHash<QString, int> &m_sessions;
    AttemptLimits &m_limits;
};
