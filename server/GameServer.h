#pragma once

#include "AttemptLimits.h"
#include "CappedTcpServer.h"
#include "GameData.h"

#include <QAbstractHttpServer>
#include <QString>

#include <functional>
#include <memory>

class AmfGateway;
class GameStore;
class GameRules;
class SessionIds;

// The local game server: the four remoting destinations, player photos and the help and news
// pages, on 127.0.0.1.
class GameServer : public QAbstractHttpServer
{
    Q_OBJECT

public:
    struct Options
    {
        bool fullMessages = false;      // AcknowledgeMessage and plain arrays instead of DSK and ArrayCollection
        ConnectionLimits connections;
        QString dataFile;               // the SQLite file; empty: a database in memory
        // The two sign-in passwords of a new data file; empty: fresh random ones. A data file
        // that is already seeded keeps its own.
        QString demoPassword;
        QString noTokensPassword;
        int passwordIterations = GameData::kDefaultPasswordIterations;   // PBKDF2 rounds of new hashes
        AttemptLimits::Settings limits;
    };

    explicit GameServer(QObject *parent = nullptr);
    explicit GameServer(Options options, QObject *parent = nullptr);
    ~GameServer() override;

    // Empty when the data file opened; else what went wrong (start() then fails).
    QString errorText() const { return m_error; }

    // Listens on 127.0.0.1; port 0 picks a free one. Returns the port, or 0 on failure.
    quint16 start(quint16 port);
    quint16 port() const { return m_port; }

    QString baseUrl() const;
    QString endpointUrl() const;

    QString demoEmail() const;
    QString demoPassword() const { return m_options.demoPassword; }
    QString noTokensEmail() const;
    QString noTokensPassword() const { return m_options.noTokensPassword; }

    // The live game state, for tests that need other data.
    GameData &data();
    const Options &options() const { return m_options; }

    static QString randomPassword();

    // Called with each AMF request body once its operations have run, and with the call that
    // writes its reply; the default sends at once. Lets a test hold a reply back.
    using ReplyGate = std::function<void(const QByteArray &requestBody, std::function<void()> send)>;
    void setReplyGate(ReplyGate gate) { m_replyGate = std::move(gate); }

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    void servePhoto(const QString &path, const QHttpServerRequest &request, QTcpSocket *socket);
    void serveAmf(const QHttpServerRequest &request, QTcpSocket *socket);

    void openData();

    Options m_options;
    QString m_error;
    std::unique_ptr<GameStore> m_store;
    std::unique_ptr<GameRules> m_rules;
    std::unique_ptr<SessionIds> m_ids;
    std::unique_ptr<AmfGateway> m_gateway;
    quint16 m_port = 0;
    ReplyGate m_replyGate;
};
