// The game's rules as the local game server applies them, through real HTTP with the
// project's own service clients.
#include "LocalGameServer.h"

#include "GameData.h"
#include "SampleData.h"

#include "remoting/PendingCall.h"
#include "remoting/Responder.h"
#include "services/GridsageDataService.h"
#include "services/PlayerService.h"
#include "services/QuestionService.h"
#include "services/UserService.h"
#include "valueObjects/GridsageAuditResponse.h"
#include "valueObjects/Player.h"
#include "valueObjects/PlayerResponse.h"
#include "valueObjects/Question.h"
#include "valueObjects/QuestionDetail.h"
#include "valueObjects/QuestionResponse.h"
#include "valueObjects/UserProfile.h"
#include "valueObjects/UserResponse.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
// The result of one call, or an invalid value after a fault or time-out.
QVariant awaitResult(PendingCall *call)
{
    // Both spies are attached before the call is watched, so a result or fault that comes early is
    // still recorded. The responder lives on the stack, so the wait has to finish inside this
    // function.
    Responder responder;
    QSignalSpy results(&responder, &Responder::result);
    QSignalSpy faults(&responder, &Responder::fault);
    responder.watch(call);
    // The wait ends at the first result or fault, or after 15000 ms. The second test then turns a
    // fault into an invalid value. Past this line there is at least one result, so first() has an
    // entry to read.
    if (!QTest::qWaitFor([&] { return !results.isEmpty() || !faults.isEmpty(); }, 15000) || !faults.isEmpty())
        return {};
    return results.first().first();
}

template<class Reply>
std::shared_ptr<Reply> await(PendingCall *call)
{
    // The reply type is chosen by the caller and must match the service: UserService calls answer
    // UserResponse, QuestionService calls QuestionResponse, and so on. A fault or time-out arrives
    // here as an invalid variant.
    return Responder::recordOf<Reply>(awaitResult(call));
}

RecordListPtr awaitList(PendingCall *call)
{
    // For the operations that answer a bare list instead of a reply record. An invalid variant
    // converts to a default RecordListPtr, so callers test the pointer before they use it.
    return awaitResult(call).value<RecordListPtr>();
}

template<class T>
QList<std::shared_ptr<T>> recordsOf(const RecordListPtr &list)
{
    // The output keeps the order of the list and has one entry per item, so sizes and positions
    // can be compared directly. A null list gives the same empty result as an empty one; a test
    // that must tell them apart has to look at the list itself.
    QList<std::shared_ptr<T>> out;
    if (list) {
        for (const QVariant &item : list->items())
            out << recordCast<T>(item.value<RecordPtr>());
    }
    return out;
}

std::shared_ptr<UserProfile> firstProfile(const std::shared_ptr<UserResponse> &reply)
{
    // A null reply, a missing list and an empty list all end as a null pointer, so a caller needs
    // just one check before reading the profile.
    const auto profiles = reply ? recordsOf<UserProfile>(reply->userProfileList()) : QList<std::shared_ptr<UserProfile>>{};
    return profiles.isEmpty() ? nullptr : profiles.first();
}

QList<QuestionPtr> questionsOf(const QList<std::shared_ptr<QuestionDetail>> &details)
{
    // The order of the details is kept, because submitQuestionAnswerSet pairs the question at each
    // index with the answer at the same index.
    QList<QuestionPtr> out;
    for (const auto &d : details)
        out << d->question();
    return out;
}

std::shared_ptr<Question> newQuestion(int owner, const QList<int> &playerIds, const QString &event, int ppr)
{
    // QList::value() gives 0 for an index past the end, so a question about two players gets a
    // count of 2 and a player3ID of 0. The count follows the list, which lets a test send a
    // malformed question just by passing other ids.
    auto q = std::make_shared<Question>();
    q->setQuestionOwner(owner);
    q->setQuestionEvent(event);
    q->setQuestionPPR(ppr);
    q->setQuestionPlayerCount(playerIds.size());
    q->setPlayer1ID(playerIds.value(0));
    q->setPlayer2ID(playerIds.value(1));
    q->setPlayer3ID(playerIds.value(2));
    return q;
}

// Available players of one fantasy position, by id.
QList<int> availablePlayers(LocalGameServer &server, int count)
{
    // Takes the first matches in the order of the server's data and skips players who are not
    // available. If the data holds fewer matches than asked for, the list is shorter, and tests
    // that index into it rely on having enough.
    QList<int> ids;
    for (const PlayerEntry &p : server.data().players) {
        if (p.availableForSelection && p.fantasyPosition == QLatin1String("WR") && ids.size() < count)
            ids << p.playerID;
    }
    return ids;
}
}

// Each test builds its own LocalGameServer, so changes to accounts, votes or answers do not carry
// over to the next test or data row. Tests call the services over the server's endpoint and then
// compare the reply with server.data(), which shows the live state. Qt Test runs a function ending
// in _data first and then calls the function of the same name once for each row.
class tst_gameserver : public QObject
{
    Q_OBJECT

private:
    // Returns the whole reply, so that a test can read the status, message and profile of a
    // refused sign-in too. Tests that only need a signed-in channel use server.signIn() or
    // server.signInDemo() and check their yes or no.
    std::shared_ptr<UserResponse> signIn(LocalGameServer &server, const QString &email, const QString &password)
    {
        UserService users(server.endpoint());
        return await<UserResponse>(users.userSignIn(email, password));
    }

    // The channel must already be signed in as this user, or the server answers with a refusal
    // instead of a set.
    std::shared_ptr<QuestionResponse> questionSet(LocalGameServer &server, int userId)
    {
        QuestionService questions(server.endpoint());
        return await<QuestionResponse>(questions.getQuestionSet(userId));
    }

private slots:
    void signIn_data()
    {
        // The form column picks the reply format, 0 for Small and 1 for Full. Four cases in both
        // forms and one extra row make nine rows.
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("email");
        QTest::addColumn<bool>("rightPassword");
        QTest::addColumn<int>("statusID");
        const QString demo = QString::fromLatin1(SampleData::kDemoEmail);
        for (int form : {0, 1}) {
            const char *suffix = form ? " (full messages)" : "";
            QTest::addRow("accepted%s", suffix) << form << demo << true << 1;
            // The address is matched without regard to case. The test later compares the profile
            // with server.demoEmail(), so the reply has to carry the stored spelling and not the
            // one typed here.
            QTest::addRow("address in other case%s", suffix) << form << demo.toUpper() << true << 1;
            QTest::addRow("wrong password%s", suffix) << form << demo << false << 0;
            QTest::addRow("unknown address%s", suffix) << form << "nobody@gridsage.example" << true << 0;
        }
        // Seeded users without a password cannot sign in at all.
        QTest::addRow("account without password") << 0 << "blitz@gridsage.example" << true << 0;
    }

    void signIn()
    {
        QFETCH(int, form);
        QFETCH(QString, email);
        QFETCH(bool, rightPassword);
        QFETCH(int, statusID);
        LocalGameServer server(form ? LocalGameServer::Replies::Full : LocalGameServer::Replies::Small);
        // Adding one character to the right password guarantees a wrong one, whatever the demo
        // password is.
        const QString password = rightPassword ? server.demoPassword() : server.demoPassword() + QLatin1Char('x');
        const auto reply = signIn(server, email, password);
        QVERIFY(reply);
        QCOMPARE(reply->statusID(), statusID);
        // Wrong password, unknown address and account without password must all give the same
        // text, so the reply does not reveal which of them was the reason.
        if (statusID == 0) {
            QVERIFY2(reply->statusMessage().contains(QLatin1String("Invalid username")), qPrintable(reply->statusMessage()));
            return;
        }
        const auto profile = firstProfile(reply);
        QVERIFY(profile);
        QCOMPARE(profile->id(), server.demoUserId());
        QCOMPARE(profile->email(), server.demoEmail());
        QVERIFY(profile->tokens() > 0);
        // The field has to be null, not merely empty: the password is not sent back even to its
        // owner.
        QVERIFY(profile->password().isNull());
    }

    // Each row spoils one field and leaves the others acceptable, so a refusal can be put down to
    // that field alone. A new row should keep to this.
    void createUserRefusals_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("zip");
        // The address differs from the demo user's only in case, so this row also checks that
        // uniqueness ignores case.
        QTest::newRow("e-mail taken") << "FreshName" << "DEMO@gridsage.example" << "secret99" << "12345";
        QTest::newRow("user name taken") << "democoach" << "fresh@gridsage.example" << "secret99" << "12345";
        QTest::newRow("short password") << "FreshName" << "fresh@gridsage.example" << "abc" << "12345";
        QTest::newRow("bad e-mail") << "FreshName" << "not-an-address" << "secret99" << "12345";
        QTest::newRow("short user name") << "abc" << "fresh@gridsage.example" << "secret99" << "12345";
        QTest::newRow("zip code") << "FreshName" << "fresh@gridsage.example" << "secret99" << "1234";
    }

    void createUserRefusals()
    {
        QFETCH(QString, name);
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(QString, zip);
        LocalGameServer server;
        // Counted before the call, to show afterwards that a refused registration has not added an
        // account.
        const int usersBefore = server.data().users.size();
        UserService users(server.endpoint());
        const auto reply = await<UserResponse>(users.createUser(name, email, password, zip, QStringLiteral("Chicago Bears")));
        QVERIFY(reply);
        QCOMPARE(reply->statusID(), 0);
        // The registration screen shows the message from its seventh character on.
        const QString shown = reply->statusMessage().mid(6);
        // Refusals start with a prefix of six characters. "Error:Too many registrations", for
        // example, is shown as "Too many registrations". A space after the colon would become the
        // first character shown and fail the upper-case check. The empty test comes first because
        // at(0) needs a character.
        QVERIFY2(!shown.isEmpty() && shown.at(0).isUpper(), qPrintable(reply->statusMessage()));
        QCOMPARE(server.data().users.size(), usersBefore);
    }

    void createUserThenSignIn()
    {
        LocalGameServer server;
        UserService users(server.endpoint());
        const auto created = await<UserResponse>(users.createUser(QStringLiteral("RookieCoach"), QStringLiteral("rookie@gridsage.example"),
                                                                  QStringLiteral("touchdown6"), QStringLiteral("12345"),
                                                                  QStringLiteral("Green Bay Packers")));
        QVERIFY(created);
        QCOMPARE(created->statusID(), 1);
        // The reply to a registration already carries the new profile, with the starting tokens
        // credited.
        QCOMPARE(firstProfile(created)->tokens(), GameData::kStartingTokens);
        const auto signedIn = signIn(server, QStringLiteral("rookie@gridsage.example"), QStringLiteral("touchdown6"));
        QCOMPARE(signedIn->statusID(), 1);
        QCOMPARE(firstProfile(signedIn)->name(), QStringLiteral("RookieCoach"));
        // Looks at the stored account directly, since no reply would show it: the plain password
        // must not appear inside the stored hash.
        QVERIFY(!server.data().userByEmail(QStringLiteral("rookie@gridsage.example"))->passwordHash.contains("touchdown6"));
    }

    void changePasswordNeedsTheSignedInUser()
    {
        // The steps build on each other: refused without a sign-in, refused for another user's
        // account, accepted for the user's own. Only then can the old and the new password be
        // tried.
        LocalGameServer server;
        UserService users(server.endpoint());
        // Not signed in on this client yet.
        QCOMPARE(await<UserResponse>(users.changePassword(server.demoUserId(), QStringLiteral("newsecret")))->statusID(), 0);
        QVERIFY(server.signInDemo());
        QCOMPARE(await<UserResponse>(users.changePassword(server.noTokensUserId(), QStringLiteral("newsecret")))->statusID(), 0);
        QCOMPARE(await<UserResponse>(users.changePassword(server.demoUserId(), QStringLiteral("newsecret")))->statusID(), 1);
        // The old password has to stop working at once. This counts as a failed sign-in, but one
        // failure must not make the account wait, as the next line expects the new password to be
        // accepted.
        QCOMPARE(signIn(server, server.demoEmail(), server.demoPassword())->statusID(), 0);
        QCOMPARE(signIn(server, server.demoEmail(), QStringLiteral("newsecret"))->statusID(), 1);
    }

    // Every operation on one user's data, called for the demo user by a caller who is not
    // signed in, or who is signed in as someone else: a refusal, no data, nothing changed.
    void oneUsersDataOnlyForThatUser_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("caller");
        // Nine operations with two callers each make 18 rows. An operation added here also needs
        // its own branch in the test below, where the last else treats any other name as
        // submitQuestionAnswerSet.
        const QStringList operations{"getUserProfileByID", "getUserProfileByEmail", "changePassword",
                                     "getQuestionSet", "getUserQuestions", "getUserQuestionsAnsweredToDate",
                                     "getUserQuestionsAnsweredThisWeek", "submitQuestion", "submitQuestionAnswerSet"};
        for (const QString &operation : operations) {
            for (const char *caller : {"nobody", "other user"})
                QTest::addRow("%s by %s", qPrintable(operation), caller) << operation << QString::fromLatin1(caller);
        }
    }

    void oneUsersDataOnlyForThatUser()
    {
        QFETCH(QString, operation);
        QFETCH(QString, caller);
        LocalGameServer server;
        const int demo = server.demoUserId();
        // A real set of the demo user's open questions, fetched on a channel of its own.
        QList<QuestionPtr> openQuestions;
        // These questions are picked straight from the server's data, because getQuestionSet would
        // need a sign-in as the demo user. They are of this week, owned by someone else and not
        // yet answered by the demo user, so the submission has no other reason to be refused. Only
        // the id is filled in.
        for (const QuestionEntry &q : server.data().questions) {
            if (q.week == server.data().currentWeek && q.owner != demo && !server.data().answerOf(demo, q.questionID)
                && openQuestions.size() < GameData::kQuestionsPerSet) {
                auto question = std::make_shared<Question>();
                question->setQuestionID(q.questionID);
                openQuestions << question;
            }
        }
        // For the caller "nobody" no sign-in takes place at all, so the channel stays unbound.
        if (caller == QLatin1String("other user"))
            QVERIFY(server.signIn(server.noTokensEmail(), server.noTokensPassword()));
        // A copy, not a reference: the account in the server's data could change during the call,
        // and the old values are needed for the comparison.
        const UserAccount before = *server.data().userById(demo);
        const int answersBefore = server.data().answers.size();
        const int questionsBefore = server.data().questions.size();

        UserService users(server.endpoint());
        QuestionService questions(server.endpoint());
        QString message;
        // Neither -1 is a value the checks below accept, so a branch that forgot to fill in the
        // status or the record count would fail the test.
        int statusID = -1;
        int records = -1;
        if (operation.startsWith(QLatin1String("getUserProfile")) || operation == QLatin1String("changePassword")) {
            // The user operations answer a UserResponse and the question operations a
            // QuestionResponse. Both branches reduce their reply to status, message and record
            // count, so that the checks after them are shared.
            PendingCall *call = operation == QLatin1String("getUserProfileByID") ? users.getUserProfileByID(demo)
                : operation == QLatin1String("getUserProfileByEmail") ? users.getUserProfileByEmail(server.demoEmail())
                : users.changePassword(demo, QStringLiteral("takeover1"));
            const auto reply = await<UserResponse>(call);
            QVERIFY(reply);
            statusID = reply->statusID();
            message = reply->statusMessage();
            records = reply->userProfileList() ? reply->userProfileList()->size() : 0;
        } else {
            PendingCall *call = nullptr;
            if (operation == QLatin1String("getQuestionSet"))
                call = questions.getQuestionSet(demo);
            else if (operation == QLatin1String("getUserQuestions"))
                call = questions.getUserQuestions(demo);
            else if (operation == QLatin1String("getUserQuestionsAnsweredToDate"))
                call = questions.getUserQuestionsAnsweredToDate(demo);
            else if (operation == QLatin1String("getUserQuestionsAnsweredThisWeek"))
                call = questions.getUserQuestionsAnsweredThisWeek(demo);
            else if (operation == QLatin1String("submitQuestion"))
                call = questions.submitQuestion(newQuestion(demo, availablePlayers(server, 2), QStringLiteral("start"), 1), demo);
            else
                call = questions.submitQuestionAnswerSet(demo, openQuestions, {1, 1, 1, 1, 1});
            const auto reply = await<QuestionResponse>(call);
            QVERIFY(reply);
            statusID = reply->statusID();
            message = reply->statusMessage();
            records = reply->questionDetail() ? reply->questionDetail()->size() : 0;
            // A question reply can also carry a user response with profiles inside. That inner
            // list must be empty too, or the refusal would still hand out the demo user's data.
            QVERIFY(!reply->usrResponse() || !reply->usrResponse()->userProfileList()
                    || reply->usrResponse()->userProfileList()->size() == 0);
        }
        QCOMPARE(statusID, 0);
        // The message must speak of signing in. Status 0 alone could also come from another rule,
        // such as a malformed question, and would then prove nothing about the caller.
        QVERIFY2(message.contains(QLatin1String("sign in"), Qt::CaseInsensitive), qPrintable(message));
        QCOMPARE(records, 0);
        // A reference to the live account this time, read after the call and compared with the
        // copy taken before it.
        const UserAccount &after = *server.data().userById(demo);
        QCOMPARE(after.tokens, before.tokens);
        QCOMPARE(after.points, before.points);
        QCOMPARE(after.passwordHash, before.passwordHash);
        QCOMPARE(server.data().answers.size(), answersBefore);
        QCOMPARE(server.data().questions.size(), questionsBefore);

        // The same call is served once the demo user signs in on the channel.
        QVERIFY(server.signInDemo());
        // Uses getUserProfileByID in each row, whichever operation was refused above. The service
        // object is the one created before the sign-in, so the binding belongs to the channel and
        // not to the service.
        QCOMPARE(await<UserResponse>(users.getUserProfileByID(demo))->statusID(), 1);
    }

    // A sign-in binds the channel; a later one rebinds it to the other user.
    void signInRebindsTheChannel()
    {
        LocalGameServer server;
        // One service object is used throughout, so the changing answers to the same call come
        // from the sign-ins alone.
        QuestionService questions(server.endpoint());
        QVERIFY(server.signInDemo());
        QCOMPARE(await<QuestionResponse>(questions.getUserQuestions(server.demoUserId()))->statusID(), 1);
        QVERIFY(server.signIn(server.noTokensEmail(), server.noTokensPassword()));
        // The new sign-in replaces the old one and does not add to it: the demo user's questions,
        // served a moment ago, are now refused.
        QCOMPARE(await<QuestionResponse>(questions.getUserQuestions(server.demoUserId()))->statusID(), 0);
        QCOMPARE(await<QuestionResponse>(questions.getUserQuestions(server.noTokensUserId()))->statusID(), 1);
        // A refused sign-in leaves the binding as it was.
        QVERIFY(!server.signIn(server.demoEmail(), QStringLiteral("wrong-password")));
        // Had the failed attempt cleared the binding, this would be refused; had it bound the demo
        // user, it would be refused as well.
        QCOMPARE(await<QuestionResponse>(questions.getUserQuestions(server.noTokensUserId()))->statusID(), 1);
    }

    // Attempts are limited: an address gets so many sign-ins or registrations a minute, and an
    // account (known or not) waits after a few failed sign-ins, even for the right password.
    void attemptsAreLimited_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("sign-ins of one address") << "address" << "Too many sign-in attempts from your address.";
        QTest::newRow("failed sign-ins of an account") << "account" << "Too many failed sign-ins for this account.";
        QTest::newRow("failed sign-ins of an unknown address") << "unknown" << "Too many failed sign-ins for this account.";
        QTest::newRow("registrations of one address") << "register" << "Error:Too many registrations from your address.";
    }

    void attemptsAreLimited()
    {
        QFETCH(QString, kind);
        QFETCH(QString, refusal);
        LocalGameServer::Settings settings;
        // The address limit is 3 only in the rows that test it. The other rows get 100, so that
        // the limit per address cannot step in before the limit on failed sign-ins.
        settings.limits.attemptsPerAddressPerMinute = kind == QLatin1String("address") || kind == QLatin1String("register") ? 3 : 100;
        settings.limits.failuresBeforeBackOff = 3;
        LocalGameServer server(settings);
        UserService users(server.endpoint());
        const QString email = kind == QLatin1String("unknown") ? QStringLiteral("nobody@gridsage.example") : server.demoEmail();
        std::shared_ptr<UserResponse> last;
        // Three attempts use up the limit of 3 without being held back: registrations and right
        // passwords succeed, and wrong guesses get the usual status 0. The attempt after the loop
        // is the fourth.
        for (int n = 0; n < 3; ++n) {
            if (kind == QLatin1String("register")) {
                last = await<UserResponse>(users.createUser(QStringLiteral("Rookie%1").arg(n), QStringLiteral("rookie%1@gridsage.example").arg(n),
                                                            QStringLiteral("touchdown6"), QStringLiteral("12345"),
                                                            QStringLiteral("Green Bay Packers")));
                QCOMPARE(last->statusID(), 1);
            } else {
                // The address row signs in with the right password, which shows that successful
                // attempts count towards the address limit too, and keeps failures out of this
                // row.
                const QString password = kind == QLatin1String("address") ? server.demoPassword() : QStringLiteral("wrong-guess");
                last = signIn(server, email, password);
                QCOMPARE(last->statusID(), kind == QLatin1String("address") ? 1 : 0);
            }
        }
        // The fourth attempt would succeed in each row but the unknown one: a fresh registration,
        // or the right password. Its refusal can therefore come only from the limit. The unknown
        // address has no right password, so there the message has to tell the difference.
        last = kind == QLatin1String("register")
            ? await<UserResponse>(users.createUser(QStringLiteral("Rookie9"), QStringLiteral("rookie9@gridsage.example"),
                                                   QStringLiteral("touchdown6"), QStringLiteral("12345"),
                                                   QStringLiteral("Green Bay Packers")))
            : signIn(server, email, kind == QLatin1String("unknown") ? QStringLiteral("any") : server.demoPassword());
        QVERIFY(last);
        QCOMPARE(last->statusID(), 0);
        // Only the start is compared, because the message goes on with the waiting time. The
        // pattern below wants a first digit from 1 to 9, so "in 0 seconds" would fail.
        QVERIFY2(last->statusMessage().startsWith(refusal), qPrintable(last->statusMessage()));
        // It names the wait, and holds no data.
        QVERIFY(last->statusMessage().contains(QRegularExpression(QStringLiteral("in [1-9][0-9]* seconds"))));
        QVERIFY(!last->userProfileList() || last->userProfileList()->size() == 0);
        // The refused registration must not have created the account either. The server's data is
        // asked directly, as a sign-in would itself run into the limit.
        if (kind == QLatin1String("register"))
            QVERIFY(!server.user(QStringLiteral("rookie9@gridsage.example")));
        // Another account of the same address is not held back by one account's failures.
        if (kind == QLatin1String("account"))
            QCOMPARE(signIn(server, server.noTokensEmail(), server.noTokensPassword())->statusID(), 1);
    }

    void otherUserOperations()
    {
        LocalGameServer server;
        UserService users(server.endpoint());
        // Made before any sign-in, since someone who has forgotten a password cannot sign in
        // first.
        const auto forgot = await<UserResponse>(users.forgotUserPassword(0, QString(), QStringLiteral("nobody@x.example")));
        QVERIFY(forgot);
        QCOMPARE(forgot->statusID(), 1);
        QVERIFY(server.signInDemo());
        QCOMPARE(firstProfile(await<UserResponse>(users.getUserProfileByID(server.demoUserId())))->email(), server.demoEmail());
        QCOMPARE(await<UserResponse>(users.getUserProfileByID(4242))->statusID(), 0);
        // Looking up a profile by address works only for the signed-in user, so the channel is
        // moved to the user without tokens first.
        QVERIFY(server.signIn(server.noTokensEmail(), server.noTokensPassword()));
        QCOMPARE(firstProfile(await<UserResponse>(users.getUserProfileByEmail(server.noTokensEmail())))->tokens(), 0);
        // This operation answers a bare list with a single profile record and no status, so it
        // goes through awaitList.
        const RecordListPtr init = awaitList(users.initUserProfile());
        QVERIFY(init);
        QCOMPARE(init->size(), 1);
        QVERIFY(recordCast<UserProfile>(init->at(0).value<RecordPtr>()));
    }

    void rankingIsByPoints()
    {
        LocalGameServer server;
        UserService users(server.endpoint());
        // The ranking is open to callers who are not signed in, as no sign-in comes before it.
        const auto reply = await<UserResponse>(users.getAllUserRanking(server.demoUserId()));
        QVERIFY(reply);
        QCOMPARE(reply->statusID(), 1);
        const auto ranking = recordsOf<UserProfile>(reply->userProfileList());
        QCOMPARE(ranking.size(), server.data().users.size());
        // Points may not rise and ranks may not fall from one entry to the next. Equal neighbours
        // are allowed in both, so users with the same points may share a rank.
        for (int i = 1; i < ranking.size(); ++i) {
            QVERIFY(ranking[i - 1]->points() >= ranking[i]->points());
            QVERIFY(ranking[i - 1]->rank() <= ranking[i]->rank());
        }
        QCOMPARE(ranking.first()->rank(), 1);
        // Other users' addresses stay on the server.
        for (const auto &p : ranking)
            QVERIFY(p->email().isNull());
    }

    void bestOfTheWeek()
    {
        LocalGameServer server;
        GridsageDataService service(server.endpoint());
        const auto reply = await<GridsageAuditResponse>(service.getGridsageOfTheWeek());
        QVERIFY(reply);
        QCOMPARE(reply->statusID(), 1);
        const auto best = recordsOf<UserProfile>(reply->gridsageProfileList());
        QCOMPARE(best.size(), 3);
        // The highest weekly score is worked out from the server's data, so the test does not
        // depend on which user leads. Comparing points and not ids also lets it pass when several
        // users share the top.
        int topPoints = 0;
        for (const UserAccount &u : server.data().users)
            topPoints = std::max(topPoints, u.pointsThisWeek);
        QCOMPARE(best.first()->pointsThisWeek(), topPoints);
        for (int i = 1; i < best.size(); ++i)
            QVERIFY(best[i - 1]->pointsThisWeek() >= best[i]->pointsThisWeek());
        QVERIFY(best.first()->gridsageOfTheWeekCount() > 0);
    }

    void playerSearch_data()
    {
        // The more column says whether over 25 last names match, which is the limit of the
        // qualified search. Each text runs in both reply forms.
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("more");
        for (int form : {0, 1}) {
            const char *suffix = form ? " (full messages)" : "";
            QTest::addRow("many matches%s", suffix) << form << "mar" << true;
            QTest::addRow("upper case%s", suffix) << form << "MAR" << true;
            QTest::addRow("few matches%s", suffix) << form << "Mark" << false;
            QTest::addRow("no match%s", suffix) << form << "Zq" << false;
            // Blanks count as ordinary text and match no last name. They must not be trimmed to an
            // empty search, which every name would match.
            QTest::addRow("spaces%s", suffix) << form << "  " << false;
        }
    }

    void playerSearch()
    {
        QFETCH(int, form);
        QFETCH(QString, text);
        QFETCH(bool, more);
        LocalGameServer server(form ? LocalGameServer::Replies::Full : LocalGameServer::Replies::Small);
        int matching = 0;
        for (const PlayerEntry &p : server.data().players)
            matching += p.lastName.startsWith(text, Qt::CaseInsensitive);
        // Checks the row against the server's data first. If the players change so that "mar" no
        // longer has more than 25 matches, the test stops here and not at a misleading size
        // further down.
        QCOMPARE(matching > 25, more);

        PlayerService players(server.endpoint());
        const auto reply = await<PlayerResponse>(players.getQualifiedPlayerListByLastName(server.demoUserId(), text));
        QVERIFY(reply);
        const auto list = recordsOf<Player>(reply->playerList());
        // Up to 25 matches come back as they are. From 26 on, the reply holds 25 players and one
        // extra entry named MORE, 26 in all. Exactly 25 matches therefore give 25 entries and no
        // extra one.
        QCOMPARE(list.size(), more ? 26 : matching);
        const int real = more ? 25 : matching;
        // Stops before the MORE entry, which is not a real player and need not match the searched
        // text.
        for (int i = 0; i < real; ++i) {
            QVERIFY(list[i]->lastName().startsWith(text, Qt::CaseInsensitive));
            QVERIFY(list[i]->name() != QLatin1String("MORE"));
            QVERIFY(list[i]->playerID() > 0);
            QVERIFY(!list[i]->team().isEmpty());
        }
        if (more) {
            QCOMPARE(list.last()->name(), QStringLiteral("MORE"));
            // The extra entry is marked as not available, so that it cannot be selected like a
            // player.
            QVERIFY(!list.last()->isAvailableForSelection());
            // Without the limit, every match and no sentinel.
            const auto all = await<PlayerResponse>(players.getPlayerListByLastName(server.demoUserId(), text));
            QCOMPARE(all->playerList()->size(), matching);
        }
    }

    void otherPlayerOperations()
    {
        LocalGameServer server;
        PlayerService players(server.endpoint());
        const auto one = await<PlayerResponse>(players.getPlayerByID(server.demoUserId(), 1005));
        QCOMPARE(one->statusID(), 1);
        QCOMPARE(recordsOf<Player>(one->playerList()).first()->playerID(), 1005);
        QCOMPARE(await<PlayerResponse>(players.getPlayerByID(server.demoUserId(), 7))->statusID(), 0);
        // The player lists are served for user id 0 and without a sign-in, unlike the calls for
        // one user's own data.
        QCOMPARE(await<PlayerResponse>(players.getPlayerList(0))->playerList()->size(), server.data().players.size());
        const auto qualified = recordsOf<Player>(await<PlayerResponse>(players.getQualifiedPlayerList(0))->playerList());
        // The limit of 25 belongs to the search by last name; the full qualified list goes beyond
        // it.
        QVERIFY(qualified.size() > 25);
        // Some players are hurt and marked so.
        QVERIFY(std::any_of(qualified.begin(), qualified.end(), [](const auto &p) { return !p->isAvailableForSelection(); }));
    }

    void questionSetIsFiveOpenQuestions()
    {
        LocalGameServer server;
        QVERIFY(server.signInDemo());
        const int demo = server.demoUserId();
        const auto reply = questionSet(server, demo);
        QVERIFY(reply);
        QCOMPARE(reply->statusID(), 1);
        const auto details = recordsOf<QuestionDetail>(reply->questionDetail());
        QCOMPARE(details.size(), 5);
        // Collects the ids to find duplicates. A question offered twice would leave fewer than
        // five entries in the set.
        QSet<int> ids;
        for (const auto &d : details) {
            const auto q = d->question();
            QVERIFY(q);
            QVERIFY(q->questionOwner() != demo);
            QVERIFY(!server.data().answerOf(demo, q->questionID()));
            QVERIFY(q->questionPlayerCount() == 2 || q->questionPlayerCount() == 3);
            QVERIFY(d->player1() && d->player2());
            // The third player is present exactly when the question counts three. Code that reads
            // player3() has to go by the count or test the pointer.
            QCOMPARE(bool(d->player3()), q->questionPlayerCount() == 3);
            QCOMPARE(d->player1()->playerID(), q->player1ID());
            ids.insert(q->questionID());
        }
        QCOMPARE(ids.size(), 5);
    }

    void questionSetRunsOut()
    {
        LocalGameServer server;
        // Everything of this week answered by the no-token user but three questions.
        GameData &data = server.data();
        // The first three questions found see left as 0, 1 and 2 and are skipped; from the fourth
        // on, an answer is recorded. At most three stay open, fewer than the five a set needs.
        int left = 0;
        for (const QuestionEntry &q : data.questions) {
            if (q.week != data.currentWeek || q.owner == server.noTokensUserId())
                continue;
            if (left++ < 3)
                continue;
            data.answers << AnswerEntry{server.noTokensUserId(), q.questionID, 1, data.currentWeek};
        }
        QVERIFY(server.signIn(server.noTokensEmail(), server.noTokensPassword()));
        const auto reply = questionSet(server, server.noTokensUserId());
        // Running out is not an error: the status is 1 and the list is empty. The remaining
        // questions are not offered as a shorter set.
        QCOMPARE(reply->statusID(), 1);
        QCOMPARE(reply->questionDetail()->size(), 0);
    }

    void answerSetRefusals_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("four answers") << "four";
        QTest::newRow("six answers") << "six";
        QTest::newRow("position 0") << "zero";
        QTest::newRow("position past the players") << "past";
        QTest::newRow("same question twice") << "twice";
        QTest::newRow("own question") << "own";
        QTest::newRow("unknown question") << "unknown";
    }

    void answerSetRefusals()
    {
        QFETCH(QString, fault);
        LocalGameServer server;
        QVERIFY(server.signInDemo());
        const int demo = server.demoUserId();
        const auto details = recordsOf<QuestionDetail>(questionSet(server, demo)->questionDetail());
        QCOMPARE(details.size(), 5);
        QList<QuestionPtr> questions = questionsOf(details);
        // A valid set to start from: position 1 or 2 exists in each question, as they all have at
        // least two players. Each branch below breaks one thing in it.
        QList<int> answers{1, 1, 1, 1, 2};
        if (fault == QLatin1String("four")) {
            answers.removeLast();
        } else if (fault == QLatin1String("six")) {
            answers << 1;
        } else if (fault == QLatin1String("zero")) {
            answers[2] = 0;
        } else if (fault == QLatin1String("past")) {
            // One past the last player: 3 for a question with two players, 4 for one with three.
            answers[0] = details[0]->question()->questionPlayerCount() + 1;
        } else if (fault == QLatin1String("twice")) {
            // There are still five entries, but the first question now appears twice, so the size
            // check alone would not catch it.
            questions[4] = questions[0];
        } else {
            // Both remaining cases replace the second question. For "own" the loop leaves the id
            // of the demo user's last question of this week, which the data must contain. For
            // "unknown" that id is then overwritten with 99999.
            const int wanted = fault == QLatin1String("own") ? demo : -1;
            auto other = std::make_shared<Question>();
            for (const QuestionEntry &q : server.data().questions) {
                if (q.owner == demo && q.week == server.data().currentWeek)
                    other->setQuestionID(q.questionID);
            }
            if (wanted < 0)
                other->setQuestionID(99999);
            questions[1] = other;
        }
        // Taken after the set was fetched, so that any difference could only come from the
        // submission.
        const UserAccount before = *server.data().userById(demo);
        const int answersBefore = server.data().answers.size();
        QuestionService service(server.endpoint());
        const auto reply = await<QuestionResponse>(service.submitQuestionAnswerSet(demo, questions, answers));
        QVERIFY(reply);
        QCOMPARE(reply->statusID(), 0);
        QVERIFY(!reply->statusMessage().isEmpty());
        // The set is accepted or refused as a whole: the four answers that were fine must not be
        // stored either.
        QCOMPARE(server.data().answers.size(), answersBefore);
        QCOMPARE(server.data().userById(demo)->tokens, before.tokens);
        QCOMPARE(server.data().userById(demo)->points, before.points);
    }

    void answerSetScores()
    {
        LocalGameServer server;
        QVERIFY(server.signInDemo());
        const int demo = server.demoUserId();
        const auto details = recordsOf<QuestionDetail>(questionSet(server, demo)->questionDetail());
        QCOMPARE(details.size(), 5);
        // Pick the favourite on the first three, and the least voted on the last two.
        QList<int> answers;
        int agreed = 0;
        for (int i = 0; i < details.size(); ++i) {
            const auto q = details[i]->question();
            // These are the votes as they stood when the set was fetched, before the user's own
            // answers are added.
            const QList<int> votes{q->p1Selection(), q->p2Selection(), q->p3Selection()};
            const int count = q->questionPlayerCount();
            int best = 1;
            int worst = 1;
            // Both comparisons are strict, so the lower position wins a tie. Votes of 4, 7 and 7
            // give best 2 and worst 1.
            for (int p = 1; p <= count; ++p) {
                if (votes[p - 1] > votes[best - 1])
                    best = p;
                if (votes[p - 1] < votes[worst - 1])
                    worst = p;
            }
            const int choice = i < 3 ? best : worst;
            // Only the first count entries are looked at, because the third vote of a question
            // with two players has no player behind it.
            const int top = *std::max_element(votes.begin(), votes.begin() + count);
            // An answer agrees when its player has the most votes, ties included, and at least one
            // vote was cast. With votes of 5 and 2, choosing 1 agrees and choosing 2 does not.
            // With 3 and 3, even the least voted choice agrees.
            agreed += top > 0 && votes[choice - 1] == top;
            answers << choice;
        }
        const UserAccount before = *server.data().userById(demo);
        QuestionService service(server.endpoint());
        const auto reply = await<QuestionResponse>(service.submitQuestionAnswerSet(demo, questionsOf(details), answers));
        QVERIFY(reply);
        QCOMPARE(reply->statusID(), 1);
        // Points come per agreeing answer, plus a fixed amount for completing the set. If three
        // answers agree, that is three times kPointsPerCorrectAnswer plus
        // kPointsAnswerAllQuestions; the extra for a perfect set needs all five.
        int expected = agreed * GameData::kPointsPerCorrectAnswer + GameData::kPointsAnswerAllQuestions;
        if (agreed == 5)
            expected += GameData::kPerfectSetPoints;
        const auto profile = firstProfile(reply->usrResponse());
        QVERIFY(profile);
        // Tokens are credited once for the set, not for each answer.
        QCOMPARE(profile->tokens(), before.tokens + GameData::kTokensPerAnswerSet);
        QCOMPARE(profile->points(), before.points + expected);
        QCOMPARE(profile->questionsAnsweredThisWeek(), before.questionsAnsweredThisWeek + 5);
        // The votes were counted.
        for (int i = 0; i < details.size(); ++i) {
            const auto q = details[i]->question();
            const QuestionEntry *entry = server.data().questionById(q->questionID());
            // Positions count from 1 and the votes from 0, hence the minus one. The details still
            // hold the old votes, so the live entry must be exactly one higher.
            QCOMPARE(entry->votes[answers[i] - 1],
                     QList<int>({q->p1Selection(), q->p2Selection(), q->p3Selection()})[answers[i] - 1] + 1);
        }
        // They are answered now: in this week's answers, and not offered again.
        const auto mine = recordsOf<QuestionDetail>(
            await<QuestionResponse>(service.getUserQuestionsAnsweredThisWeek(demo))->questionDetail());
        QCOMPARE(mine.size(), before.questionsAnsweredThisWeek + 5);
        // The list starts with the newest answer, so its first entry belongs to the last question
        // of the set.
        QCOMPARE(mine.first()->questionAnswer(), answers.last());
        const auto next = recordsOf<QuestionDetail>(questionSet(server, demo)->questionDetail());
        for (const auto &d : next) {
            for (const auto &old : details)
                QVERIFY(d->question()->questionID() != old->question()->questionID());
        }
        const auto toDate = await<QuestionResponse>(service.getUserQuestionsAnsweredToDate(demo));
        // The list to date also holds answers of earlier weeks, so it has to be longer than this
        // week's.
        QVERIFY(toDate->questionDetail()->size() > mine.size());
    }

    void submitQuestion_data()
    {
        // The account column is "demo" or, for any other value, the user without tokens. The shape
        // column names what is special about the question; "two" and "three" are the valid ones.
        QTest::addColumn<QString>("account");
        QTest::addColumn<int>("askedThisWeek");
        QTest::addColumn<QString>("shape");
        QTest::addColumn<int>("statusID");
        QTest::newRow("two players") << "demo" << 0 << "two" << 1;
        QTest::newRow("three players") << "demo" << 0 << "three" << 1;
        QTest::newRow("no tokens") << "empty" << 0 << "two" << 0;
        QTest::newRow("weekly allowance used up") << "demo" << GameData::kWeeklyQuestionAllowance << "two" << 0;
        QTest::newRow("same player twice") << "demo" << 0 << "twice" << 0;
        QTest::newRow("player not available") << "demo" << 0 << "hurt" << 0;
        QTest::newRow("trade of three") << "demo" << 0 << "trade3" << 0;
        QTest::newRow("no event") << "demo" << 0 << "noevent" << 0;
    }

    void submitQuestion()
    {
        QFETCH(QString, account);
        QFETCH(int, askedThisWeek);
        QFETCH(QString, shape);
        QFETCH(int, statusID);
        LocalGameServer server;
        const QString email = account == QLatin1String("demo") ? server.demoEmail() : server.noTokensEmail();
        QVERIFY(server.signIn(email, account == QLatin1String("demo") ? server.demoPassword() : server.noTokensPassword()));
        // Set before the copy below is taken, so that the comparison starts from the prepared
        // count. At the full weekly allowance the next question must be refused, even though the
        // account has tokens.
        server.setQuestionsAskedThisWeek(email, askedThisWeek);
        const UserAccount before = *server.user(email);
        // Every shape but "two" starts with three available players, which the branches below then
        // alter.
        QList<int> ids = availablePlayers(server, shape == QLatin1String("two") ? 2 : 3);
        QString event = QStringLiteral("start");
        if (shape == QLatin1String("twice")) {
            ids = {ids[0], ids[0]};
        } else if (shape == QLatin1String("hurt")) {
            for (const PlayerEntry &p : server.data().players) {
                // Only the second of the three players is replaced, so a single unavailable player
                // is enough for a refusal.
                if (!p.availableForSelection)
                    ids[1] = p.playerID;
            }
        } else if (shape == QLatin1String("trade3")) {
            // The same three players are accepted for a "start" question, so it is the event that
            // makes this one invalid.
            event = QStringLiteral("trade");
        } else if (shape == QLatin1String("noevent")) {
            event = QString();
        }
        QuestionService service(server.endpoint());
        const auto reply = await<QuestionResponse>(service.submitQuestion(newQuestion(before.id, ids, event, 2), before.id));
        QVERIFY(reply);
        QCOMPARE(reply->statusID(), statusID);
        const UserAccount &after = *server.user(email);
        if (statusID == 0) {
            QVERIFY(!reply->statusMessage().isEmpty());
            // A refused question costs nothing: neither the tokens nor the weekly count may move.
            QCOMPARE(after.tokens, before.tokens);
            QCOMPARE(after.questionsAskedThisWeek, before.questionsAskedThisWeek);
            return;
        }
        QCOMPARE(after.tokens, before.tokens - 1);
        const auto profile = firstProfile(reply->usrResponse());
        QCOMPARE(profile->tokens(), before.tokens - 1);
        // The profile in the reply already counts the new question. With none asked before, the
        // allowance less one remains.
        QCOMPARE(profile->remainingQuestionsAllowedThisWeek(), GameData::kWeeklyQuestionAllowance - askedThisWeek - 1);
        const auto asked = recordsOf<QuestionDetail>(await<QuestionResponse>(service.getUserQuestions(before.id))->questionDetail());
        // The newest question comes first, so this is the one just submitted.
        QCOMPARE(asked.first()->question()->player1ID(), ids[0]);
        QCOMPARE(asked.first()->question()->questionPlayerCount(), ids.size());
        // The client sent only ids. The server looks up the player and returns the full record
        // with the question.
        QCOMPARE(asked.first()->player1()->name(), server.data().playerById(ids[0])->name());
    }

    void initOperationsAnswerLists()
    {
        // No sign-in is needed here. Both operations answer a bare list with one record of the
        // type they are named for, without a status.
        LocalGameServer server;
        QuestionService service(server.endpoint());
        const RecordListPtr questions = awaitList(service.initQuestion());
        QVERIFY(questions && questions->size() == 1);
        QVERIFY(recordCast<Question>(questions->at(0).value<RecordPtr>()));
        const RecordListPtr details = awaitList(service.initQuestionDetail());
        QVERIFY(details && details->size() == 1);
        QVERIFY(recordCast<QuestionDetail>(details->at(0).value<RecordPtr>()));
    }
};

// QTEST_MAIN supplies main() with an application object, which the waiting for replies needs, and
// runs the private slots as tests. The .moc file has to be included because the Q_OBJECT class is
// declared in a .cpp file.
QTEST_MAIN(tst_gameserver)
#include "tst_gameserver.moc"
