/*
 * Makes remote calls against a scripted AMF server and checks which outcome reaches the caller. A
 * test scripts the server's answers, builds a client with makeRemote and hands the resulting
 * PendingCall to a Responder, whose result and fault signals are collected. Calls to one endpoint
 * URL share a channel, which pings before the first call and then sends the session's id and
 * cookie. Outcomes come from the event loop, so the listeners are connected first and the checks
 * follow a wait.
 */
#include "ScriptedAmfServer.h"

#include "remoting/AmfTypes.h"
#include "remoting/PendingCall.h"
#include "remoting/RemoteObject.h"
#include "remoting/RemotingChannel.h"
#include "remoting/Responder.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

using Response = ScriptedAmfServer::Response;

namespace {
// The operation list decides which names can be called: echo and other are known, while a name
// outside the list, such as missing, ends in a fault. Operations, endpoint and destination are all
// in place before initialize runs.
std::unique_ptr<RemoteObject> makeRemote(const QUrl &endpoint, const QString &destination)
{
    auto remote = std::make_unique<RemoteObject>();
    remote->setOperations({{QStringLiteral("echo")}, {QStringLiteral("other")}});
    remote->setEndpoint(endpoint);
    remote->setDestination(destination);
    remote->initialize();
    return remote;
}

Response ack(const QVariant &body)
{
    Response response;
    response.body = body;
    return response;
}

// The packet with the u32 length of its first message (a packet without headers) set to length.
QByteArray withMessageLength(QByteArray packet, quint32 length)
{
    // A packet opens with three u16 fields, the version, the header count and the message count,
    // so without headers the first message starts at byte 6. With headers, the patch would land on
    // other bytes.
    qsizetype at = 6;
    // Steps over the target and response URIs, each a big-endian u16 length followed by that many
    // bytes. With URIs of 11 and 4 bytes, at goes from 6 to 19 to 25, where the length field
    // begins. The quint8 casts keep bytes above 0x7F from being read as negative.
    for (int uri = 0; uri < 2; ++uri)
        at += 2 + ((quint8(packet.at(at)) << 8) | quint8(packet.at(at + 1)));
    // The high byte goes first, with shifts of 24, 16, 8 and 0. Four bytes are overwritten in
    // place, so the stated length changes while the body and the packet's size do not.
    for (int i = 0; i < 4; ++i)
        packet[at + i] = char(length >> (24 - 8 * i));
    return packet;
}
}

class tst_remotingchannel : public QObject
{
    Q_OBJECT
private slots:
    void pingThenCallsWithServerIdAndCookie();
    void concurrentCallsMatchTheirReplies();
    void faults_data();
    void faults();
    void outcomeIsNeverSynchronous();
    void lateOutcomeFindsNothing();
    void oneChannelPerUrl();
    void anyEnvelopeLength_data();
    void anyEnvelopeLength();
    void redirects_data();
    void redirects();
    void sizeCapActsAsBytesArrive_data();
    void sizeCapActsAsBytesArrive();
};

void tst_remotingchannel::pingThenCallsWithServerIdAndCookie()
{
    ScriptedAmfServer server;
    // The script reads request.call without a check, so it depends on being run for requests that
    // carry a call.
    server.setScript([](const ScriptedAmfServer::Request &request) {
        return ack(request.call->body.value(0));
    });
    auto remote = makeRemote(server.endpoint(), QStringLiteral("userService"));
    Responder responder;
    QSignalSpy results(&responder, &Responder::result);
    responder.watch(remote->call(QStringLiteral("echo"), {QStringLiteral("one")}));
    // wait() sees just the signals that come after it starts; nothing is missed, since no outcome
    // is delivered before the event loop runs. Waiting between the calls also fixes their order:
    // request 1 is the first call and request 2 the second.
    QVERIFY(results.wait());
    responder.watch(remote->call(QStringLiteral("echo"), {2}));
    QVERIFY(results.wait());
    QCOMPARE(results.at(0).at(0).toString(), QStringLiteral("one"));
    QCOMPARE(results.at(1).at(0).toInt(), 2);

    const QList<ScriptedAmfServer::Request> &requests = server.requests();
    // One ping and two calls make three: the second call uses the session already opened and does
    // not ping again.
    QCOMPARE(requests.size(), 3);
    QVERIFY(requests.at(0).command);
    QCOMPARE(requests.at(0).command->operation, 5);
    // The ping goes out before the server has issued an id, so it carries the text nil. The calls
    // after it must carry the issued id.
    QCOMPARE(requests.at(0).command->headers.value("DSId").toString(), QStringLiteral("nil"));
    QCOMPARE(requests.at(0).responseUri, QStringLiteral("/1"));
    // Response URIs keep counting from the ping into the calls, so request 1 carries /2 and
    // request 2 carries /3.
    for (int i = 1; i < 3; ++i) {
        QVERIFY(requests.at(i).call);
        QCOMPARE(requests.at(i).responseUri, QStringLiteral("/%1").arg(i + 1));
        QCOMPARE(requests.at(i).call->headers.value("DSId").toString(), ScriptedAmfServer::serverId());
        QCOMPARE(requests.at(i).call->destination, QStringLiteral("userService"));
        QCOMPARE(requests.at(i).call->operation, QStringLiteral("echo"));
        QCOMPARE(requests.at(i).cookieHeader, QByteArray("JSESSIONID=session-1"));
    }
}

void tst_remotingchannel::concurrentCallsMatchTheirReplies()
{
    ScriptedAmfServer server;
    server.setScript([](const ScriptedAmfServer::Request &request) {
        return ack(request.call->body.value(0));
    });
    auto remote = makeRemote(server.endpoint(), QStringLiteral("questionService"));
    Responder first;
    Responder second;
    QSignalSpy firstResults(&first, &Responder::result);
    QSignalSpy secondResults(&second, &Responder::result);
    // Both calls are made before the event loop runs, so they are pending together and each reply
    // has to be paired with its own caller.
    first.watch(remote->call(QStringLiteral("echo"), {QStringLiteral("A")}));
    second.watch(remote->call(QStringLiteral("other"), {QStringLiteral("B")}));
    // The sum is awaited because either reply may come first. A sum of 2 could also mean one
    // responder was hit twice, so the counts are checked separately after a pause for strays.
    QTRY_COMPARE(firstResults.size() + secondResults.size(), 2);
    QTest::qWait(50);
    QCOMPARE(firstResults.size(), 1);
    QCOMPARE(secondResults.size(), 1);
    QCOMPARE(firstResults.at(0).at(0).toString(), QStringLiteral("A"));
    QCOMPARE(secondResults.at(0).at(0).toString(), QStringLiteral("B"));
}

void tst_remotingchannel::faults_data()
{
    // The kind travels as an int and is cast back to the enum in the script. A row's values must
    // have exactly the types of their columns, hence the int casts below.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("code");
    // Here the server's own fault code must come through unchanged. The other rows expect codes
    // defined by Fault.
    QTest::newRow("error message") << int(Response::Error) << 200 << QStringLiteral("Server.Processing");
    QTest::newRow("http 500") << int(Response::HttpStatus) << 500 << Fault::httpFailed;
    QTest::newRow("dropped connection") << int(Response::Drop) << 0 << Fault::sendFailed;
    QTest::newRow("garbled body") << int(Response::Garbled) << 200 << Fault::malformedReply;
    QTest::newRow("reply over the size cap") << int(Response::Huge) << 200 << Fault::malformedReply;
}

void tst_remotingchannel::faults()
{
    QFETCH(int, kind);
    QFETCH(int, status);
    QFETCH(QString, code);
    ScriptedAmfServer server;
    // The row's values are captured by reference, which holds because they are declared before the
    // server and so outlive it. The fault texts are filled in for every kind, but their exact
    // wording is checked just for the error message.
    server.setScript([&](const ScriptedAmfServer::Request &) {
        Response response;
        response.kind = Response::Kind(kind);
        response.status = status;
        response.faultCode = QStringLiteral("Server.Processing");
        response.faultString = QStringLiteral("Refused by the gateway");
        response.faultDetail = QStringLiteral("No session for this client");
        return response;
    });
    auto remote = makeRemote(server.endpoint(), QStringLiteral("userService"));
    // A failed call is reported by the client's own fault signal as well as to the responder; one
    // of each is expected.
    QSignalSpy clientFaults(remote.get(), &RemoteObject::fault);
    Responder responder;
    QSignalSpy results(&responder, &Responder::result);
    QSignalSpy faults(&responder, &Responder::fault);
    responder.watch(remote->call(QStringLiteral("echo"), {1}));
    QVERIFY(faults.wait());
    // A second fault or a stray result would show up during this pause.
    QTest::qWait(50);
    QCOMPARE(faults.size(), 1);
    QCOMPARE(results.size(), 0);
    const Fault fault = faults.at(0).at(0).value<Fault>();
    QCOMPARE(fault.faultCode, code);
    QVERIFY(!fault.faultString.isEmpty());
    if (kind == Response::Error) {
        QCOMPARE(fault.faultString, QStringLiteral("Refused by the gateway"));
        QCOMPARE(fault.faultDetail, QStringLiteral("No session for this client"));
    }
    QCOMPARE(clientFaults.size(), 1);
}

void tst_remotingchannel::outcomeIsNeverSynchronous()
{
    // An unknown operation fails at once, and still only on the event loop.
    auto remote = makeRemote(QUrl(QStringLiteral("http://127.0.0.1:9/none")), QStringLiteral("x"));
    Responder responder;
    QSignalSpy faults(&responder, &Responder::fault);
    PendingCall *call = remote->call(QStringLiteral("missing"), {});
    // The call is still unfinished although its failure is already certain, which leaves the
    // caller time to attach a responder.
    QVERIFY(!call->isFinished());
    responder.watch(call);
    QCOMPARE(faults.size(), 0);
    QVERIFY(faults.wait());
    QCOMPARE(faults.size(), 1);
}

void tst_remotingchannel::lateOutcomeFindsNothing()
{
    ScriptedAmfServer server;
    server.setScript([](const ScriptedAmfServer::Request &) { return ack(QStringLiteral("late")); });
    auto remote = makeRemote(server.endpoint(), QStringLiteral("userService"));
    auto responder = std::make_unique<Responder>();
    int delivered = 0;
    connect(responder.get(), &Responder::result, this, [&delivered]() { ++delivered; });
    responder->watch(remote->call(QStringLiteral("echo"), {}));
    // The responder is destroyed before the event loop has run, so the reply comes back with
    // nobody to take it. The counter is a local of the test and can still be read afterwards.
    responder.reset();  // the screen was left

    auto gone = makeRemote(server.endpoint(), QStringLiteral("userService"));
    Responder orphan;
    QSignalSpy orphanResults(&orphan, &Responder::result);
    orphan.watch(gone->call(QStringLiteral("echo"), {}));
    gone.reset();  // the client went with its screen, and its calls with it

    // Two clients of one endpoint share a ping, so three requests mean that both calls reached the
    // server even though their receivers are gone. Checking the counts earlier would prove
    // nothing, as no reply would be due yet.
    QTRY_COMPARE(server.requests().size(), 3);
    QTest::qWait(100);
    QCOMPARE(delivered, 0);
    QCOMPARE(orphanResults.size(), 0);
}

void tst_remotingchannel::oneChannelPerUrl()
{
    const QUrl url(QStringLiteral("http://127.0.0.1:1/blazeds/messagebroker/amf"));
    // Sharing by URL is what lets separate clients of a gateway use one session. Nothing is sent
    // in this test.
    QCOMPARE(RemotingChannel::forEndpoint(url), RemotingChannel::forEndpoint(url));
    QVERIFY(RemotingChannel::forEndpoint(url) != RemotingChannel::forEndpoint(QUrl(QStringLiteral("http://127.0.0.1:2/x"))));
}

void tst_remotingchannel::anyEnvelopeLength_data()
{
    QTest::addColumn<int>("form");
    QTest::newRow("real") << 0;
    QTest::newRow("unknown") << 1;
    QTest::newRow("zero") << 2;
}

void tst_remotingchannel::anyEnvelopeLength()
{
    QFETCH(int, form);
    // The ping's acknowledgement and the call's come with the length the row names.
    ScriptedAmfServer server;
    // Form 0 leaves the packet as it is, form 1 writes 0xFFFFFFFF, AMF's mark for an unknown
    // length, and form 2 writes 0. The reader must find the body's end from the body itself in the
    // last two.
    server.setRewrite([form](const QByteArray &packet) {
        return form == 0 ? packet : withMessageLength(packet, form == 1 ? 0xFFFFFFFFu : 0u);
    });
    server.setScript([](const ScriptedAmfServer::Request &request) { return ack(request.call->body.value(0)); });
    auto remote = makeRemote(server.endpoint(), QStringLiteral("userService"));
    Responder responder;
    QSignalSpy results(&responder, &Responder::result);
    QSignalSpy faults(&responder, &Responder::fault);
    responder.watch(remote->call(QStringLiteral("echo"), {QStringLiteral("signed in")}));
    // Waiting for either outcome lets a fault end the wait at once instead of running into the
    // timeout.
    QTRY_COMPARE_WITH_TIMEOUT(results.size() + faults.size(), 1, 10000);
    // The message may be evaluated even when the check holds, so the inner test keeps at(0) off an
    // empty list.
    QVERIFY2(faults.isEmpty(), faults.isEmpty() ? "" : qPrintable(faults.at(0).at(0).value<Fault>().faultString));
    QCOMPARE(results.at(0).at(0).toString(), QStringLiteral("signed in"));
    // The id comes from the ping's acknowledgement, so this shows that the rewritten ping reply
    // was read too. Asking by the same URL finds the channel the call used.
    QCOMPARE(RemotingChannel::forEndpoint(server.endpoint())->serverId(), ScriptedAmfServer::serverId());
}

void tst_remotingchannel::redirects_data()
{
    QTest::addColumn<bool>("sameOrigin");
    QTest::newRow("to another origin") << false;
    QTest::newRow("on the same origin") << true;
}

void tst_remotingchannel::redirects()
{
    QFETCH(bool, sameOrigin);
    // The gateway sends the call (a sign-in, with its password) on with a 307.
    ScriptedAmfServer elsewhere;
    elsewhere.setScript([](const ScriptedAmfServer::Request &) { return ack(QStringLiteral("taken")); });
    ScriptedAmfServer server;
    // The same-origin target is the server's own URL with a query added, which the script
    // recognises by its ending. Otherwise the target is the second server.
    const QUrl target = sameOrigin ? QUrl(server.endpoint().toString() + QStringLiteral("?moved")) : elsewhere.endpoint();
    server.setScript([target](const ScriptedAmfServer::Request &request) {
        if (!request.path.endsWith("?moved")) {
            Response response;
            response.kind = Response::Redirect;
            response.status = 307;
            response.location = target;
            return response;
        }
        return ack(QStringLiteral("here"));
    });
    auto remote = makeRemote(server.endpoint(), QStringLiteral("userService"));
    Responder responder;
    QSignalSpy results(&responder, &Responder::result);
    QSignalSpy faults(&responder, &Responder::fault);
    responder.watch(remote->call(QStringLiteral("echo"), {QStringLiteral("a@b.example"), QStringLiteral("secret")}));
    QTRY_COMPARE_WITH_TIMEOUT(results.size() + faults.size(), 1, 10000);
    QTest::qWait(50);
    // A 307 keeps the method and body, so following it repeats the whole call. Within the origin
    // that gives the answer here; across origins the call must end in a fault.
    if (sameOrigin) {
        QCOMPARE(results.size(), 1);
        QCOMPARE(results.at(0).at(0).toString(), QStringLiteral("here"));
    } else {
        QCOMPARE(faults.size(), 1);
        QCOMPARE(results.size(), 0);
    }
    // Nothing of the call reached the other origin.
    QVERIFY(elsewhere.requests().isEmpty());
}

void tst_remotingchannel::sizeCapActsAsBytesArrive_data()
{
    QTest::addColumn<qint64>("bytes");
    // The qint64 cast gives the value the column's exact type.
    QTest::newRow("500 MB without a length") << qint64(500) * 1000 * 1000;
}

void tst_remotingchannel::sizeCapActsAsBytesArrive()
{
    QFETCH(qint64, bytes);
    ScriptedAmfServer server;
    server.setScript([bytes](const ScriptedAmfServer::Request &) {
        Response response;
        response.kind = Response::Stream;
        response.streamBytes = bytes;
        return response;
    });
    auto remote = makeRemote(server.endpoint(), QStringLiteral("userService"));
    Responder responder;
    QSignalSpy faults(&responder, &Responder::fault);
    responder.watch(remote->call(QStringLiteral("echo"), {1}));
    QVERIFY(faults.wait(60000));
    QCOMPARE(faults.at(0).at(0).value<Fault>().faultCode, Fault::malformedReply);
    // The fault can reach the client before the server notices that its stream has ended, so this
    // polls. The byte count is read after that.
    QTRY_VERIFY(server.streamEnded());
    // What was sent past the cap is what sits in the kernel's buffers on either side.
    qInfo() << "streamed MiB" << server.streamed() / (1024.0 * 1024.0);
    // The limit is the cap plus 16 MiB, or 16,777,216 bytes. The full stream of 500,000,000 bytes
    // is about 477 MiB, so a client that cut off late would stand out.
    QVERIFY2(server.streamed() < RemotingChannel::maxReplyBytes + 16 * 1024 * 1024,
             qPrintable(QString::number(server.streamed())));
}

// Runs the tests with an event loop but no GUI. The moc include below is needed because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_remotingchannel)
#include "tst_remotingchannel.moc"
