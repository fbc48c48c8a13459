/*
 * Drives the remote service clients against ScriptedAmfServer, an AMF server in the test process
 * whose script decides the reply to each call. A test sets the script, builds a client on
 * server.endpoint(), hands the pending call to a Responder and watches its result and fault
 * signals with QSignalSpy. Afterwards it can read the messages the server received. Request 0 is
 * the channel's ping, so calls are counted from index 1. Between them the tests cover how clients
 * are set up, how arguments travel, how replies become typed records and which signal an outcome
 * ends in.
 */
#include "ScriptedAmfServer.h"

#include "remoting/AmfTypes.h"
#include "remoting/PendingCall.h"
#include "remoting/Responder.h"
#include "services/GridsageDataService.h"
#include "services/PlayerService.h"
#include "services/QuestionService.h"
#include "services/UserService.h"
#include "valueObjects/GridsageAuditResponse.h"
#include "valueObjects/PlayerResponse.h"
#include "valueObjects/QuestionResponse.h"
#include "valueObjects/UserProfile.h"
#include "valueObjects/UserResponse.h"
#include "valueObjects/record/RemoteClassRegistry.h"

#include <QSignalSpy>
#include <QtTest>

using Request = ScriptedAmfServer::Request;
using Response = ScriptedAmfServer::Response;

namespace {
// Wraps a body in a Response and leaves its other fields at their defaults.
// failuresReachFaultHandler() starts from this and then sets the kind and the fault fields itself.
Response reply(const QVariant &body, AcknowledgeMessage::Form form = AcknowledgeMessage::Small)
{
    Response response;
    response.body = body;
    response.form = form;
    return response;
}

// Builds a reply whose status and message vary while its one profile stays fixed, so tests can
// look for "Orla Penvik" in whatever arrives. Both records go into the QVariant as RecordPtr,
// because value<RecordPtr>() on the reading side matches the stored type and not a shared pointer
// to a derived class.
QVariant userResponse(int statusID, const QString &message)
{
    auto response = std::make_shared<UserResponse>();
    response->setStatusID(statusID);
    response->setStatusMessage(message);
    auto profile = std::make_shared<UserProfile>();
    profile->setId(41);
    profile->setName(QStringLiteral("Orla Penvik"));
    profile->setTokens(6);
    response->setUserProfileList(QVariantList{QVariant::fromValue<RecordPtr>(profile)});
    return QVariant::fromValue<RecordPtr>(response);
}

// Keeps the order of operations(). The lists in construction() are compared as they stand, so
// adding or moving an operation in a client means changing them too.
QStringList operationNames(const RemoteService &service)
{
    QStringList names;
    for (const RemoteOperation &operation : service.serviceControl()->operations())
        names << operation.name;
    return names;
}
}

class tst_services : public QObject
{
    Q_OBJECT
private slots:
    void construction();
    void twoDestinationsShareOneUrl();
    void refusalReachesResultHandler_data();
    void refusalReachesResultHandler();
    void failuresReachFaultHandler_data();
    void failuresReachFaultHandler();
    void clientsNeverSeeEachOthersOutcomes();
    void argumentsByPosition();
    void elementResultType();
};

void tst_services::construction()
{
    const UserService users;
    QCOMPARE(users.endpoint(), QUrl(QStringLiteral("http://localhost:8080/blazeds/messagebroker/amf")));
    QCOMPARE(users.destination(), QStringLiteral("userService"));
    QCOMPARE(operationNames(users), (QStringList{"forgotUserPassword", "createUser", "getUserProfileByID",
        "getAllUserRanking", "getUserProfileByEmail", "userSignIn", "initUserProfile", "changePassword"}));
    const RemoteOperation *init = users.serviceControl()->operation(QStringLiteral("initUserProfile"));
    // Compares addresses: a record type has one static descriptor, and the operation must point at
    // that very object. initUserProfile declares a type for the elements of a list, userSignIn one
    // for the reply as a whole.
    QCOMPARE(init->elementResultType, &UserProfile::staticRecordType());
    QCOMPARE(users.serviceControl()->operation(QStringLiteral("userSignIn"))->resultType, &UserResponse::staticRecordType());

    // Two clients of one class on one URL exist side by side here, and the first must still report
    // its full setup after the second was made. No call is made, so nothing has to listen at this
    // address.
    const QuestionService questions(QUrl(QStringLiteral("http://127.0.0.1:1/amf")));
    const QuestionService second(QUrl(QStringLiteral("http://127.0.0.1:1/amf")));
    QCOMPARE(questions.destination(), QStringLiteral("questionService"));
    QCOMPARE(operationNames(questions), (QStringList{"getQuestionSet", "getUserQuestions",
        "getUserQuestionsAnsweredToDate", "submitQuestion", "initQuestion", "submitQuestionAnswerSet",
        "initQuestionDetail", "getUserQuestionsAnsweredThisWeek"}));
    const PlayerService players;
    QCOMPARE(players.destination(), QStringLiteral("playerService"));
    QCOMPARE(operationNames(players), (QStringList{"getQualifiedPlayerList", "getPlayerList", "getPlayerByID",
        "initPlayer", "getQualifiedPlayerListByLastName", "getPlayerListByLastName"}));
    const GridsageDataService best;
    QCOMPARE(best.destination(), QStringLiteral("gridsageDataService"));
    QCOMPARE(operationNames(best), QStringList{"getGridsageOfTheWeek"});

    // Every alias a reply may carry is registered once the clients exist.
    for (const char *alias : {"com.gridsage.user.UserProfile", "com.gridsage.user.UserResponse",
                              "com.gridsage.player.Player", "com.gridsage.player.PlayerResponse",
                              "com.gridsage.question.Question", "com.gridsage.question.QuestionDetail",
                              "com.gridsage.question.QuestionResponse",
                              "com.gridsage.gridsageAudit.GridsageAuditResponse"})
        QVERIFY2(RemoteClassRegistry::lookup(QString::fromLatin1(alias)), alias);
}

void tst_services::twoDestinationsShareOneUrl()
{
    ScriptedAmfServer server;
    // Both clients get a UserResponse, whatever they asked for. The test is about the requests, so
    // it lets the player call end either way and waits until results and faults together make two.
    server.setScript([](const Request &) { return reply(userResponse(1, QString())); });
    UserService users(server.endpoint());
    PlayerService players(server.endpoint());
    Responder responder;
    QSignalSpy outcomes(&responder, &Responder::fault);
    QSignalSpy results(&responder, &Responder::result);
    responder.watch(users.getUserProfileByID(12));
    responder.watch(players.getPlayerList(12));
    QTRY_COMPARE(results.size() + outcomes.size(), 2);

    QCOMPARE(server.requests().size(), 3);  // one ping for the shared channel, then the calls
    QVERIFY(server.requests().at(0).command);
    const RemotingMessage &a = *server.requests().at(1).call;
    const RemotingMessage &b = *server.requests().at(2).call;
    QCOMPARE(users.endpoint(), players.endpoint());
    // Both calls pass 12 as their single argument, so the two bodies must be equal. Destination is
    // the field in which the messages are expected to differ.
    QCOMPARE(a.body, b.body);
    QCOMPARE(a.headers, b.headers);
    QCOMPARE(a.clientId, b.clientId);
    // Compared as sets, because the two calls may reach the server in either order.
    QCOMPARE(QSet<QString>({a.destination, b.destination}), QSet<QString>({"userService", "playerService"}));
}

void tst_services::refusalReachesResultHandler_data()
{
    QTest::addColumn<int>("form");
    QTest::newRow("small acknowledgement") << int(AcknowledgeMessage::Small);
    QTest::newRow("full acknowledgement") << int(AcknowledgeMessage::Full);
}

void tst_services::refusalReachesResultHandler()
{
    QFETCH(int, form);
    ScriptedAmfServer server;
    // Puts the first argument of the call into the message, so the check further down also proves
    // that the reply belongs to this sign-in. The form is captured by value and cast back from the
    // int of the data column.
    server.setScript([form](const Request &request) {
        return reply(userResponse(0, QStringLiteral("No account for ") + request.call->body.value(0).toString()),
                     AcknowledgeMessage::Form(form));
    });
    UserService users(server.endpoint());
    Responder signOnResponder;
    QSignalSpy results(&signOnResponder, &Responder::result);
    QSignalSpy faults(&signOnResponder, &Responder::fault);
    signOnResponder.watch(users.userSignIn(QStringLiteral("nobody@mail.example"), QStringLiteral("pw1")));
    // A refusal is an ordinary reply with status 0, so it must come through result. If it came as
    // a fault instead, this wait would run out and fail the test.
    QVERIFY(results.wait());
    QCOMPARE(faults.size(), 0);
    const auto response = Responder::recordOf<UserResponse>(results.at(0).at(0));
    QVERIFY(response);
    QCOMPARE(response->statusID(), 0);
    QCOMPARE(response->statusMessage(), QStringLiteral("No account for nobody@mail.example"));
    const auto profile = recordCast<UserProfile>(response->userProfileList()->at(0).value<RecordPtr>());
    QCOMPARE(profile->name(), QStringLiteral("Orla Penvik"));
    // The arguments travel in the order of the call, first the address and then the password.
    QCOMPARE(server.requests().last().call->body, (QVariantList{"nobody@mail.example", "pw1"}));
}

void tst_services::failuresReachFaultHandler_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QVariant>("body");
    QTest::addColumn<QString>("code");
    // The first three rows break the exchange at the connection, the HTTP status and the body, and
    // each has its own fault code. "error message" is a well-formed reply that carries a fault,
    // and its code must come through as the server sent it.
    QTest::newRow("dropped connection") << int(Response::Drop) << QVariant() << Fault::sendFailed;
    QTest::newRow("http 500") << int(Response::HttpStatus) << QVariant() << Fault::httpFailed;
    QTest::newRow("garbled body") << int(Response::Garbled) << QVariant() << Fault::malformedReply;
    QTest::newRow("error message") << int(Response::Error) << QVariant() << QStringLiteral("Server.Processing");
    // This row and the next are proper acknowledgements. They fail later, when the body cannot be
    // turned into the UserResponse that userSignIn declares as its result type.
    QTest::newRow("reply of another type") << int(Response::Acknowledge)
        << QVariant::fromValue<RecordPtr>(std::make_shared<PlayerResponse>()) << Fault::conversionFailed;
    QTest::newRow("no reply record") << int(Response::Acknowledge) << QVariant(QStringLiteral("text")) << Fault::conversionFailed;
}

void tst_services::failuresReachFaultHandler()
{
    QFETCH(int, kind);
    QFETCH(QVariant, body);
    QFETCH(QString, code);
    ScriptedAmfServer server;
    // The fault fields and status are the same in all rows; kind and body are what a row changes.
    // Capturing by reference works because the test waits for the outcome while these locals are
    // alive.
    server.setScript([&](const Request &) {
        Response response = reply(body);
        response.kind = Response::Kind(kind);
        response.status = 500;
        response.faultCode = QStringLiteral("Server.Processing");
        response.faultString = QStringLiteral("Database unavailable");
        return response;
    });
    UserService users(server.endpoint());
    QSignalSpy clientFaults(&users, &RemoteService::fault);
    Responder responder;
    QSignalSpy results(&responder, &Responder::result);
    QSignalSpy faults(&responder, &Responder::fault);
    responder.watch(users.userSignIn(QStringLiteral("a@mail.example"), QStringLiteral("pw1")));
    QVERIFY(faults.wait());
    // Leaves time for a second outcome to turn up. Without the pause, a call that reported both a
    // fault and a result could pass the two counts below.
    QTest::qWait(50);
    QCOMPARE(results.size(), 0);
    QCOMPARE(faults.size(), 1);
    QCOMPARE(faults.at(0).at(0).value<Fault>().faultCode, code);
    // The client has a fault signal of its own beside the responder's, and it too must fire once
    // for the call.
    QCOMPARE(clientFaults.size(), 1);
}

void tst_services::clientsNeverSeeEachOthersOutcomes()
{
    ScriptedAmfServer server;
    // Echoes the argument as the status message, so each result names the call it answers and a
    // result that strays to the other responder shows up in the wrong list.
    server.setScript([](const Request &request) {
        return reply(userResponse(1, request.call->body.value(0).toString()));
    });
    UserService first(server.endpoint());
    UserService second(server.endpoint());
    Responder firstResponder;
    Responder secondResponder;
    QStringList firstSeen;
    QStringList secondSeen;
    connect(&firstResponder, &Responder::result, this, [&firstSeen](const QVariant &value) {
        firstSeen << Responder::recordOf<UserResponse>(value)->statusMessage();
    });
    connect(&secondResponder, &Responder::result, this, [&secondSeen](const QVariant &value) {
        secondSeen << Responder::recordOf<UserResponse>(value)->statusMessage();
    });
    // Interleaves the calls as first0, second0, first1 and so on, to have calls of both clients
    // under way together on one URL.
    for (int i = 0; i < 3; ++i) {
        firstResponder.watch(first.getUserProfileByEmail(QStringLiteral("first%1").arg(i)));
        secondResponder.watch(second.getUserProfileByEmail(QStringLiteral("second%1").arg(i)));
    }
    QTRY_COMPARE(firstSeen.size() + secondSeen.size(), 6);
    QTest::qWait(50);
    // Replies may come back in any order, so the lists are sorted first. What counts is which
    // responder saw them.
    firstSeen.sort();
    secondSeen.sort();
    QCOMPARE(firstSeen, (QStringList{"first0", "first1", "first2"}));
    QCOMPARE(secondSeen, (QStringList{"second0", "second1", "second2"}));
}

void tst_services::argumentsByPosition()
{
    ScriptedAmfServer server;
    server.setScript([](const Request &) {
        return reply(QVariant::fromValue<RecordPtr>(std::make_shared<QuestionResponse>()));
    });
    QuestionService questions(server.endpoint());
    auto question = std::make_shared<Question>();
    question->setQuestionOwner(41);
    question->setPlayer1(QStringLiteral("Tam Rivon"));
    question->setQuestionEvent(QStringLiteral("start"));
    Responder responder;
    QSignalSpy results(&responder, &Responder::result);
    // 1 << 30 is 1073741824, while an AMF3 integer has 29 bits and ends at 268435455. Such a value
    // has to travel as a double, as the metaType check below confirms.
    responder.watch(questions.submitQuestion(question, 1 << 30));
    // Passes the same question twice on purpose, to see whether it arrives as one object.
    responder.watch(questions.submitQuestionAnswerSet(41, {question, question}, {1, 3}));
    QTRY_COMPARE(results.size(), 2);

    const QVariantList submit = server.requests().at(1).call->body;
    QCOMPARE(submit.size(), 2);
    const auto sent = recordCast<Question>(submit.at(0).value<RecordPtr>());
    QVERIFY(sent);
    QCOMPARE(sent->questionOwner(), 41);
    QCOMPARE(sent->player1(), QStringLiteral("Tam Rivon"));
    QCOMPARE(submit.at(1).metaType(), QMetaType::fromType<double>());  // beyond 29 bits
    QCOMPARE(submit.at(1).toDouble(), double(1 << 30));

    const QVariantList answers = server.requests().at(2).call->body;
    QCOMPARE(answers.at(0).toInt(), 41);
    const RecordListPtr set = answers.at(1).value<RecordListPtr>();
    QVERIFY(set);
    QCOMPARE(set->size(), 2);
    // Equal pointers mean that the second entry came as a reference to the first and was resolved
    // to the same record. Two copies with equal fields would fail here.
    QCOMPARE(set->at(0).value<RecordPtr>(), set->at(1).value<RecordPtr>());  // one object, sent once
    QCOMPARE(answers.at(2).value<RecordListPtr>()->items(), (QVariantList{1, 3}));
}

void tst_services::elementResultType()
{
    ScriptedAmfServer server;
    server.setScript([](const Request &) {
        // An object without a class name, as opposed to the typed profile beside it. The client
        // must turn it into a UserProfile with the element type declared for initUserProfile,
        // taking the fields by name.
        auto anonymous = AmfObject::create();
        anonymous->dynamic = true;
        anonymous->insert(QStringLiteral("name"), QStringLiteral("Sela Dorn"));
        anonymous->insert(QStringLiteral("tokens"), 2);
        auto typed = std::make_shared<UserProfile>();
        typed->setName(QStringLiteral("Brin Tesk"));
        return reply(QVariantList{QVariant::fromValue<RecordPtr>(typed), QVariant::fromValue(anonymous)});
    });
    UserService users(server.endpoint());
    Responder responder;
    QSignalSpy results(&responder, &Responder::result);
    responder.watch(users.initUserProfile());
    QVERIFY(results.wait());
    const RecordListPtr list = Responder::listOf(results.at(0).at(0));
    QVERIFY(list);
    QCOMPARE(list->size(), 2);
    // The typed entry comes through as the profile it already was, and the order of the list is
    // kept.
    QCOMPARE(recordCast<UserProfile>(list->at(0).value<RecordPtr>())->name(), QStringLiteral("Brin Tesk"));
    const auto converted = recordCast<UserProfile>(list->at(1).value<RecordPtr>());
    QCOMPARE(converted->name(), QStringLiteral("Sela Dorn"));
    QCOMPARE(converted->tokens(), 2);
}

QTEST_GUILESS_MAIN(tst_services)
#include "tst_services.moc"
