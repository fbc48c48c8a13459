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
};

void tst_remotingchannel::pingThenCallsWithServerIdAndCookie()
{
    ScriptedAmfServer server;
    server.setScript([](const ScriptedAmfServer::Request &request) {
        return ack(request.call->body.value(0));
    });
    auto remote = makeRemote(server.endpoint(), QStringLiteral("userService"));
    Responder responder;
    QSignalSpy results(&responder, &Responder::result);
    responder.watch(remote->call(QStringLiteral("echo"), {QStringLiteral("one")}));
    QVERIFY(results.wait());
    responder.watch(remote->call(QStringLiteral("echo"), {2}));
    QVERIFY(results.wait());
    QCOMPARE(results.at(0).at(0).toString(), QStringLiteral("one"));
    QCOMPARE(results.at(1).at(0).toInt(), 2);

    const QList<ScriptedAmfServer::Request> &requests = server.requests();
    QCOMPARE(requests.size(), 3);
    QVERIFY(requests.at(0).command);
    QCOMPARE(requests.at(0).command->operation, 5);
    QCOMPARE(requests.at(0).command->headers.value("DSId").toString(), QStringLiteral("nil"));
    QCOMPARE(requests.at(0).responseUri, QStringLiteral("/1"));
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
    first.watch(remote->call(QStringLiteral("echo"), {QStringLiteral("A")}));
    second.watch(remote->call(QStringLiteral("other"), {QStringLiteral("B")}));
    QTRY_COMPARE(firstResults.size() + secondResults.size(), 2);
    QTest::qWait(50);
    QCOMPARE(firstResults.size(), 1);
    QCOMPARE(secondResults.size(), 1);
    QCOMPARE(firstResults.at(0).at(0).toString(), QStringLiteral("A"));
    QCOMPARE(secondResults.at(0).at(0).toString(), QStringLiteral("B"));
}

void tst_remotingchannel::faults_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("code");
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
    QSignalSpy clientFaults(remote.get(), &RemoteObject::fault);
    Responder responder;
    QSignalSpy results(&responder, &Responder::result);
    QSignalSpy faults(&responder, &Responder::fault);
    responder.watch(remote->call(QStringLiteral("echo"), {1}));
    QVERIFY(faults.wait());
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
    responder.reset();  // the screen was left

    auto gone = makeRemote(server.endpoint(), QStringLiteral("userService"));
    Responder orphan;
    QSignalSpy orphanResults(&orphan, &Responder::result);
    orphan.watch(gone->call(QStringLiteral("echo"), {}));
    gone.reset();  // the client went with its screen, and its calls with it

    QTRY_COMPARE(server.requests().size(), 3);
    QTest::qWait(100);
    QCOMPARE(delivered, 0);
    QCOMPARE(orphanResults.size(), 0);
}

void tst_remotingchannel::oneChannelPerUrl()
{
    const QUrl url(QStringLiteral("http://127.0.0.1:1/blazeds/messagebroker/amf"));
    QCOMPARE(RemotingChannel::forEndpoint(url), RemotingChannel::forEndpoint(url));
    QVERIFY(RemotingChannel::forEndpoint(url) != RemotingChannel::forEndpoint(QUrl(QStringLiteral("http://127.0.0.1:2/x"))));
}

QTEST_GUILESS_MAIN(tst_remotingchannel)
#include "tst_remotingchannel.moc"
