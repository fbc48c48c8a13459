#pragma once

#include "AttemptLimits.h"
#include "CappedTcpServer.h"

#include <QString>
#include <QUrl>

#include <memory>

class GameServer;
class GameData;
class UserProfile;
struct UserAccount;

// The local game server, in-process on 127.0.0.1 and a free port, for the suites. Create it
// after the application object; it stops when it goes. Hand endpoint() to service constructors.
class LocalGameServer
{
public:
    enum class Replies {
        Small,  // DSK acknowledgements, lists as ArrayCollection (the gateway's default)
        Full,   // AcknowledgeMessage and plain arrays
    };

    struct Settings
    {
        Replies form = Replies::Small;
        QString dataFile;                   // empty: a database in memory, gone with the fixture
        // Few PBKDF2 rounds keep the suites quick; the program uses the full count.
        int passwordIterations = 500;
        AttemptLimits::Settings limits;     // on sign-in and registration attempts
        ConnectionLimits connections;       // caps and time-outs of connections
    };

    explicit LocalGameServer(Replies form = Replies::Small);
    explicit LocalGameServer(const Settings &settings);
    ~LocalGameServer();
    LocalGameServer(const LocalGameServer &) = delete;
    LocalGameServer &operator=(const LocalGameServer &) = delete;

    bool isListening() const;
    quint16 port() const;
    QUrl baseUrl() const;            // http://127.0.0.1:PORT
    QUrl endpoint() const;           // the AMF endpoint URL
    QUrl photoBaseUrl() const;       // ends in /images/player/
    QUrl helpUrl() const;
    QUrl newsUrl() const;

    // The demo account (tokens, questions asked and answered) and one with no tokens.
    QString demoEmail() const;
    QString demoPassword() const;
    int demoUserId() const;
    QString noTokensEmail() const;
    QString noTokensPassword() const;
    int noTokensUserId() const;

    // Signs in through a UserService on endpoint(), as the sign-in screen does, so the run's
    // channel is signed in (the password change needs that). The profile, or nullptr.
    std::shared_ptr<UserProfile> signIn(const QString &email, const QString &password);
    std::shared_ptr<UserProfile> signInDemo() { return signIn(demoEmail(), demoPassword()); }

    // The live data, for a test that needs other state; changes show in the next reply.
    GameData &data();
    UserAccount *user(const QString &email);
    void setTokens(const QString &email, int tokens);
    void setQuestionsAskedThisWeek(const QString &email, int count);

    GameServer &server() { return *m_server; }

private:
    int idOf(const QString &email) const;

    std::unique_ptr<GameServer> m_server;
};
