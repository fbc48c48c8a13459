/*
 * Runs calls against a local game server while one named reply is kept back, and checks on the
 * client side when that reply arrives. A test arms the hold before it makes the call, waits until
 * the answer is caught, then either releases it by name or lets the HeldReplies object go out of
 * scope. Spies on the Responder signals tell an answer that has arrived from one that is still
 * waiting.
 */
#include "HeldReplies.h"
#include "LocalGameServer.h"

#include "GameData.h"
#include "remoting/Responder.h"
#include "services/UserService.h"
#include "valueObjects/UserResponse.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
// A spy's wait ends as soon as the signal comes, so this long limit costs time only when something
// fails.
constexpr int waitMs = 15000;
}

// The fixture that holds a reply back: the call runs on the server at once, its answer waits.
class tst_heldreplies : public QObject
{
    Q_OBJECT
private slots:
    void heldUntilReleasedOthersPass();
    void leftoversGoOutAtTheEnd();
};

void tst_heldreplies::heldUntilReleasedOthersPass()
{
    LocalGameServer server;
    HeldReplies held(server.server());
    UserService users(server.endpoint());

    held.holdNext(QStringLiteral("createUser"));
    Responder created;
    QSignalSpy createdResults(&created, &Responder::result);
    created.watch(users.createUser(QStringLiteral("HeldCoach"), QStringLiteral("held.coach@example.com"),
                                   QStringLiteral("secret1"), QStringLiteral("12345"), QStringLiteral("Miami Dolphins")));
    QVERIFY(held.waitForHeld(QStringLiteral("createUser"), waitMs));
    // The operation ran: the account exists while its answer is still held.
    QVERIFY(server.user(QStringLiteral("held.coach@example.com")));

    // Another call goes through meanwhile.
    Responder ranking;
    QSignalSpy rankingResults(&ranking, &Responder::result);
    ranking.watch(users.getAllUserRanking(0));
    QVERIFY(rankingResults.wait(waitMs));
    QVERIFY(createdResults.isEmpty());

    // Nothing is held under this name, so the call returns false and the createUser answer stays
    // where it is for the next line.
    QVERIFY(!held.release(QStringLiteral("userSignIn")));
    QVERIFY(held.release(QStringLiteral("createUser")));
    QVERIFY(createdResults.wait(waitMs));
    QVERIFY(Responder::recordOf<UserResponse>(createdResults.first().first())->statusID() != 0);
    QVERIFY(!held.isHeld(QStringLiteral("createUser")));

    // Only the next call was held.
    Responder again;
    QSignalSpy againResults(&again, &Responder::result);
    again.watch(users.getAllUserRanking(0));
    QVERIFY(againResults.wait(waitMs));
}

void tst_heldreplies::leftoversGoOutAtTheEnd()
{
    LocalGameServer server;
    UserService users(server.endpoint());
    Responder signIn;
    QSignalSpy results(&signIn, &Responder::result);
    {
        // The inner scope ends this object while the server, the service and the responder still
        // live, so its destruction is what lets the answer out.
        HeldReplies held(server.server());
        held.holdNext(QStringLiteral("userSignIn"));
        signIn.watch(users.userSignIn(server.demoEmail(), server.demoPassword()));
        QVERIFY(held.waitForHeld(QStringLiteral("userSignIn"), waitMs));
    }
    QVERIFY(results.wait(waitMs));
    QCOMPARE(Responder::recordOf<UserResponse>(results.first().first())->statusID(), 1);
}

QTEST_MAIN(tst_heldreplies)
#include "tst_heldreplies.moc"
