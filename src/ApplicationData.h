#pragma once

#include "valueObjects/UserProfile.h"
#include "valueObjects/UserResponse.h"

#include <QObject>
#include <QString>
#include <QVector>

class PendingCall;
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

    // Forgets the signed-in user at once, then the remembered sign-in ("rememberMe" and the
    // entry under the remembered address) in the store; no other key of the store is touched.
    void signOut();
    // Takes the first profile of an accepted reply (statusID 1) as the signed-in user.
    // Any other reply, or an accepted one without a profile, changes nothing and gives false.
    bool updateUserProfile(const UserResponsePtr &response);

    // Changes at every sign-out and whenever another user is signed in: what a call made
    // under an older mark brings back belongs to a session that is over.
    quint64 sessionMark() const { return m_sessionMark; }
    // Follows a question or answer-set submission made now: when it is accepted, the reply's
    // usrResponse becomes the profile, unless the session has changed since. Call it before
    // the screen watches the call, so the profile is new when the screen's handler runs.
    void followSubmission(PendingCall *call);
    // Takes over a service client of a screen that goes while the client still has calls
    // out, so their outcomes still reach the session; the client goes once they are in.
    void keepUntilSettled(QObject *client);

signals:
    void isConnectedChanged(bool connected);
    void userProfileChanged(const UserProfilePtr &profile);

private:
    void setUserProfile(const UserProfilePtr &profile);

    SecureStore *m_store;
    quint64 m_sessionMark = 0;
    bool m_isConnected = false;
    UserProfilePtr m_userProfile;
};
