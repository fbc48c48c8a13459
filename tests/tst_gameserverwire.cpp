// The local game server's wire: the AMF gateway's envelopes and faults, photos and pages,
// talked to with raw HTTP and the project's AMF codec.
#include "LocalGameServer.h"

#include "AmfGateway.h"
#include "GameRules.h"
#include "SampleData.h"
#include "SessionIds.h"

#include "remoting/AmfClassNames.h"
#include "remoting/AmfMessages.h"
#include "remoting/AmfPacket.h"
#include "remoting/AmfTypes.h"
#include "remoting/Responder.h"
#include "valueObjects/Question.h"
#include "valueObjects/UserProfile.h"
#include "valueObjects/UserResponse.h"

#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTimer>
#include <QtTest>

namespace {
// What the tests need from a reply after the reply itself is released. A status of 0 means that no
// HTTP answer came.
struct HttpResult
{
    int status = 0;
    QByteArray body;
    QByteArray contentType;
};

// A null postBody means GET. A pointer to an empty array is still a POST, and the test of an empty
// body depends on that difference.
HttpResult exchange(QNetworkAccessManager &network, const QUrl &url, const QByteArray *postBody)
{
    QNetworkRequest request(url);
    QNetworkReply *reply = nullptr;
    if (postBody) {
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-amf"));
        reply = network.post(request, *postBody);
    } else {
        reply = network.get(request);
    }
    QSignalSpy finished(reply, &QNetworkReply::finished);
    finished.wait(10000);
    HttpResult result;
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.body = reply->readAll();
    result.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    reply->deleteLater();
    return result;
}

// Numbers the messages from 1 in their response address: three messages get "/1", "/2" and "/3".
// The server builds its reply targets on these, so a test can tell which reply belongs to which
// message.
QByteArray packetOf(const QList<QVariant> &messages)
{
    AmfPacket packet;
    int n = 0;
    for (const QVariant &m : messages)
        packet.messages << AmfPacketMessage{QStringLiteral("null"), QStringLiteral("/%1").arg(++n), QVariantList{m}};
    return packet.encode();
}

// The default id "nil" is what a client sends as long as it has none, so calls that leave it out
// are made without a sign-in.
QVariant remoting(const QString &destination, const QString &operation, const QVariantList &arguments,
                  const QString &dsId = QStringLiteral("nil"))
{
    RemotingMessage message;
    message.destination = destination;
    message.operation = operation;
    message.body = arguments;
    // Gives the id the shape of a UUID by writing the hash of the operation's name in hexadecimal,
    // padded with zeros to 12 digits: a hash of 0x1a2b would end the id in 000000001A2B. Messages
    // for the same operation share one id, so it must not be used to tell them apart.
    message.messageId = QStringLiteral("6A1F3C2E-0000-4000-8000-%1").arg(qHash(operation), 12, 16, QLatin1Char('0')).toUpper();
    message.headers.insert(MessageHeaders::dsId, dsId);
    return message.toAmf();
}
}

// Most tests start a server of their own with default settings and send it packets through call(),
// or raw bytes where the HTTP side is what counts. Two go another way: the mutation test hands
// bytes straight to a gateway, and the tests of time-outs and caps start the server with small
// limits.
class tst_gameserverwire : public QObject
{
    Q_OBJECT

private:
    // A reply that does not decode becomes a packet without messages, so tests check the number of
    // messages before they index into it. A status other than 200 is only logged, to explain the
    // failure that follows.
    AmfPacket call(LocalGameServer &server, const QList<QVariant> &messages)
    {
        const QByteArray body = packetOf(messages);
        const HttpResult result = exchange(m_network, server.endpoint(), &body);
        if (result.status != 200)
            qWarning() << "HTTP" << result.status << result.body;
        const auto packet = AmfPacket::decode(result.body);
        return packet ? *packet : AmfPacket{};
    }

    QNetworkAccessManager m_network;

private slots:
    void pingAssignsClientId()
    {
        LocalGameServer server;
        // Kept in a variable because its messageId is compared with the reply's correlationId at
        // the end.
        const CommandMessage ping = CommandMessage::ping();
        const AmfPacket reply = call(server, {ping.toAmf()});
        QCOMPARE(reply.messages.size(), 1);
        // The reply goes to the request's response address with "/onResult" added, or "/onStatus"
        // for a fault.
        QCOMPARE(reply.messages[0].targetUri, QStringLiteral("/1/onResult"));
        const auto ack = AcknowledgeMessage::fromAmf(reply.messages[0].value);
        QVERIFY(ack);
        const QString id = ack->headers.value(MessageHeaders::dsId).toString();
        QVERIFY(!id.isEmpty());
        QVERIFY(id != QLatin1String("nil"));
        QCOMPARE(ack->correlationId, ping.messageId);
    }

    // The server makes the ids: a ping without one, or with one the server never issued, gets a
    // fresh unguessable id; a ping with an issued id keeps it.
    void pingIssuesTheIds()
    {
        LocalGameServer server;
        // Pings with the given id and returns the id the server answers with, or an empty string
        // if there was no acknowledgement.
        const auto idFrom = [this, &server](const QString &given) {
            CommandMessage ping = CommandMessage::ping();
            ping.headers.insert(MessageHeaders::dsId, given);
            const AmfPacket reply = call(server, {ping.toAmf()});
            const auto ack = reply.messages.isEmpty() ? std::nullopt : AcknowledgeMessage::fromAmf(reply.messages[0].value);
            return ack ? ack->headers.value(MessageHeaders::dsId).toString() : QString();
        };
        // Asked twice in the same way, so the two results also show that the id is not a fixed
        // value.
        const QString first = idFrom(QStringLiteral("nil"));
        const QString second = idFrom(QStringLiteral("nil"));
        QVERIFY(first.size() >= 32);
        QVERIFY(first != second);
        QCOMPARE(idFrom(first), first);
        // At 36 characters this passes the length test that issued ids pass, so it can be turned
        // down only because the server did not issue it.
        const QString madeUp = QStringLiteral("6A1F3C2E-0000-4000-8000-000000000001");
        const QString instead = idFrom(madeUp);
        QVERIFY(instead != madeUp && instead.size() >= 32);
        // One letter changed is an id the server did not issue.
        QString forged = first;
        // Picks a letter that is sure to differ from the present one: an id starting with A gets
        // B, and any other gets A.
        forged[0] = forged[0] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
        QVERIFY(idFrom(forged) != forged);
    }

    // A sign-in on an id the client made up gives that id nothing; on an issued id it does.
    void madeUpIdCarriesNoSignIn_data()
    {
        // The last two rows hold the same empty string. The test tells them apart by the row's
        // name and fills in the id for "issued" while it runs, as only a running server can issue
        // one.
        QTest::addColumn<QString>("id");
        QTest::newRow("made up") << "6A1F3C2E-0000-4000-8000-000000000001";
        QTest::newRow("none") << "nil";
        QTest::newRow("empty") << "";
        QTest::newRow("issued") << "";
    }

    void madeUpIdCarriesNoSignIn()
    {
        QFETCH(QString, id);
        LocalGameServer server;
        const bool issued = QByteArray(QTest::currentDataTag()) == "issued";
        if (issued) {
            const AmfPacket pong = call(server, {CommandMessage::ping().toAmf()});
            // The id must come from this very server, so the ping is sent after it was started.
            id = AcknowledgeMessage::fromAmf(pong.messages.value(0).value)->headers.value(MessageHeaders::dsId).toString();
        }
        const AmfPacket signIn = call(server, {remoting(QStringLiteral("userService"), QStringLiteral("userSignIn"),
                                                        {server.demoEmail(), server.demoPassword()}, id)});
        const auto signedIn = Responder::recordOf<UserResponse>(AcknowledgeMessage::fromAmf(signIn.messages.value(0).value)->body);
        QVERIFY(signedIn);
        // The sign-in itself succeeds in every row, because email and password are right. Whether
        // the id carries it shows only in the next call.
        QCOMPARE(signedIn->statusID(), 1);
        const AmfPacket reply = call(server, {remoting(QStringLiteral("userService"), QStringLiteral("getUserProfileByID"),
                                                       {server.demoUserId()}, id)});
        QCOMPARE(reply.messages.size(), 1);
        QCOMPARE(reply.messages[0].targetUri, QStringLiteral("/1/onResult"));
        const auto profile = Responder::recordOf<UserResponse>(AcknowledgeMessage::fromAmf(reply.messages[0].value)->body);
        QVERIFY(profile);
        // Without a sign-in the call still returns a normal result with status 0, not a fault,
        // which is why the target above is onResult in every row.
        QCOMPARE(profile->statusID(), issued ? 1 : 0);
        // A missing list counts as empty, so a refusal may leave the list out.
        QCOMPARE(profile->userProfileList() ? profile->userProfileList()->size() : 0, issued ? 1 : 0);
    }

    // Each sign-in costs a hash: a packet with more than a few is refused whole, unhashed.
    void packetOfManySignInsIsRefused_data()
    {
        // Four and five stand on either side of the limit, so moving it by one in either direction
        // fails a row.
        QTest::addColumn<int>("signIns");
        QTest::addColumn<int>("status");
        QTest::newRow("four") << 4 << 200;
        QTest::newRow("five") << 5 << 400;
        QTest::newRow("sixty-four") << 64 << 400;
    }

    void packetOfManySignInsIsRefused()
    {
        QFETCH(int, signIns);
        QFETCH(int, status);
        LocalGameServer server;
        QList<QVariant> messages;
        for (int n = 0; n < signIns; ++n)
            messages << remoting(QStringLiteral("userService"), QStringLiteral("userSignIn"),
                                 {server.demoEmail(), QStringLiteral("guess%1").arg(n)});
        // The passwords are all wrong, which makes no difference to the HTTP status: failed
        // sign-ins still come back in a packet with status 200. Only their number leads to the
        // 400.
        const QByteArray body = packetOf(messages);
        const HttpResult result = exchange(m_network, server.endpoint(), &body);
        QCOMPARE(result.status, status);
        // Below the limit each sign-in must get a reply of its own.
        if (status == 200)
            QCOMPARE(AmfPacket::decode(result.body)->messages.size(), signIns);
    }

    // While a slow hash is made, the server answers everyone else: the ranking sent after the
    // sign-in comes back first.
    void hashingDoesNotStallOtherCallers()
    {
        LocalGameServer server;
        // New hashes and unknown addresses take this many rounds: seconds of work.
        server.data().passwordIterations = 1000000;
        // The slow request has its own network manager, so the ranking request cannot end up
        // queued behind it on a shared connection.
        QNetworkAccessManager signInNetwork;
        // No account has this address, which is the case in which the raised number of rounds
        // applies.
        const QByteArray signIn = packetOf({remoting(QStringLiteral("userService"), QStringLiteral("userSignIn"),
                                                     {QStringLiteral("nobody@gridsage.example"), QStringLiteral("whatever")})});
        QNetworkRequest request(server.endpoint());
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-amf"));
        QNetworkReply *slow = signInNetwork.post(request, signIn);
        // Runs the event loop long enough for the sign-in to go out and its hashing to begin
        // before the ranking is asked for.
        QTest::qWait(100);
        const QByteArray ranking = packetOf({remoting(QStringLiteral("userService"), QStringLiteral("getAllUserRanking"), {1})});
        const HttpResult result = exchange(m_network, server.endpoint(), &ranking);
        QCOMPARE(result.status, 200);
        // This is the actual proof: the ranking has been answered while the sign-in is still being
        // worked on. A server that hashed in line would have finished the sign-in first.
        QVERIFY(!slow->isFinished());
        // The time is generous because a million rounds can take long on a slow machine. The
        // sign-in must still be answered properly in the end.
        QTRY_VERIFY_WITH_TIMEOUT(slow->isFinished(), 120000);
        const auto packet = AmfPacket::decode(slow->readAll());
        QVERIFY(packet);
        const auto refused = Responder::recordOf<UserResponse>(AcknowledgeMessage::fromAmf(packet->messages.value(0).value)->body);
        QVERIFY(refused);
        // The wording does not say whether the address or the password was wrong.
        QCOMPARE(refused->statusMessage(), QStringLiteral("Invalid username or password."));
        slow->deleteLater();
    }

    void faultsComeUnderOnStatus_data()
    {
        QTest::addColumn<QString>("destination");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QVariantList>("arguments");
        QTest::addColumn<QString>("faultCode");
        // Only an unknown destination has a code of its own. An operation that does not exist and
        // arguments that do not fit it share the other code.
        QTest::newRow("unknown destination") << "nosuchService" << "userSignIn" << QVariantList{} << "Server.Processing";
        QTest::newRow("unknown operation") << "userService" << "deleteEverything" << QVariantList{} << "Server.ResourceUnavailable";
        QTest::newRow("too few arguments") << "userService" << "userSignIn" << QVariantList{QStringLiteral("a@b.c")}
                                           << "Server.ResourceUnavailable";
        QTest::newRow("text for an integer") << "questionService" << "getQuestionSet"
                                             << QVariantList{QStringLiteral("one")} << "Server.ResourceUnavailable";
        // 1.5 has to be refused, not cut down to 1, which would look up a user the caller did not
        // ask for.
        QTest::newRow("fractional integer") << "userService" << "getUserProfileByID" << QVariantList{1.5}
                                            << "Server.ResourceUnavailable";
        // A plain 7 stands where a question record is expected, while the second argument is a
        // proper integer, so the refusal is due to the first.
        QTest::newRow("number for a question") << "questionService" << "submitQuestion" << QVariantList{7, 1}
                                               << "Server.ResourceUnavailable";
    }

    void faultsComeUnderOnStatus()
    {
        QFETCH(QString, destination);
        QFETCH(QString, operation);
        QFETCH(QVariantList, arguments);
        QFETCH(QString, faultCode);
        LocalGameServer server;
        const AmfPacket reply = call(server, {remoting(destination, operation, arguments)});
        QCOMPARE(reply.messages.size(), 1);
        // A fault keeps the number of the message that caused it, just as a result does.
        QCOMPARE(reply.messages[0].targetUri, QStringLiteral("/1/onStatus"));
        const auto error = ErrorMessage::fromAmf(reply.messages[0].value);
        QVERIFY(error);
        QCOMPARE(error->faultCode, faultCode);
        QVERIFY(!error->faultString.isEmpty());
    }

    void oneFaultDoesNotSpoilTheOtherMessages()
    {
        LocalGameServer server;
        // The failing message comes first on purpose, since stopping at the first fault would
        // leave the second one without a reply.
        const AmfPacket reply = call(server, {remoting(QStringLiteral("userService"), QStringLiteral("nope"), {}),
                                              remoting(QStringLiteral("gridsageDataService"),
                                                       QStringLiteral("getGridsageOfTheWeek"), {})});
        QCOMPARE(reply.messages.size(), 2);
        QCOMPARE(reply.messages[0].targetUri, QStringLiteral("/1/onStatus"));
        QCOMPARE(reply.messages[1].targetUri, QStringLiteral("/2/onResult"));
    }

    void badBodiesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::newRow("empty") << QByteArray() << 400;
        QTest::newRow("text") << QByteArray("hello, server") << 400;
        // In a packet laid out as AMF prescribes, the version and the two counts take 6 bytes,
        // "null" with its length 6, "/1" with its length 4 and the body length 4. That makes 20,
        // so the cut falls right where the message's value should begin.
        QTest::newRow("truncated packet") << packetOf({CommandMessage::ping().toAmf()}).left(20) << 400;
        // Announces many messages and then ends, so the count cannot be relied on before the data
        // for it has been read.
        QTest::newRow("huge count") << QByteArray::fromHex("00030000ffff") << 400;
    }

    void badBodiesAreRefused()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        LocalGameServer server;
        const HttpResult result = exchange(m_network, server.endpoint(), &body);
        QCOMPARE(result.status, status);
        // Still serving after it.
        QCOMPARE(call(server, {CommandMessage::ping().toAmf()}).messages.size(), 1);
    }

    void oversizedRequestIsRefused()
    {
        LocalGameServer server;
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, server.port());
        QVERIFY(socket.waitForConnected(5000));
        // 3 << 20 is 3 MiB, or 3145728 bytes. The length is given truthfully in the head, so the
        // server can refuse on the header alone.
        const QByteArray body(3 << 20, 'x');
        socket.write("POST /blazeds/messagebroker/amf HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                     "Content-Type: application/x-amf\r\nContent-Length: " + QByteArray::number(body.size())
                     + "\r\n\r\n");
        socket.write(body);
        QByteArray answer;
        // The condition is evaluated again on every try and adds what has arrived since, so an
        // answer that comes in pieces is put together. The blank line marks the end of the
        // answer's head.
        QTRY_VERIFY_WITH_TIMEOUT((answer += socket.readAll()).contains("\r\n\r\n"), 10000);
        QVERIFY2(answer.startsWith("HTTP/1.1 413"), answer.constData());
        QCOMPARE(call(server, {CommandMessage::ping().toAmf()}).messages.size(), 1);
    }

    // Slow heads, slow bodies and idle connections are closed; a well-behaved request is
    // answered first. Short time-outs, so the waits stay short; nothing here times the server.
    void slowAndIdleConnectionsAreClosed_data()
    {
        // The columns give the bytes sent at once, whether single bytes keep following, and
        // whether a 200 is expected before the close.
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<bool>("trickle");
        QTest::addColumn<bool>("answered");
        const QByteArray ping = packetOf({CommandMessage::ping().toAmf()});
        const QByteArray head = "POST /blazeds/messagebroker/amf HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                "Content-Type: application/x-amf\r\nContent-Length: ";
        QTest::newRow("idle from the start") << QByteArray() << false << false;
        QTest::newRow("head never ends") << QByteArray("POST /blazeds/messagebroker/amf HTTP/1.1\r\nHost: 127") << false << false;
        QTest::newRow("body never ends") << head + "1000\r\n\r\n" + ping << false << false;
        // At one byte every 100 ms, 100000 bytes would take 10000 seconds. The row passes only if
        // the time allowed covers the body as a whole and does not start again with each byte.
        QTest::newRow("body trickles") << head + "100000\r\n\r\n" << true << false;
        // The one complete request, with a Content-Length that matches its body. It is answered,
        // and the connection is then closed for being idle.
        QTest::newRow("answered, then idle") << head + QByteArray::number(ping.size()) + "\r\n\r\n" + ping << false << true;
    }

    void slowAndIdleConnectionsAreClosed()
    {
        QFETCH(QByteArray, sent);
        QFETCH(bool, trickle);
        QFETCH(bool, answered);
        LocalGameServer::Settings settings;
        // All three limits are short and equal, so whichever one applies to a row, the wait stays
        // well below the 20 seconds allowed.
        settings.connections.headerTimeoutMs = 400;
        settings.connections.bodyTimeoutMs = 400;
        settings.connections.idleTimeoutMs = 400;
        LocalGameServer server(settings);
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, server.port());
        QVERIFY(socket.waitForConnected(5000));
        socket.write(sent);
        QByteArray answer;
        QTimer dribble;
        // One byte every 100 ms keeps bytes coming, but not the body to its end in time.
        connect(&dribble, &QTimer::timeout, &socket, [&socket] { socket.write("x"); });
        if (trickle)
            dribble.start(100);
        // The comma operator reads first and then gives the connection state as the condition, so
        // bytes that arrive just before the close are still collected.
        QTRY_VERIFY_WITH_TIMEOUT((answer += socket.readAll(), socket.state() == QAbstractSocket::UnconnectedState), 20000);
        // Works in both directions: the complete request must have its 200, and the others must
        // not.
        QCOMPARE(answer.startsWith("HTTP/1.1 200"), answered);
    }

    // Connections over the caps, per address and in total, get 503 and are closed; a place
    // freed is taken again.
    void connectionsAreCapped_data()
    {
        // In each row one cap is 3 and the other 100, so the fourth connection can run into only
        // one of them.
        QTest::addColumn<int>("perAddress");
        QTest::addColumn<int>("total");
        QTest::newRow("per address") << 3 << 100;
        QTest::newRow("in total") << 100 << 3;
    }

    void connectionsAreCapped()
    {
        QFETCH(int, perAddress);
        QFETCH(int, total);
        LocalGameServer::Settings settings;
        settings.connections.maxConnectionsPerAddress = perAddress;
        settings.connections.maxConnections = total;
        LocalGameServer server(settings);
        // Sockets can be neither copied nor moved, so the vector holds pointers to them.
        std::vector<std::unique_ptr<QTcpSocket>> held;
        for (int n = 0; n < 3; ++n) {
            held.push_back(std::make_unique<QTcpSocket>());
            held.back()->connectToHost(QHostAddress::LocalHost, server.port());
            QVERIFY(held.back()->waitForConnected(5000));
        }
        QTcpSocket extra;
        extra.connectToHost(QHostAddress::LocalHost, server.port());
        // Even the connection over the cap is established. The refusal comes afterwards, as an
        // HTTP answer followed by the close.
        QVERIFY(extra.waitForConnected(5000));
        QByteArray answer;
        // Nothing is sent on this socket, so the 503 has to come without a request.
        QTRY_VERIFY_WITH_TIMEOUT((answer += extra.readAll(), extra.state() == QAbstractSocket::UnconnectedState), 20000);
        QVERIFY2(answer.startsWith("HTTP/1.1 503"), answer.constData());
        // The held ones are served, and once one goes, a new caller is served too.
        held.front()->disconnectFromHost();
        // Destroys the socket whose place is to be freed. The other two stay open, so there is
        // room for one more.
        held.erase(held.begin());
        // The server learns of the close only when its events are processed, so a first ping may
        // still be refused. Each try sends a new one until a place is free.
        QTRY_VERIFY_WITH_TIMEOUT(call(server, {CommandMessage::ping().toAmf()}).messages.size() == 1, 20000);
    }

    void gatewaySurvivesMutatedPackets()
    {
        // Flip, drop and repeat bytes of real requests; every answer is a packet or a 400.
        GameRules rules(SampleData::create(QStringLiteral("pw-demo"), QStringLiteral("pw-empty"), 100));
        // Rules and ids are declared before the gateway, so they outlive it.
        const SessionIds ids;
        // The gateway is used directly, without HTTP in between, which keeps 1200 rounds quick and
        // lets any bytes through to it.
        AmfGateway gateway(rules, ids, false);
        auto question = std::make_shared<Question>();
        question->setQuestionID(5030);
        // Three different shapes: a bare command, a call with a record inside a list, and a call
        // with plain strings. Edits to them reach different parts of the decoder and of the
        // argument checks.
        const QList<QByteArray> seeds{
            packetOf({CommandMessage::ping().toAmf()}),
            packetOf({remoting(QStringLiteral("questionService"), QStringLiteral("submitQuestionAnswerSet"),
                               {1, QVariant::fromValue(std::make_shared<RecordList>(QVariantList{
                                       QVariant::fromValue<RecordPtr>(question)})),
                                QVariantList{1, 2, 3, 1, 2}})}),
            packetOf({remoting(QStringLiteral("userService"), QStringLiteral("userSignIn"),
                               {QStringLiteral("demo@gridsage.example"), QStringLiteral("pw-demo")})}),
        };
        // A fixed start value gives the same row of random numbers on every run, so a failure can
        // be followed up.
        quint32 state = 12345;
        // The lowest bits of such a generator repeat after very few steps, the last one simply
        // alternating. Dropping eight of them keeps the small remainders taken below from falling
        // into a pattern.
        const auto next = [&state] { state = state * 1103515245u + 12345u; return state >> 8; };
        int answered = 0;
        for (const QByteArray &seed : seeds) {
            for (int round = 0; round < 400; ++round) {
                QByteArray bytes = seed;
                // Makes one to four edits. The loop also stops when the bytes run out, as the
                // remainder by size in the next step would otherwise divide by zero.
                for (int edits = 1 + int(next() % 4); edits > 0 && !bytes.isEmpty(); --edits) {
                    const int at = int(next() % quint32(bytes.size()));
                    switch (next() % 3) {
                    case 0: bytes[at] = char(next()); break;
                    // Removes one to eight bytes, or fewer when the end comes first. The default
                    // case below repeats up to sixteen bytes in place, which shifts everything
                    // after them against the lengths already written.
                    case 1: bytes.remove(at, 1 + int(next() % 8)); break;
                    default: bytes.insert(at, bytes.mid(at, 1 + int(next() % 16))); break;
                    }
                }
                AmfGateway::Reply reply;
                bool answeredNow = false;
                // The answer arrives through a callback and may come later than the call returns,
                // so a flag records it. The callback refers to variables of this round, which is
                // why the answer is awaited before the next round starts.
                gateway.handle(bytes, QStringLiteral("127.0.0.1"), [&](const AmfGateway::Reply &r) {
                    reply = r;
                    answeredNow = true;
                });
                QVERIFY(QTest::qWaitFor([&] { return answeredNow; }, 10000));
                QVERIFY(reply.httpStatus == 200 || reply.httpStatus == 400);
                if (reply.httpStatus == 200) {
                    // A 200 counts only if its body is itself a packet that decodes.
                    QVERIFY(AmfPacket::decode(reply.body));
                    ++answered;
                }
            }
        }
        // Guards against an empty success: if every mutated packet were refused with 400, the
        // check of the replies would never have run.
        QVERIFY(answered > 0);
    }

    void replyFormsCarryTheSameData()
    {
        LocalGameServer small(LocalGameServer::Replies::Small);
        LocalGameServer full(LocalGameServer::Replies::Full);
        // Both servers get the very same bytes, so any difference between the replies comes from
        // the reply form alone.
        const QByteArray request = packetOf({remoting(QStringLiteral("userService"), QStringLiteral("getAllUserRanking"), {1})});
        const HttpResult a = exchange(m_network, small.endpoint(), &request);
        const HttpResult b = exchange(m_network, full.endpoint(), &request);
        QCOMPARE(a.status, 200);
        QCOMPARE(b.status, 200);
        QCOMPARE(a.contentType, QByteArray("application/x-amf"));
        // Small: DSK and ArrayCollection. Full: AcknowledgeMessage and plain arrays.
        QVERIFY(a.body.contains("DSK"));
        QVERIFY(a.body.contains(AmfClassNames::arrayCollection.latin1()));
        // Class names are written as plain text in AMF, so searching the raw bytes shows which
        // form was used. The test looks for the absence of the other form's names too.
        QVERIFY(!a.body.contains(AmfClassNames::acknowledgeMessage.latin1()));
        QVERIFY(b.body.contains(AmfClassNames::acknowledgeMessage.latin1()));
        QVERIFY(!b.body.contains(AmfClassNames::arrayCollection.latin1()));

        // Registers the record class with the codec, without which the decoded bodies would not
        // become UserResponse objects. No service client is created here that would do it.
        UserResponse::_initRemoteClassAlias();
        // Reduces a reply to names and points in their order, which no longer depends on the form
        // it was sent in. Any failure on the way gives an empty list, and an item that is not a
        // profile gives an empty name with -1.
        const auto rankingOf = [](const QByteArray &body) {
            const auto packet = AmfPacket::decode(body);
            const auto ack = packet ? AcknowledgeMessage::fromAmf(packet->messages.value(0).value) : std::nullopt;
            const auto reply = ack ? recordCast<UserResponse>(ack->body.value<RecordPtr>()) : nullptr;
            QList<QPair<QString, int>> rows;
            if (reply && reply->userProfileList()) {
                for (const QVariant &item : reply->userProfileList()->items()) {
                    const auto p = recordCast<UserProfile>(item.value<RecordPtr>());
                    rows << qMakePair(p ? p->name() : QString(), p ? p->points() : -1);
                }
            }
            return rows;
        };
        const auto x = rankingOf(a.body);
        // Without this check, two replies that both failed to decode would compare as equal empty
        // lists.
        QVERIFY(x.size() >= 10);
        QCOMPARE(rankingOf(b.body), x);
    }

    void photos_data()
    {
        // The paths are set on the base URL as they stand. Anything that is not the number of a
        // known player followed by .jpg must give 404, including a path that leads out of the
        // image folder.
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::newRow("known player") << "/images/player/1001.jpg" << 200;
        QTest::newRow("last player") << "/images/player/1320.jpg" << 200;
        QTest::newRow("unknown player") << "/images/player/999.jpg" << 404;
        QTest::newRow("not a number") << "/images/player/abc.jpg" << 404;
        QTest::newRow("no extension") << "/images/player/1001" << 404;
        QTest::newRow("climbing out") << "/images/player/../../etc/passwd" << 404;
    }

    void photos()
    {
        QFETCH(QString, path);
        QFETCH(int, status);
        LocalGameServer server;
        QUrl url = server.baseUrl();
        url.setPath(path);
        const HttpResult result = exchange(m_network, url, nullptr);
        QCOMPARE(result.status, status);
        if (status == 200) {
            QCOMPARE(result.contentType, QByteArray("image/jpeg"));
            // Naming the format makes the decoder accept JPEG data only, so a picture of another
            // kind sent as image/jpeg would fail.
            const QImage image = QImage::fromData(result.body, "JPG");
            QVERIFY(!image.isNull());
            QVERIFY(image.width() >= 100);
        }
    }

    void pages()
    {
        LocalGameServer server;
        // Uses the addresses the server itself gives out, so these and the pages behind them are
        // tested together.
        for (const QUrl &url : {server.helpUrl(), server.newsUrl()}) {
            const HttpResult result = exchange(m_network, url, nullptr);
            QCOMPARE(result.status, 200);
            QVERIFY(result.contentType.startsWith("text/html"));
            QVERIFY(result.body.contains("<title>"));
        }
        QUrl missing = server.baseUrl();
        missing.setPath(QStringLiteral("/nothing.html"));
        // An unknown page must be told apart from the real ones, or the checks for 200 above would
        // prove little.
        QCOMPARE(exchange(m_network, missing, nullptr).status, 404);
    }
};

// Supplies main and the application object. Without its event loop neither the servers nor the
// network calls would move on.
QTEST_MAIN(tst_gameserverwire)
#include "tst_gameserverwire.moc"
