#pragma once

#include "valueObjects/UserProfile.h"
#include "valueObjects/UserResponse.h"

#include <QObject>
#include <QString>
#include <QVector>

class SecureStore;

// The session state of the run: the signed-in user, the connectivity flag and the team table.
class ApplicationData : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isConnected READ isConnected NOTIFY isConnectedChanged)

public:
    struct TeamEntry {
        QString code;
        QString name;
    };
    // The 32 teams, keyed by the team code that the server uses, in table order.
    static const QVector<TeamEntry> &teamNames();
    // The full name of a team code; empty for a code the table does not hold.
    static QString teamName(const QString &code);

    // store: the encrypted local store that holds the remembered sign-in (may be null).
    explicit ApplicationData(SecureStore *store, QObject *parent = nullptr);

    bool isConnected() const { return m_isConnected; }
    // Written only by the application object's connectivity tracking.
    void setIsConnected(bool connected);

    // Never null: an empty profile while nobody is signed in.
    UserProfilePtr userProfile() const { return m_userProfile; }

    // Forgets the signed-in user and the remembered sign-in ("rememberMe" and the entry
    // under the remembered address); no other key of the store is touched.
    void signOut();
    // Takes the first profile of an accepted reply (statusID 1) as the signed-in user.
    // Any other reply, or an accepted one without a profile, changes nothing and gives false.
    bool updateUserProfile(const UserResponsePtr &response);

signals:
    void isConnectedChanged(bool connected);
    void userProfileChanged(const UserProfilePtr &profile);

private:
    void setUserProfile(const UserProfilePtr &profile);

    SecureStore *m_store;
    bool m_isConnected = false;
    UserProfilePtr m_userProfile;
};
