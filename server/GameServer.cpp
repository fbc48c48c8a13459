/*
 * Serves the game over HTTP on the local machine: remoting calls on one POST endpoint, and help,
 * news and player photos by GET. Construction opens or seeds the data store, then builds the
 * rules, the client ids and the gateway on top of it; start then begins listening. A remoting
 * request goes to the gateway with a callback that writes the reply, possibly after the request
 * handler has returned. A store that fails to open leaves an error text behind, which makes start
 * refuse.
 */
#include "GameServer.h"

#include "AmfGateway.h"
#include "CappedTcpServer.h"
#include "GameRules.h"
#include "GameStore.h"
#include "InfoPages.h"
#include "PlayerPhoto.h"
#include "SampleData.h"
#include "SessionIds.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QPointer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTcpSocket>

namespace {
// Shared by the routing and by endpointUrl, so the address given to clients and the one served
// cannot drift apart.
constexpr char kEndpointPath[] = "/blazeds/messagebroker/amf";
using Status = QHttpServerResponder::StatusCode;

// Uses the responder up, since a request gets a single reply. The no-store header keeps clients
// from reusing an earlier answer after the game's state has changed.
void reply(QHttpServerResponder &&responder, const QByteArray &body, const char *type, Status status = Status::Ok)
{
    responder.write(body, {{"Content-Type", type}, {"Cache-Control", "no-store"}}, status);
}

void replyText(QHttpServerResponder &&responder, Status status, const char *text)
{
    reply(std::move(responder), QByteArray(text) + '\n', "text/plain; charset=utf-8", status);
}
}

GameServer::GameServer(QObject *parent) : GameServer(Options{}, parent) {}

GameServer::GameServer(Options options, QObject *parent)
    : QAbstractHttpServer(parent), m_options(std::move(options))
{
    // Has to run before the gateway is made, which is given the rules and ids that openData
    // creates.
    openData();
    m_gateway = std::make_unique<AmfGateway>(*m_rules, *m_ids, m_options.fullMessages);
}

// Defined here, where the classes held by unique_ptr are complete; the header only declares them.
GameServer::~GameServer() = default;

void GameServer::openData()
{
    // These names are the keys under which the values sit in the data file. Changing one would cut
    // existing files off from what they stored under it.
    const QString demoKey = QStringLiteral("demo password");
    const QString noTokensKey = QStringLiteral("no-token password");
    const QString idKey = QStringLiteral("client id key");
    m_store = std::make_unique<GameStore>(m_options.dataFile.isEmpty() ? QStringLiteral(":memory:") : m_options.dataFile);
    GameData data;
    QHash<QString, int> sessions;
    QByteArray idKeyValue;
    bool ok = m_store->open();
    if (ok && m_store->isSeeded()) {
        // The players come from the sample data on each start and are put in place before load is
        // called.
        data.players = SampleData::players();
        ok = m_store->load(data, sessions);
        // The stored passwords replace whatever the options held, so demoPassword() reports the
        // ones this data file was seeded with.
        m_options.demoPassword = QString::fromUtf8(m_store->value(demoKey));
        m_options.noTokensPassword = QString::fromUtf8(m_store->value(noTokensKey));
        idKeyValue = m_store->value(idKey);
    } else if (ok) {
        // The first start of a data file: the made-up sample data, with passwords of its own.
        if (m_options.demoPassword.isEmpty())
            m_options.demoPassword = randomPassword();
        if (m_options.noTokensPassword.isEmpty())
            m_options.noTokensPassword = randomPassword();
        data = SampleData::create(m_options.demoPassword, m_options.noTokensPassword, m_options.passwordIterations);
        // The key is stored with the data, so later starts build their client ids from the same
        // bytes as the sign-ins kept in the file.
        idKeyValue = SessionIds::randomBytes(32);
        ok = m_store->seed(data, {{demoKey, m_options.demoPassword.toUtf8()},
                                  {noTokensKey, m_options.noTokensPassword.toUtf8()},
                                  {idKey, idKeyValue}});
    }
    // The object is still completed with empty data, so data() and the other accessors have
    // something to refer to. The error text is what stops start from listening.
    if (!ok) {
        m_error = m_store->errorText();
        data = GameData();
    }
    // Set for a loaded file as well as a new one. It concerns new hashes; each account carries the
    // number of rounds its own hash was made with.
    data.passwordIterations = m_options.passwordIterations;
    m_rules = std::make_unique<GameRules>(std::move(data), std::move(sessions), m_options.limits);
    // The function holds a plain pointer to the store. That relies on m_store being declared
    // before m_rules, so that the rules are destroyed first.
    m_rules->setSave([store = m_store.get()](const GameData &d, const DataChanges &changes) {
        if (store->save(d, changes))
            return true;
        qWarning("gridsage-server: %s", qPrintable(store->errorText()));
        return false;
    });
    m_ids = std::make_unique<SessionIds>(idKeyValue);
}

quint16 GameServer::start(quint16 port)
{
    if (!m_error.isEmpty())
        return 0;
    // The server has to be listening before it is bound. Until bind takes it over, a failed listen
    // leaves it to be deleted here.
    auto *tcp = new CappedTcpServer(m_options.connections, this);
    if (!tcp->listen(QHostAddress::LocalHost, port)) {
        delete tcp;
        return 0;
    }
    bind(tcp);
    // Read back from the socket, because a requested port of 0 lets the system choose one.
    m_port = tcp->serverPort();
    return m_port;
}

QString GameServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

QString GameServer::endpointUrl() const
{
    return baseUrl() + QLatin1String(kEndpointPath);
}

QString GameServer::demoEmail() const
{
    return QString::fromLatin1(SampleData::kDemoEmail);
}

QString GameServer::noTokensEmail() const
{
    return QString::fromLatin1(SampleData::kNoTokensEmail);
}

GameData &GameServer::data()
{
    return m_rules->data();
}

QString GameServer::randomPassword()
{
    // No look-alike letters, so it can be typed from the terminal.
    static const char kAlphabet[] = "abcdefghjkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    QString password;
    // The subtraction leaves out the string's closing zero byte: 55 characters give indexes 0 to
    // 54, as the upper bound is exclusive.
    for (int i = 0; i < 10; ++i)
        password += QLatin1Char(kAlphabet[QRandomGenerator::system()->bounded(int(sizeof kAlphabet) - 1)]);
    return password;
}

// Returning true means a reply has been or will be written. Returning false passes the request on
// to missingHandler, which answers 404.
bool GameServer::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    const QString path = request.url().path();
    const bool isGet = request.method() == QHttpServerRequest::Method::Get;
    if (path == QLatin1String(kEndpointPath)) {
        // The endpoint is matched ahead of the GET test, so a wrong method here gets 405, while a
        // non-GET request to any other path ends as 404.
        if (request.method() != QHttpServerRequest::Method::Post)
            replyText(makeResponder(request, socket), Status::MethodNotAllowed, "POST an AMF packet here.");
        else
            serveAmf(request, socket);
        return true;
    }
    if (!isGet)
        return false;
    if (path == QLatin1String("/help.html") || path == QLatin1String("/")) {
        reply(makeResponder(request, socket), InfoPages::help(), "text/html; charset=utf-8");
        return true;
    }
    if (path == QLatin1String("/news.html")) {
        reply(makeResponder(request, socket), InfoPages::news(m_rules->data().currentWeek), "text/html; charset=utf-8");
        return true;
    }
    if (path.startsWith(QLatin1String("/images/player/"))) {
        servePhoto(path, request, socket);
        return true;
    }
    return false;
}

void GameServer::missingHandler(const QHttpServerRequest &request, QTcpSocket *socket)
{
    replyText(makeResponder(request, socket), Status::NotFound, "Not found.");
}

void GameServer::servePhoto(const QString &path, const QHttpServerRequest &request, QTcpSocket *socket)
{
    // Nine digits at most keep the number within an int, as 999999999 is below 2147483647. A
    // longer number does not match and gets the same 404 as an unknown player.
    static const QRegularExpression pattern(QStringLiteral("^/images/player/([0-9]{1,9})\\.jpg$"));
    const QRegularExpressionMatch match = pattern.match(path);
    const PlayerEntry *player = match.hasMatch() ? m_rules->data().playerById(match.captured(1).toInt()) : nullptr;
    if (!player) {
        replyText(makeResponder(request, socket), Status::NotFound, "No such player photo.");
        return;
    }
    reply(makeResponder(request, socket), PlayerPhoto::render(*player), "image/jpeg");
}

void GameServer::serveAmf(const QHttpServerRequest &request, QTcpSocket *socket)
{
    // The reply may come later (a password hash is made on another thread): keep the
    // responder, and write only while the connection is still there.
    auto responder = std::make_shared<QHttpServerResponder>(makeResponder(request, socket));
    // Becomes null when the socket is destroyed. The responder sits in a shared_ptr because it can
    // only be moved, while the callbacks holding it must be copyable.
    QPointer<QTcpSocket> alive(socket);
    m_gateway->handle(request.body(), socket->peerAddress().toString(),
                      [this, responder, alive, body = request.body()](const AmfGateway::Reply &answer) {
        if (!alive)
            return;
        // Any status other than 200 goes out as a plain text 400 and does not pass through the
        // reply gate.
        if (answer.httpStatus != 200) {
            reply(std::move(*responder), answer.body, "text/plain; charset=utf-8", Status::BadRequest);
            return;
        }
        if (!m_replyGate) {
            reply(std::move(*responder), answer.body, "application/x-amf");
            return;
        }
        // The gate may hold the reply for a while, so the connection is tested again at the moment
        // of sending. The send call moves the responder out and must be made at most once.
        m_replyGate(body, [responder, alive, replyBody = answer.body] {
            if (alive)
                reply(std::move(*responder), replyBody, "application/x-amf");
        });
    });
}
