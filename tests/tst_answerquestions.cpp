/*
 * Drives the screen that lets a user answer a set of five questions, using mouse clicks, and
 * checks what the screen, the session's profile and the server hold afterwards. Most tests build
 * an AnswerRun, which signs in, pushes the screen and waits for its set; they then pick players
 * with choose(), click the send button and wait for confirmMessage or alertMessage. Replies come
 * in through the event loop, so their effects are awaited with a timeout, while effects of a click
 * or a push are compared at once. An accepted set is worth one token, so the demo user's count
 * goes from 5 to 6.
 */
#include "HeldReplies.h"
#include "LocalGameServer.h"
#include "QuestionClient.h"
#include "ScriptedAmfServer.h"

#include "ApplicationData.h"
#include "GameData.h"
#include "components/PlayerImage.h"
#include "components/PlayerInfo.h"
#include "components/PlayerPhotoCache.h"
#include "components/QuestionCard.h"
#include "components/SkinnablePopupContainer_AlertMessage.h"
#include "components/SkinnablePopupContainer_BusyIndicator.h"
#include "components/UsernameTopBar.h"
#include "platform/ActionBarButton.h"
#include "platform/SkinnableButton.h"
#include "platform/ViewNavigator.h"
#include "remoting/Responder.h"
#include "services/QuestionService.h"
#include "valueObjects/QuestionResponse.h"
#include "views/view_AnswerQuestions.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {
// An upper limit and not a delay: each wait returns as soon as its condition holds, so only a
// failing run takes this long.
constexpr int waitMs = 10000;

// Taps a photo once the layout has given it its size, as a user would.
void tap(QWidget *photo)
{
    // QVERIFY returns from tap() alone. On a timeout the test is marked as failed and the click is
    // left out, but the caller goes on with its next line.
    QVERIFY(QTest::qWaitFor([photo] { return photo->isVisible() && photo->height() > 0; }, waitMs));
    QTest::mouseClick(photo, Qt::LeftButton);
}

// An answer screen pushed over the home stand-in, for the signed-in demo user, with its set.
struct AnswerRun {
    // Records how far it got in signedIn, screen and setArrived instead of failing, so each test
    // decides what it requires. The sign-in comes before the push because the screen asks for its
    // set by itself as soon as it is pushed.
    explicit AnswerRun(LocalGameServer &server, bool waitForSet = true)
        : client(server.endpoint(), server.photoBaseUrl())
    {
        client.start();
        signedIn = client.signIn(server.demoEmail(), server.demoPassword());
        client.push(QStringLiteral("view_AnswerQuestions"));
        screen = client.active<view_AnswerQuestions>();
        if (waitForSet && screen)
            setArrived = QTest::qWaitFor([this] { return !screen->questionGroup.isEmpty() || screen->alertMessage(); }, waitMs);
    }

    // Picks a varied photo per card, so that answers stored in the wrong order would show. Photos
    // count from 1, since a selection of 0 means no choice. Cards with two players get photos 1,
    // 2, 1, 2, 1 and cards with three get 1, 2, 3, 1, 2. The same card gets the same photo on a
    // second call, and tapping a chosen photo again leaves it chosen.
    void choose(int cards)
    {
        for (int i = 0; i < cards && i < screen->questionGroup.size(); ++i) {
            QuestionCard *card = screen->questionGroup.at(i);
            tap(card->photo(1 + i % card->playerCount()));
        }
    }



    QuestionClient client;
    bool signedIn = false;
    // Also true when an alert came instead of cards, as with an empty set. Stays false if the
    // constructor was told not to wait.
    bool setArrived = false;
    // A plain pointer to a view on the client's stack. It is not cleared when that view is
    // destroyed, so a test that outlives the screen keeps a QPointer of its own.
    view_AnswerQuestions *screen = nullptr;
};

// Answers the questions of the screen's set through a client of its own, so the screen's own
// submission of the same set is refused.
bool answerElsewhere(LocalGameServer &server, const view_AnswerQuestions *screen)
{
    // Sends the questions under the same user but outside the screen and its session, so neither
    // learns of the acceptance. The five choices go with the questions by position, which is why
    // callers first check that the set has five. The record is only read once a result has come,
    // and any status but 1 counts as failure.
    QuestionService service(server.endpoint());
    Responder responder;
    QSignalSpy results(&responder, &Responder::result);
    responder.watch(service.submitQuestionAnswerSet(server.demoUserId(), screen->questionList, {1, 1, 1, 1, 1}));
    return results.wait(waitMs) && Responder::recordOf<QuestionResponse>(results.first().first())->statusID() == 1;
}
}

// Each test builds a client of its own, and a server of its own where it needs one, so tokens and
// answers never carry over. A function ending in _data supplies the rows for the test of the same
// name.
class tst_answerquestions : public QObject
{
    Q_OBJECT
private slots:
    void fullSetSentAndTokensFollow();
    void incompleteSendsStay_data();
    void incompleteSendsStay();
    void refusal_data();
    void refusal();
    void emptySetLeaves();
    void faultWhileFetchingLeaves();
    void leavingClosesConfirmation();
    void lateAcceptanceWhileCovered();
    void unexpectedStatusKeepsBusy();
    void acceptedAfterLeaving_data();
    void acceptedAfterLeaving();
};

void tst_answerquestions::fullSetSentAndTokensFollow()
{
    LocalGameServer server;
    AnswerRun run(server);
    QVERIFY(run.signedIn);
    view_AnswerQuestions *screen = run.screen;
    QVERIFY(screen);
    // A covered screen has to stay alive under the view above it; leavingClosesConfirmation()
    // relies on finding the cards and choices again.
    QCOMPARE(screen->destructionPolicy(), View::DestructionPolicy::Never);
    QCOMPARE(screen->questionGroup.size(), 5);
    QCOMPARE(screen->questionList.size(), 5);
    QVERIFY(!screen->busyIndicator());
    QCOMPARE(screen->userBar->valueText(), QStringLiteral("5"));
    QCOMPARE(screen->userBar->userName(), QStringLiteral("DemoCoach"));
    // Choices are sent as a list next to questionList, so card i has to show question i or an
    // answer would be stored under another question.
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(screen->questionGroup.at(i)->questionDetail()->question(), screen->questionList.at(i));
        QVERIFY(screen->questionGroup.at(i)->selectable);
        QVERIFY(!screen->questionGroup.at(i)->showCounts);
    }

    run.choose(5);
    // Taken before the send, to be compared with what the server stored for each question.
    QList<int> chosen;
    for (const QuestionCard *card : std::as_const(screen->questionGroup))
        chosen << card->playerSelection();
    QVERIFY(!chosen.contains(0));
    // Let the photos arrive before the picture is taken.
    QTest::qWait(300);
    run.client.screenshot(QStringLiteral("answer_chosen"));

    // The demo user starts with 5 answers this week, so the accepted set takes the count to 10.
    const int answeredBefore = server.user(server.demoEmail())->questionsAnsweredThisWeek;
    QTest::mouseClick(screen->sendButton, Qt::LeftButton);
    // The click is handled before mouseClick returns, but the reply needs the event loop. The
    // state in between can therefore be checked here without a wait.
    QVERIFY(!screen->sendButton->isEnabled());
    QVERIFY(screen->busyIndicator());
    QTRY_VERIFY_WITH_TIMEOUT(screen->confirmMessage, waitMs);
    QCOMPARE(screen->confirmMessage->header, screen->resourceString(QStringLiteral("text_AnswersSubmitted")));
    QVERIFY(!screen->alertMessage());
    QVERIFY(!screen->busyIndicator());
    // The server counted the five answers in card order and gave a token.
    QCOMPARE(server.user(server.demoEmail())->questionsAnsweredThisWeek, answeredBefore + 5);
    for (int i = 0; i < 5; ++i) {
        const AnswerEntry *answer = server.data().answerOf(server.demoUserId(), screen->questionList.at(i)->questionID());
        QVERIFY(answer);
        QCOMPARE(answer->choice, chosen.at(i));
    }
    // One token for the whole set and not one per answer: 5 becomes 6, in the profile and in the
    // top bar.
    QCOMPARE(run.client.app().appData()->userProfile()->tokens(), 6);
    QCOMPARE(screen->userBar->valueText(), QStringLiteral("6"));
    run.client.screenshot(QStringLiteral("answer_confirmation"));

    // Closing the confirmation is what takes the screen off the stack, and it has happened by the
    // time the click returns.
    QTest::mouseClick(screen->confirmMessage->closeButton(), Qt::LeftButton);
    QCOMPARE(run.client.stack(), QStringList{QStringLiteral("view_TestHome")});
}

void tst_answerquestions::incompleteSendsStay_data()
{
    QTest::addColumn<int>("chosen");
    QTest::newRow("none chosen") << 0;
    QTest::newRow("four of five") << 4;
}

// Sending with a choice missing is stopped by the screen itself: it raises an alert, keeps the
// choices made so far and lets the user complete the set.
void tst_answerquestions::incompleteSendsStay()
{
    QFETCH(int, chosen);
    LocalGameServer server;
    AnswerRun run(server);
    view_AnswerQuestions *screen = run.screen;
    QCOMPARE(screen->questionGroup.size(), 5);
    // The missing choice is the last card's; the others stay chosen.
    run.choose(chosen);
    QTest::mouseClick(screen->sendButton, Qt::LeftButton);
    QCOMPARE(QuestionClient::alertText(screen), QuestionClient::texts(screen, "text_SelectionError", "text_InvalidAnswers"));
    // Goes with an alert whose closing keeps the screen. The button is locked only while that
    // alert is open.
    QVERIFY(screen->noExit);
    QVERIFY(!screen->sendButton->isEnabled());
    run.client.closeAlert(screen);
    QCOMPARE(run.client.activeView(), screen);
    QVERIFY(screen->sendButton->isEnabled());
    // Covers both rows in one line: with 0 chosen the first card has no selection, with 4 it still
    // has the one it was given.
    QCOMPARE(screen->questionGroup.at(0)->playerSelection() != 0, chosen > 0);
    // Nothing was sent.
    QCOMPARE(server.user(server.demoEmail())->questionsAnsweredThisWeek, 5);

    // Completing the set now sends it.
    run.choose(5);
    QTest::mouseClick(screen->sendButton, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(screen->confirmMessage, waitMs);
}

void tst_answerquestions::refusal_data()
{
    // Decides where the user ends up once the refusal's alert is closed: back home on a first
    // send, still on the screen if an incomplete send came before.
    QTest::addColumn<bool>("afterIncompleteSend");
    QTest::newRow("first send") << false;
    QTest::newRow("after an incomplete send") << true;
}

void tst_answerquestions::refusal()
{
    QFETCH(bool, afterIncompleteSend);
    LocalGameServer server;
    AnswerRun run(server);
    view_AnswerQuestions *screen = run.screen;
    QCOMPARE(screen->questionGroup.size(), 5);
    // Has to come before the screen's own send, which the server then refuses because the set is
    // already answered.
    QVERIFY(answerElsewhere(server, screen));
    if (afterIncompleteSend) {
        // No card has a choice yet, so this click ends at the screen's own check and the server is
        // not asked.
        QTest::mouseClick(screen->sendButton, Qt::LeftButton);
        run.client.closeAlert(screen);
    }
    run.choose(5);
    QTest::mouseClick(screen->sendButton, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(screen->alertMessage(), waitMs);
    QCOMPARE(screen->alertMessage()->header, screen->resourceString(QStringLiteral("text_SendError")));
    QVERIFY(!screen->alertMessage()->message.isEmpty());
    QVERIFY(!screen->busyIndicator());
    // The other client's accepted set is not this session's.
    QCOMPARE(run.client.app().appData()->userProfile()->tokens(), 5);
    run.client.closeAlert(screen);
    // After an incomplete send even a refusal keeps the screen open, with its choices in place and
    // the button ready for another try.
    if (afterIncompleteSend) {
        QCOMPARE(run.client.activeView(), screen);
        QVERIFY(screen->sendButton->isEnabled());
        QCOMPARE(screen->questionGroup.at(4)->playerSelection() != 0, true);
    } else {
        QCOMPARE(run.client.stack(), QStringList{QStringLiteral("view_TestHome")});
    }
}

void tst_answerquestions::emptySetLeaves()
{
    LocalGameServer server;
    // No open question of this week is left.
    for (QuestionEntry &question : server.data().questions)
        question.week = 1;
    AnswerRun run(server);
    view_AnswerQuestions *screen = run.screen;
    QTRY_VERIFY_WITH_TIMEOUT(screen->alertMessage(), waitMs);
    QCOMPARE(QuestionClient::alertText(screen), QuestionClient::texts(screen, "text_MakeYourChoice", "text_NoQuestionsAvailable"));
    QVERIFY(screen->questionGroup.isEmpty());
    QVERIFY(!screen->busyIndicator());
    run.client.screenshot(QStringLiteral("answer_empty"));
    run.client.closeAlert(screen);
    QCOMPARE(run.client.stack(), QStringList{QStringLiteral("view_TestHome")});
}

void tst_answerquestions::faultWhileFetchingLeaves()
{
    // Nothing is expected to listen on port 1 of the local machine, so the fetch ends in a
    // connection fault. Signing in is impossible here, and the profile with its 2 tokens is set by
    // hand.
    QuestionClient client(QUrl(QStringLiteral("http://127.0.0.1:1/blazeds/messagebroker/amf")));
    client.start();
    client.setProfile(1, QStringLiteral("DemoCoach"), 2);
    client.push(QStringLiteral("view_AnswerQuestions"));
    auto *screen = client.active<view_AnswerQuestions>();
    // The fetch is under way as soon as the view is pushed, and its fault cannot come in before
    // the event loop runs.
    QVERIFY(screen->busyIndicator());
    QCOMPARE(screen->userBar->valueText(), QStringLiteral("2"));
    QTRY_VERIFY_WITH_TIMEOUT(screen->alertMessage(), waitMs);
    QCOMPARE(screen->alertMessage()->header, screen->resourceString(QStringLiteral("text_ConnectionErrorHeader")));
    QVERIFY(!screen->busyIndicator());
    client.closeAlert(screen);
    QCOMPARE(client.stack(), QStringList{QStringLiteral("view_TestHome")});
}

void tst_answerquestions::leavingClosesConfirmation()
{
    LocalGameServer server;
    AnswerRun run(server);
    view_AnswerQuestions *screen = run.screen;
    run.choose(5);
    QTest::mouseClick(screen->sendButton, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(screen->confirmMessage, waitMs);
    // Follows the popup itself, since the screen's own pointer is cleared when the popup is
    // closed. The first check below is immediate; the second waits because the object is destroyed
    // a little later.
    QPointer<SkinnablePopupContainer_AlertMessage> confirm = screen->confirmMessage.data();

    run.client.push(QStringLiteral("view_TestCover"));
    QVERIFY(!screen->confirmMessage);
    QTRY_VERIFY(!confirm);
    // Closing the confirmation by its button leaves the screen, but closing it by covering must
    // not: all three views stay on the stack.
    const QStringList covered{QStringLiteral("view_TestHome"), QStringLiteral("view_AnswerQuestions"),
                              QStringLiteral("view_TestCover")};
    QCOMPARE(run.client.stack(), covered);
    // Back on the screen: its cards and choices are still there, and nothing pops by itself.
    run.client.pop();
    QCOMPARE(run.client.activeView(), screen);
    QCOMPARE(screen->questionGroup.size(), 5);
    QVERIFY(screen->questionGroup.at(0)->playerSelection() != 0);
    QCOMPARE(run.client.stack().size(), 2);
}

void tst_answerquestions::lateAcceptanceWhileCovered()
{
    LocalGameServer server;
    AnswerRun run(server);
    view_AnswerQuestions *screen = run.screen;
    run.choose(5);
    QTest::mouseClick(screen->sendButton, Qt::LeftButton);
    // Covered before the reply arrives (the action bar's help button stays usable).
    run.client.push(QStringLiteral("view_TestCover"));
    // The sixth token shows that the reply has been handled although the screen is covered. The
    // short wait after it gives a popup or a pop that should not happen time to show up.
    QTRY_COMPARE_WITH_TIMEOUT(run.client.app().appData()->userProfile()->tokens(), 6, waitMs);
    QTest::qWait(50);
    const QStringList covered{QStringLiteral("view_TestHome"), QStringLiteral("view_AnswerQuestions"),
                              QStringLiteral("view_TestCover")};
    QCOMPARE(run.client.stack(), covered);
    QVERIFY(!screen->confirmMessage);
    QCOMPARE(screen->userBar->valueText(), QStringLiteral("6"));

    // The confirmation waits for the screen; its close leaves only this screen.
    run.client.pop();
    QVERIFY(screen->confirmMessage);
    QTest::mouseClick(screen->confirmMessage->closeButton(), Qt::LeftButton);
    QCOMPARE(run.client.stack(), QStringList{QStringLiteral("view_TestHome")});
}

// A status the screen has no ending for: no alert and no confirmation open, the busy indicator
// stays and the button remains locked.
void tst_answerquestions::unexpectedStatusKeepsBusy()
{
    // A server that hands out a set of five and answers the submission with status 2.
    ScriptedAmfServer scripted;
    scripted.setScript([](const ScriptedAmfServer::Request &request) {
        ScriptedAmfServer::Response response;
        auto reply = std::make_shared<QuestionResponse>();
        // A request may carry no call, so that is tested before its operation is read. Whatever is
        // not a fetch, the submission included, gets status 2 from the branch below.
        if (request.call && request.call->operation == QLatin1String("getQuestionSet")) {
            reply->setStatusID(1);
            QVariantList details;
            for (int i = 0; i < 5; ++i) {
                auto question = std::make_shared<Question>();
                question->setQuestionID(7000 + i);
                // Player counts run 2, 3, 2, 3, 2 for the questions 7000 to 7004, so every card
                // has the photo 2 that the test taps later.
                question->setQuestionPlayerCount(2 + i % 2);
                auto detail = std::make_shared<QuestionDetail>();
                detail->setQuestion(question);
                details << QVariant::fromValue<RecordPtr>(detail);
            }
            reply->setQuestionDetail(details);
        } else {
            reply->setStatusID(2);
            reply->setStatusMessage(QStringLiteral("Try later"));
        }
        response.body = QVariant::fromValue<RecordPtr>(reply);
        return response;
    });
    QuestionClient client(scripted.endpoint());
    client.start();
    client.setProfile(1, QStringLiteral("DemoCoach"), 2);
    client.push(QStringLiteral("view_AnswerQuestions"));
    auto *screen = client.active<view_AnswerQuestions>();
    QTRY_COMPARE_WITH_TIMEOUT(screen->questionGroup.size(), 5, waitMs);
    for (QuestionCard *card : std::as_const(screen->questionGroup))
        tap(card->photo(2));
    QTest::mouseClick(screen->sendButton, Qt::LeftButton);
    // Looks in the server's log, because the screen itself gives no sign to wait for after this
    // reply.
    auto submitted = [&scripted] {
        for (const ScriptedAmfServer::Request &request : scripted.requests()) {
            if (request.call && request.call->operation == QLatin1String("submitQuestionAnswerSet"))
                return true;
        }
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(submitted(), waitMs);
    // That nothing happens cannot be polled for, so the reply gets a fixed time to arrive before
    // the state is checked.
    QTest::qWait(100);
    QVERIFY(!screen->alertMessage());
    QVERIFY(!screen->confirmMessage);
    QVERIFY(screen->busyIndicator());
    QVERIFY(!screen->sendButton->isEnabled());
    QCOMPARE(client.app().appData()->userProfile()->tokens(), 2);
    QCOMPARE(client.activeView(), screen);
}

void tst_answerquestions::acceptedAfterLeaving_data()
{
    // Names the way the user leaves while the reply is held back; expectLateAcceptance() is given
    // it as it stands.
    QTest::addColumn<QString>("then");
    QTest::newRow("home tapped") << "home";
    QTest::newRow("signed out") << "sign out";
    QTest::newRow("signed in as another user") << "other user";
}

void tst_answerquestions::acceptedAfterLeaving()
{
    QFETCH(QString, then);
    LocalGameServer server;
    HeldReplies held(server.server());
    AnswerRun run(server);
    QVERIFY(run.signedIn);
    // Leaving can destroy the screen, and this pointer then turns null instead of dangling.
    QPointer<view_AnswerQuestions> screen = run.screen;
    QCOMPARE(screen->questionGroup.size(), 5);
    run.choose(5);
    // Set before the click, so that the submission's reply cannot slip through. Once it is held,
    // the server has already processed the answers, which is why its count is 6 while the client
    // still waits.
    held.holdNext(QStringLiteral("submitQuestionAnswerSet"));
    QTest::mouseClick(screen->sendButton, Qt::LeftButton);
    QVERIFY(held.waitForHeld(QStringLiteral("submitQuestionAnswerSet")));
    // The server has given the token; its answer is still out.
    QCOMPARE(server.user(server.demoEmail())->tokens, 6);

    run.client.expectLateAcceptance(screen, server, held, QStringLiteral("submitQuestionAnswerSet"), then, 6);
}

QTEST_MAIN(tst_answerquestions)
#include "tst_answerquestions.moc"
