#include "LocalGameServer.h"

#include "GameServer.h"

LocalGameServer::LocalGameServer(Replies form)
{
    GameServer::Options options;
    options.fullMessages = form == Replies::Full;
    m_server = std::make_unique<GameServer>(options);
    if (m_server->start(0) == 0)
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
    if (UserAccount *u = user(email))
        u->tokens = tokens;
}

void LocalGameServer::setQuestionsAskedThisWeek(const QString &email, int count)
{
    if (UserAccount *u = user(email))
        u->questionsAskedThisWeek = count;
}
