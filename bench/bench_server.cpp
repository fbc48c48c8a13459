// The local game server under load over loopback: 50 keep-alive clients mix the ranking and
// question sets for a fixed time while one user signs in ten times a second; then the same mix
// while four more connections send packets of sign-ins without pause. Prints name: value lines.
#include "GameServer.h"
#include "SampleData.h"

#include "remoting/AmfMessages.h"
#include "remoting/AmfPacket.h"
#include "remoting/Uuid.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHostAddress>
#include <QSemaphore>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {
// At one sign-in per 100 ms, a phase of 5 seconds has room for about 50 of them.
constexpr int kClients = 50;
constexpr int kPhaseMilliseconds = 5000;
constexpr int kSignInEveryMilliseconds = 100;
constexpr int kFloodConnections = 4;
constexpr int kSignInsPerFloodPacket = 4;

// Puts one message into a packet of its own, encoded and ready for httpPost().
QByteArray packet(const QVariant &message)
{
    AmfPacket p;
    p.messages << AmfPacketMessage{QStringLiteral("null"), QStringLiteral("/1"), QVariantList{message}};
    return p.encode();
}

// Builds a call of a server operation as an AMF value. id is the client id that the server gave in
// its answer to a ping; callers that have not pinged pass "nil".
QVariant remoting(const char *destination, const char *operation, const QVariantList &arguments, const QString &id)
{
    RemotingMessage message;
    message.destination = QString::fromLatin1(destination);
    message.operation = QString::fromLatin1(operation);
    message.body = arguments;
    message.messageId = Uuid::create();
    message.headers.insert(MessageHeaders::dsId, id);
    return message.toAmf();
}

// The length has to be the exact number of bytes in body, since the next request follows on the
// same connection. HTTP/1.1 keeps the connection open unless told otherwise.
QByteArray httpPost(const QByteArray &body)
{
    return "POST /blazeds/messagebroker/amf HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-amf\r\n"
           "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

// One keep-alive connection that sends its requests one after another and times each.
class Client : public QObject
{
public:
    Client(quint16 port, QObject *parent) : QObject(parent)
    {
        // read() runs from the event loop, so replies are taken in only while some caller
        // processes events.
        connect(&m_socket, &QTcpSocket::readyRead, this, [this] { read(); });
        connect(&m_socket, &QTcpSocket::disconnected, this, [this] { m_broken = true; });
        m_socket.connectToHost(QHostAddress::LocalHost, port);
        m_socket.waitForConnected(5000);
    }

    // Sends the requests in turn, for ever, until stop().
    void loop(std::vector<QByteArray> requests)
    {
        // requests must not be empty: sendNext() divides by its size. m_looping is set before the
        // first send, which would otherwise return at once. From then on read() sends the next
        // request after each reply.
        m_requests = std::move(requests);
        m_looping = true;
        sendNext();
    }
    // A request already sent is not called back. Its reply is still read, but it is not timed and
    // no other request follows.
    void stop() { m_looping = false; }

    // One request, waited for with a local loop; the reply body, or empty.
    QByteArray exchange(const QByteArray &request)
    {
        // Meant for use before loop(): once looping, read() answers each reply with the next
        // request. The old reply is cleared first, so a timeout or a lost connection gives an
        // empty result. Events are processed during the wait, which means other clients and timers
        // go on running inside this call.
        m_last.clear();
        m_done = false;
        m_socket.write(request);
        QElapsedTimer timer;
        timer.start();
        while (!m_done && !m_broken && timer.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        return m_last;
    }

    // Milliseconds from sending a request to having its whole reply, one entry per reply received
    // while looping.
    std::vector<double> latencies;
    bool broken() const { return m_broken; }

private:
    void sendNext()
    {
        if (!m_looping || m_broken)
            return;
        m_sent.start();
        m_done = false;
        // Takes the requests in turn: with two of them the indexes go 0, 1, 0, 1. The next one is
        // sent after the reply to the last, so the single clock m_sent is enough.
        m_socket.write(m_requests[m_next++ % m_requests.size()]);
    }

    // Cuts whole replies out of the byte stream. TCP may deliver a reply in pieces or more than
    // one at once, so the bytes gather in m_buffer and the loop returns when what is left is not a
    // complete reply.
    void read()
    {
        m_buffer += m_socket.readAll();
        for (;;) {
            const int end = m_buffer.indexOf("\r\n\r\n");
            if (end < 0)
                return;
            // Header names may come in any case, so the head is lowered before the search.
            const QByteArray head = m_buffer.left(end).toLower();
            const int at = head.indexOf("content-length:");
            // The name with its colon is 15 characters long, and the number runs up to the next
            // '\r'. If this is the last header, head has no '\r' after it, the count turns
            // negative and mid() takes the rest. Without the header the body counts as empty.
            const qint64 length = at < 0 ? 0 : head.mid(at + 15, head.indexOf('\r', at) - at - 15).trimmed().toLongLong();
            // The 4 is the blank line between head and body. With a head of 100 bytes and a body
            // of 500, nothing is taken until 604 bytes are there.
            if (m_buffer.size() < end + 4 + length)
                return;
            m_last = m_buffer.mid(end + 4, int(length));
            m_buffer.remove(0, int(end + 4 + length));
            m_done = true;
            if (m_looping) {
                // The time is taken before sendNext(), which restarts the clock.
                latencies.push_back(m_sent.nsecsElapsed() / 1e6);
                sendNext();
            }
        }
    }

    QTcpSocket m_socket;
    QByteArray m_buffer;
    QByteArray m_last;
    std::vector<QByteArray> m_requests;
    size_t m_next = 0;
    QElapsedTimer m_sent;
    bool m_looping = false;
    bool m_done = false;
    // Set when the connection drops and not reset: the client does not connect again, and both
    // sendNext() and exchange() stop at it.
    bool m_broken = false;
};

// Reads the client id from the reply to a ping. A reply that cannot be decoded gives an empty
// string.
QString idFrom(const QByteArray &replyBody)
{
    const auto reply = AmfPacket::decode(replyBody);
    if (!reply || reply->messages.isEmpty())
        return {};
    const auto ack = AcknowledgeMessage::fromAmf(reply->messages[0].value);
    return ack ? ack->headers.value(MessageHeaders::dsId).toString() : QString();
}

// Takes a copy, so sorting leaves the caller's list in its order. The index is p times the count,
// cut to a whole number and held to the last entry: for 50 values and 0.99 it is 49, the slowest.
// An empty list gives 0.
double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(p * double(values.size())))];
}

// The p50 and p99 members are in milliseconds.
struct Figures
{
    double rps = 0;
    double p50 = 0;
    double p99 = 0;
    double signInP99 = 0;
    int signIns = 0;
};

Figures runPhase(quint16 port, const QString &email, const QString &password, int userId, bool flood)
{
    // Parent of the clients made below, so they and their sockets are released when the phase
    // returns.
    QObject owner;
    std::vector<Client *> clients;
    for (int i = 0; i < kClients; ++i) {
        auto *client = new Client(port, &owner);
        // The ping comes first, because the sign-in and the looped requests carry the id from its
        // reply.
        const QString id = idFrom(client->exchange(httpPost(packet(CommandMessage::ping().toAmf()))));
        client->exchange(httpPost(packet(remoting("userService", "userSignIn", {email, password}, id))));
        // Both requests are encoded once here and sent again as they are, so building them costs
        // nothing during the loop.
        client->loop({httpPost(packet(remoting("userService", "getAllUserRanking", {userId}, id))),
                      httpPost(packet(remoting("questionService", "getQuestionSet", {userId}, id)))});
        clients.push_back(client);
    }
    // Has a connection of its own, so a sign-in does not queue behind the other requests of a
    // client.
    auto *signer = new Client(port, &owner);
    const QByteArray signIn = httpPost(packet(remoting("userService", "userSignIn", {email, password}, QStringLiteral("nil"))));
    std::vector<double> signInTimes;
    QTimer signInTimer;
    bool signing = false;
    QObject::connect(&signInTimer, &QTimer::timeout, &owner, [&] {
        // exchange() processes events, so the timer can fire again while a sign-in is still
        // waiting. Without this test a second exchange would start inside the first on the same
        // socket. Such ticks are dropped, and slow sign-ins lower the count.
        if (signing)
            return;
        signing = true;
        QElapsedTimer t;
        t.start();
        signer->exchange(signIn);
        signInTimes.push_back(t.nsecsElapsed() / 1e6);
        signing = false;
    });
    // Callers that send packets of sign-ins for ever new addresses, one packet after another
    // on each of their connections: every message costs a hash.
    std::vector<Client *> flooders;
    // Without flood the condition fails at once and flooders stays empty.
    for (int f = 0; flood && f < kFloodConnections; ++f) {
        // Each connection gets 50 packets of 4 sign-ins, 200 different addresses, and starts over
        // after the last. The f in the address keeps the connections apart.
        std::vector<QByteArray> packets;
        for (int p = 0; p < 50; ++p) {
            AmfPacket many;
            for (int i = 0; i < kSignInsPerFloodPacket; ++i) {
                const QString guess = QStringLiteral("guess%1-%2-%3@gridsage.example").arg(f).arg(p).arg(i);
                // The messages of one packet need different reply names, here "/1" to "/4".
                many.messages << AmfPacketMessage{QStringLiteral("null"), QStringLiteral("/%1").arg(i + 1),
                                                  QVariantList{remoting("userService", "userSignIn", {guess, guess},
                                                                        QStringLiteral("nil"))}};
            }
            packets.push_back(httpPost(many.encode()));
        }
        auto *flooder = new Client(port, &owner);
        flooder->loop(std::move(packets));
        flooders.push_back(flooder);
    }

    QElapsedTimer phase;
    phase.start();
    signInTimer.start(kSignInEveryMilliseconds);
    while (phase.elapsed() < kPhaseMilliseconds)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    signInTimer.stop();
    // Measured and not taken as 5 seconds, because a sign-in waiting inside the timer's handler
    // can carry the loop past its end.
    const double seconds = phase.nsecsElapsed() / 1e9;
    for (Client *c : clients)
        c->stop();
    for (Client *f : flooders)
        f->stop();

    // The times of the clients are pooled, so the percentiles are over requests and not over
    // averages per client.
    std::vector<double> all;
    for (Client *c : clients)
        all.insert(all.end(), c->latencies.begin(), c->latencies.end());
    Figures f;
    f.rps = double(all.size()) / seconds;
    f.p50 = percentile(all, 0.50);
    f.p99 = percentile(all, 0.99);
    f.signInP99 = percentile(signInTimes, 0.99);
    f.signIns = int(signInTimes.size());
    return f;
}
}

int main(int argc, char *argv[])
{
    // Has to be set before the application object is made, which picks the platform plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    // The server on a thread of its own, as the program runs it: full password hashing, data
    // in memory.
    QThread serverThread;
    // Lives in the server thread, so that functions queued to it run there.
    QObject anchor;
    anchor.moveToThread(&serverThread);
    serverThread.start();
    GameServer *server = nullptr;
    quint16 port = 0;
    // Holds the main thread until server and port are set. The queued function refers to local
    // variables of main(), which this wait also keeps in step.
    QSemaphore ready;
    QMetaObject::invokeMethod(
        &anchor,
        [&] {
            GameServer::Options options;
            // Every caller here is 127.0.0.1: lift the per-address attempt limit, so each
            // sign-in is really hashed and timed.
            options.limits.attemptsPerAddressPerMinute = 1 << 30;
            // Made inside the server thread, because a QObject belongs to the thread that creates
            // it and gets its events there.
            server = new GameServer(options);
            port = server->start(0);
            ready.release();
        },
        Qt::QueuedConnection);
    ready.acquire();
    if (port == 0) {
        std::fprintf(stderr, "bench_server: the server does not listen\n");
        return 1;
    }
    const QString email = server->demoEmail();
    const QString password = server->demoPassword();
    // Stays 0 if no account has the demo address.
    int userId = 0;
    for (const UserAccount &u : server->data().users) {
        if (u.email == email)
            userId = u.id;
    }

    const Figures mixed = runPhase(port, email, password, userId, false);
    std::printf("mixed_rps: %.0f\nmixed_p50_ms: %.2f\nmixed_p99_ms: %.2f\nsignin_p99_ms: %.1f\nsignins: %d\n", mixed.rps,
                mixed.p50, mixed.p99, mixed.signInP99, mixed.signIns);
    std::fflush(stdout);
    const Figures flooded = runPhase(port, email, password, userId, true);
    std::printf("flood_mixed_rps: %.0f\nflood_mixed_p99_ms: %.2f\nflood_signin_p99_ms: %.1f\nflood_signins: %d\n",
                flooded.rps, flooded.p99, flooded.signInP99, flooded.signIns);
    std::fflush(stdout);

    // The server is deleted on its own thread, and the call blocks until that is done. It has to
    // come before quit(), since afterwards no event loop would run the function and the call would
    // not return.
    QMetaObject::invokeMethod(&anchor, [&] { delete server; }, Qt::BlockingQueuedConnection);
    serverThread.quit();
    // A QThread must have finished before it is destroyed, so main() waits for it here.
    serverThread.wait();
    return 0;
}
