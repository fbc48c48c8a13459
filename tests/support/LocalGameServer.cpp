/*
 * Runs a GameServer inside the test process and wraps it for the suites. The constructor copies
 * the settings into the server's options, creates it and starts it on a port the system picks; the
 * remaining methods build URLs from it or reach into its live data. Start-up failures give only a
 * warning, so a suite should check isListening before relying on the URLs. signIn alone goes over
 * the network, through the same endpoint a client would use.
 */
#include "LocalGameServer.h"

#include "GameServer.h"

#include "remoting/Responder.h"
#include "services/UserService.h"
#include "valueObjects/UserProfile.h"
#include "valueObjects/UserResponse.h"

#include <QSignalSpy>
#include <QTest>

// The lambda builds the settings inside the initializer, so both constructors share the start-up
// code of the other one.
LocalGameServer::LocalGameServer(Replies form) : LocalGameServer([form] {
        Settings settings;
        settings.form = form;
        return settings;
    }())
{
}

LocalGameServer::LocalGameServer(const Settings &settings)
{
    GameServer::Options options;
    options.fullMessages = settings.form == Replies::Full;
    options.dataFile = settings.dataFile;
    options.passwordIterations = settings.passwordIterations;
    options.limits = settings.limits;
    options.connections = settings.connections;
    m_server = std::make_unique<GameServer>(options);
    // A server that reports an error is never started, but the object is kept, so the accessors
    // still have a server to ask.
    if (!m_server->errorText().isEmpty())
        qWarning("LocalGameServer: %s", qPrintable(m_server->errorText()));
    else if (m_server->start(0) == 0)
        qWarning("LocalGameServer: cannot listen on 127.0.0.1");
}

LocalGameServer::~LocalGameServer() = default;

bool LocalGameServer::isListening() const
{
    return m_server->port() != 0;
}

quint16 LocalGameServer::port() const
{
    return m_server->port();
}

QUrl LocalGameServer::baseUrl() const
{
    return QUrl(m_server->baseUrl());
}

QUrl LocalGameServer::endpoint() const
{
    return QUrl(m_server->endpointUrl());
}

QUrl LocalGameServer::photoBaseUrl() const
{
    return QUrl(m_server->baseUrl() + QStringLiteral("/images/player/"));
}

QUrl LocalGameServer::helpUrl() const
{
    return QUrl(m_server->baseUrl() + QStringLiteral("/help.html"));
}

QUrl LocalGameServer::newsUrl() const
{
    return QUrl(m_server->baseUrl() + QStringLiteral("/news.html"));
}

QString LocalGameServer::demoEmail() const
{
    return m_server->demoEmail();
}

QString LocalGameServer::demoPassword() const
{
    return m_server->demoPassword();
}

int LocalGameServer::demoUserId() const
{
    return idOf(demoEmail());
}

QString LocalGameServer::noTokensEmail() const
{
    return m_server->noTokensEmail();
}

QString LocalGameServer::noTokensPassword() const
{
    return m_server->noTokensPassword();
}

int LocalGameServer::noTokensUserId() const
{
    return idOf(noTokensEmail());
}

// Gives 0 for an unknown address.
int LocalGameServer::idOf(const QString &email) const
{
    const UserAccount *u = m_server->data().userByEmail(email);
    return u ? u->id : 0;
}

GameData &LocalGameServer::data()
{
    return m_server->data();
}

UserAccount *LocalGameServer::user(const QString &email)
{
    return m_server->data().userByEmail(email);
}

void LocalGameServer::setTokens(const QString &email, int tokens)
{
    // An unknown address changes nothing and raises no error, so a mistyped one shows only in the
    // test's later results.
    if (UserAccount *u = user(email))
        u->tokens = tokens;
}

void LocalGameServer::setQuestionsAskedThisWeek(const QString &email, int count)
{
    if (UserAccount *u = user(email))
        u->questionsAskedThisWeek = count;
}

// Blocks while spinning the event loop, for up to 15 seconds. A fault, a time-out, a status other
// than 1 or an empty profile list all give nullptr.
std::shared_ptr<UserProfile> LocalGameServer::signIn(const QString &email, const QString &password)
{
    UserService users(endpoint());
    Responder responder;
    // Both spies are in place before the call is watched, so neither outcome can be missed.
    QSignalSpy results(&responder, &Responder::result);
    QSignalSpy faults(&responder, &Responder::fault);
    responder.watch(users.userSignIn(email, password));
    if (!QTest::qWaitFor([&] { return !results.isEmpty() || !faults.isEmpty(); }, 15000) || results.isEmpty())
        return nullptr;
    const auto reply = Responder::recordOf<UserResponse>(results.first().first());
    if (!reply || reply->statusID() != 1 || !reply->userProfileList() || reply->userProfileList()->size() == 0)
        return nullptr;
    return recordCast<UserProfile>(reply->userProfileList()->at(0).value<RecordPtr>());
}
