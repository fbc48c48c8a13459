// The local game server keeps its data in SQLite: what it accepted is there after a restart
// of the fixture on the same file, sign-ins included, and concurrent submissions stay
// consistent. Talked to with raw AMF packets over loopback HTTP.
#include "LocalGameServer.h"

#include "GameData.h"

#include "remoting/AmfMessages.h"
#include "remoting/AmfPacket.h"
#include "remoting/Uuid.h"
#include "remoting/Responder.h"
#include "valueObjects/Question.h"
#include "valueObjects/QuestionDetail.h"
#include "valueObjects/QuestionResponse.h"
#include "valueObjects/UserProfile.h"
#include "valueObjects/UserResponse.h"

#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Only builds the message and sends nothing, so the same helper serves calls that wait and
// requests sent in a burst.
QVariant remoting(const QString &destination, const QString &operation, const QVariantList &arguments,
                  const QString &dsId)
{
    RemotingMessage message;
    message.destination = destination;
    message.operation = operation;
    message.body = arguments;
    message.messageId = Uuid::create();
    message.headers.insert(MessageHeaders::dsId, dsId);
    return message.toAmf();
}

// Returns at once with the request under way, which lets the concurrency test start many before it
// reads one. Whoever calls it has to hand the reply to bodyOf(), which releases it.
QNetworkReply *post(QNetworkAccessManager &network, const LocalGameServer &server, const QVariant &message)
{
    AmfPacket packet;
    packet.messages << AmfPacketMessage{QStringLiteral("null"), QStringLiteral("/1"), QVariantList{message}};
    QNetworkRequest request(server.endpoint());
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-amf"));
    return network.post(request, packet.encode());
}

// The body of the one acknowledgement in a reply, or an invalid value.
QVariant bodyOf(QNetworkReply *reply)
{
    const auto packet = AmfPacket::decode(reply->readAll());
    // The bytes are read first and the reply is then given up for deletion, so a caller must not
    // use it again afterwards.
    reply->deleteLater();
    if (!packet || packet->messages.size() != 1)
        return {};
    const auto ack = AcknowledgeMessage::fromAmf(packet->messages[0].value);
    return ack ? ack->body : QVariant();
}

// Sends one message and waits for its body. A reply that takes longer than 15 seconds gives an
// invalid value, which statusOf() turns into -1.
QVariant call(QNetworkAccessManager &network, const LocalGameServer &server, const QVariant &message)
{
    QNetworkReply *reply = post(network, server, message);
    QSignalSpy finished(reply, &QNetworkReply::finished);
    // A reply that had finished before the spy was attached would never signal it, so the state is
    // looked at before waiting.
    if (!reply->isFinished() && !finished.wait(15000))
        return {};
    return bodyOf(reply);
}

// Pings without an id and returns the one the server assigns. It does not go through call(),
// because the id is in the acknowledgement's headers and bodyOf() hands back only the body.
QString issuedId(QNetworkAccessManager &network, const LocalGameServer &server)
{
    AmfPacket packet;
    packet.messages << AmfPacketMessage{QStringLiteral("null"), QStringLiteral("/1"), QVariantList{CommandMessage::ping().toAmf()}};
    QNetworkRequest request(server.endpoint());
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-amf"));
    QNetworkReply *reply = network.post(request, packet.encode());
    QSignalSpy finished(reply, &QNetworkReply::finished);
    finished.wait(15000);
    const auto answer = AmfPacket::decode(reply->readAll());
    reply->deleteLater();
    const auto ack = answer && !answer->messages.isEmpty() ? AcknowledgeMessage::fromAmf(answer->messages[0].value) : std::nullopt;
    return ack ? ack->headers.value(MessageHeaders::dsId).toString() : QString();
}

template<class T>
std::shared_ptr<T> recordIn(const QVariant &body)
{
    return Responder::recordOf<T>(body);
}

// User and question replies are different records, so both are tried. -1 stands for neither, and
// so for faults and time-outs as well, which keeps them apart from the server's own 0 and 1.
int statusOf(const QVariant &body)
{
    if (const auto user = recordIn<UserResponse>(body))
        return user->statusID();
    if (const auto question = recordIn<QuestionResponse>(body))
        return question->statusID();
    return -1;
}

// The records carry nothing but their id, so the server has to find the question by that alone.
QVariant questionList(const QList<int> &ids)
{
    QVariantList items;
    for (int id : ids) {
        auto q = std::make_shared<Question>();
        q->setQuestionID(id);
        items << QVariant::fromValue<RecordPtr>(q);
    }
    return items;
}

// Five open questions of this week for a user, by id.
QList<int> openSet(GameData &data, int userId)
{
    // Reads the server's own data instead of asking over HTTP. Questions the user owns or has
    // answered are left out, so the result changes once a set is submitted. With fewer than five
    // candidates the list is shorter, and callers that need five have to check.
    QList<int> ids;
    for (const QuestionEntry &q : data.questions) {
        if (q.week == data.currentWeek && q.owner != userId && !data.answerOf(userId, q.questionID) && ids.size() < 5)
            ids << q.questionID;
    }
    return ids;
}

QVariant newQuestion(GameData &data, int owner)
{
    // Takes the first two selectable running backs in list order. Every call on the same data
    // therefore gives a question on the same two players, in a new record.
    QList<int> players;
    for (const PlayerEntry &p : data.players) {
        if (p.availableForSelection && p.fantasyPosition == QLatin1String("RB") && players.size() < 2)
            players << p.playerID;
    }
    auto q = std::make_shared<Question>();
    q->setQuestionOwner(owner);
    q->setQuestionEvent(QStringLiteral("start"));
    q->setQuestionPPR(1);
    q->setQuestionPlayerCount(2);
    // value() gives 0 instead of failing when fewer than two players were found.
    q->setPlayer1ID(players.value(0));
    q->setPlayer2ID(players.value(1));
    return QVariant::fromValue<RecordPtr>(q);
}
}

// The servers run inside the test process, so a test can compare what was answered over HTTP with
// the data behind it. A restart is played by destroying one server and building another with the
// same settings. Account copies and counts must be taken before that, as the first server's data
// ends with it.
class tst_gameserverstore : public QObject
{
    Q_OBJECT

private:
    QNetworkAccessManager m_network;

    // Ties the account to the given client id on that server. Later requests count as signed in
    // only when they carry the same id.
    QVariant signIn(const LocalGameServer &server, const QString &email, const QString &password, const QString &id)
    {
        return call(m_network, server, remoting(QStringLiteral("userService"), QStringLiteral("userSignIn"), {email, password}, id));
    }

private slots:
    void keepsWhatItAcceptedAcrossARestart()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The same settings are given to both servers, which is what makes the second one open the
        // first one's file.
        LocalGameServer::Settings settings;
        settings.dataFile = dir.filePath(QStringLiteral("game.sqlite"));

        QString demoPassword;
        QString id;
        int demo = 0;
        // A copy, not a pointer, since it is compared after the first server is gone.
        UserAccount demoAfter;
        int answersBefore = 0;
        QList<int> answered;
        QList<int> votes;
        {
            LocalGameServer first(settings);
            QVERIFY(first.isListening());
            demoPassword = first.demoPassword();
            demo = first.demoUserId();
            // Counted before anything is submitted, so the set of five must show up later as
            // exactly five more.
            answersBefore = first.data().answers.size();
            id = issuedId(m_network, first);
            QCOMPARE(statusOf(call(m_network, first, remoting(QStringLiteral("userService"), QStringLiteral("createUser"),
                                                              {QStringLiteral("RookieCoach"), QStringLiteral("rookie@gridsage.example"),
                                                               QStringLiteral("touchdown6"), QStringLiteral("12345"),
                                                               QStringLiteral("Green Bay Packers")}, id))), 1);
            // The new account has to be signed in on this id before it can change its password in
            // the next step.
            QCOMPARE(statusOf(signIn(first, QStringLiteral("rookie@gridsage.example"), QStringLiteral("touchdown6"), id)), 1);
            // The pointer can be followed without a check because createUser has just been
            // confirmed with status 1.
            const int rookie = first.data().userByEmail(QStringLiteral("rookie@gridsage.example"))->id;
            QCOMPARE(statusOf(call(m_network, first, remoting(QStringLiteral("userService"), QStringLiteral("changePassword"),
                                                              {rookie, QStringLiteral("fieldgoal7")}, id))), 1);
            // The same id now changes over to the demo account. The order matters: the calls that
            // follow act for the demo user, and it is this sign-in that is looked for after the
            // restart.
            QCOMPARE(statusOf(signIn(first, first.demoEmail(), demoPassword, id)), 1);
            QCOMPARE(statusOf(call(m_network, first, remoting(QStringLiteral("questionService"), QStringLiteral("submitQuestion"),
                                                              {newQuestion(first.data(), demo), demo}, id))), 1);
            // Has to be worked out before the set is submitted, because answered questions no
            // longer count as open.
            answered = openSet(first.data(), demo);
            QCOMPARE(answered.size(), 5);
            // One answer differs from the others, so the set is not five equal values. The answers
            // belong to the questions by position.
            QCOMPARE(statusOf(call(m_network, first, remoting(QStringLiteral("questionService"), QStringLiteral("submitQuestionAnswerSet"),
                                                              {demo, questionList(answered), QVariantList{1, 1, 2, 1, 1}}, id))), 1);
            // Taken after the submission, so each count includes the demo user's own vote. The
            // order is that of answered, which the comparison by index below relies on.
            for (int question : answered)
                votes << first.data().questionById(question)->answerCount();
            demoAfter = *first.data().userById(demo);
        }

        LocalGameServer second(settings);
        QVERIFY(second.isListening());
        // The same demo password, printed again, and the same accounts.
        QCOMPARE(second.demoPassword(), demoPassword);
        QCOMPARE(second.demoUserId(), demo);
        // The sign-in on the client id survives: no one is signed out by a restart.
        const auto profile = recordIn<UserResponse>(call(m_network, second, remoting(QStringLiteral("userService"),
                                                                                     QStringLiteral("getUserProfileByID"), {demo}, id)));
        QVERIFY(profile);
        QCOMPARE(profile->statusID(), 1);
        QCOMPARE(second.data().userById(demo)->tokens, demoAfter.tokens);
        QCOMPARE(second.data().userById(demo)->points, demoAfter.points);
        // The question asked and the set answered.
        const auto asked = recordIn<QuestionResponse>(call(m_network, second, remoting(QStringLiteral("questionService"),
                                                                                       QStringLiteral("getUserQuestions"), {demo}, id)));
        QVERIFY(asked && asked->questionDetail());
        QCOMPARE(asked->questionDetail()->size(), 4);
        // A lost answer would make this smaller, and an answer stored twice would make it larger.
        QCOMPARE(second.data().answers.size(), answersBefore + 5);
        for (int n = 0; n < answered.size(); ++n) {
            QVERIFY(second.data().answerOf(demo, answered[n]));
            // The votes are checked for each question as well, since a right number of answers
            // alone would not show that each question's own count was kept.
            QCOMPARE(second.data().questionById(answered[n])->answerCount(), votes[n]);
        }
        QVERIFY(!openSet(second.data(), demo).contains(answered.first()));
        // The registered account with its changed password; the old one no longer works.
        const QString other = issuedId(m_network, second);
        QCOMPARE(statusOf(signIn(second, QStringLiteral("rookie@gridsage.example"), QStringLiteral("touchdown6"), other)), 0);
        QCOMPARE(statusOf(signIn(second, QStringLiteral("rookie@gridsage.example"), QStringLiteral("fieldgoal7"), other)), 1);
    }

    void dataFileAndFolderArePrivate()
    {
        QTemporaryDir dir;
        LocalGameServer::Settings settings;
        // Neither folder exists yet, so the server has to create both, and the permissions checked
        // are the ones it sets itself.
        settings.dataFile = dir.filePath(QStringLiteral("fresh/folder/game.sqlite"));
        LocalGameServer server(settings);
        QVERIFY(server.isListening());
        const QFileInfo file(settings.dataFile);
        QVERIFY(file.exists());
        // On Unix Qt also reports what the current user may do, as the User flags, next to the
        // Owner flags. These are masked out and the rest must match exactly. Mode 0600 leaves
        // ReadOwner and WriteOwner and passes, while 0640 would leave ReadGroup too and fail.
        QCOMPARE(file.permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
                 QFile::ReadOwner | QFile::WriteOwner);
        const QFileInfo folder(file.absolutePath());
        // The same test for mode 0700. A folder needs the execute bit as well, or its owner could
        // not open files in it.
        QCOMPARE(folder.permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Many copies of one request at once: the state changes as if they came one by one.
    void concurrentSubmissionsStayConsistent_data()
    {
        // The value is the name of the remote operation, and the test also uses it to choose the
        // arguments and the expected number of successes.
        QTest::addColumn<QString>("operation");
        QTest::newRow("one answer set 50 times") << "submitQuestionAnswerSet";
        QTest::newRow("50 questions") << "submitQuestion";
    }

    void concurrentSubmissionsStayConsistent()
    {
        QFETCH(QString, operation);
        QTemporaryDir dir;
        LocalGameServer::Settings settings;
        settings.dataFile = dir.filePath(QStringLiteral("game.sqlite"));
        int accepted = 0;
        int expected = 0;
        int demo = 0;
        UserAccount after;
        {
            LocalGameServer server(settings);
            demo = server.demoUserId();
            // Plenty of tokens, so that the number accepted depends on the rule being tested and
            // not on the balance.
            server.setTokens(server.demoEmail(), 50);
            const UserAccount before = *server.data().userById(demo);
            // Questions are accepted until the weekly allowance is used up: with an allowance of
            // 10 and 3 already asked, 7 of the 50 would pass. An answer set counts once, so 49 of
            // its 50 copies must be turned down.
            expected = operation == QLatin1String("submitQuestion")
                ? GameData::kWeeklyQuestionAllowance - before.questionsAskedThisWeek : 1;
            const QString id = issuedId(m_network, server);
            QCOMPARE(statusOf(signIn(server, server.demoEmail(), server.demoPassword(), id)), 1);
            // Worked out once, before the burst, so that all 50 requests carry the same five
            // questions.
            const QList<int> set = openSet(server.data(), demo);
            QList<QNetworkReply *> replies;
            for (int n = 0; n < 50; ++n) {
                const QVariantList arguments = operation == QLatin1String("submitQuestion")
                    ? QVariantList{newQuestion(server.data(), demo), demo}
                    : QVariantList{demo, questionList(set), QVariantList{1, 1, 1, 1, 1}};
                // Nothing is waited for inside the loop, so the requests are all handed over
                // before the first reply is read.
                replies << post(m_network, server, remoting(QStringLiteral("questionService"), operation, arguments, id));
            }
            // The event loop runs between the checks, and without it none of the replies could
            // finish.
            QTRY_VERIFY_WITH_TIMEOUT(std::all_of(replies.begin(), replies.end(), [](QNetworkReply *r) { return r->isFinished(); }), 60000);
            // The comparison gives 0 or 1, so the sum is the number of requests with status 1.
            // Reading the body also releases the reply.
            for (QNetworkReply *reply : replies)
                accepted += statusOf(bodyOf(reply)) == 1;
            // Copied before the block ends and the server with it. It is the state in memory that
            // the file is compared with.
            after = *server.data().userById(demo);
        }
        QCOMPARE(accepted, expected);
        // And so it was written.
        LocalGameServer again(settings);
        QCOMPARE(again.data().userById(demo)->tokens, after.tokens);
        QCOMPARE(again.data().userById(demo)->questionsAskedThisWeek, after.questionsAskedThisWeek);
        QCOMPARE(again.data().userById(demo)->questionsAnsweredThisWeek, after.questionsAnsweredThisWeek);
    }
};

// Supplies main and the application object whose event loop drives the network calls.
QTEST_MAIN(tst_gameserverstore)
#include "tst_gameserverstore.moc"
