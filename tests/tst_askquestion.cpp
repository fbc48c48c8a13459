/*
 * Tests the ask-question screen end to end by clicking its real widgets while a local game server
 * runs behind the client. AskRun does the shared work: it starts the client, signs in, pushes the
 * screen and gathers selectable players, and its helpers fill the slots and inspect the result.
 * Each test then picks players, event and scoring, presses send and compares three places: the
 * alert on the screen, the client's profile and the data held by the server. Clicks are followed
 * by immediate checks where the screen must react at once, and by polling waits where a server
 * reply is needed. Tests that depend on when a reply arrives hold it back with HeldReplies or
 * cover the screen with another view.
 */
#include "HeldReplies.h"
#include "LocalGameServer.h"
#include "QuestionClient.h"

#include "ApplicationData.h"
#include "GameData.h"
#include "components/FOR.h"
#include "components/PlayerImage.h"
#include "components/PlayerInfo.h"
#include "components/PlayerPhotoCache.h"
#include "components/SkinnablePopupContainer_AlertMessage.h"
#include "components/SkinnablePopupContainer_BusyIndicator.h"
#include "components/UsernameTopBar.h"
#include "components/VS.h"
#include "platform/ActionBarButton.h"
#include "platform/RecycledList.h"
#include "platform/SkinnableButton.h"
#include "platform/ViewNavigator.h"
#include "services/QuestionService.h"
#include "valueObjects/Player.h"
#include "views/view_AskQuestion.h"
#include "views/view_SearchByPlayer.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {
// Upper limit for the polling waits, not a delay: each wait ends as soon as its condition holds,
// so a large value costs time only when a test fails.
constexpr int waitMs = 10000;

// Builds the client-side player from the server's own entry, so the IDs and names a test picks can
// later be compared with what the server stored.
PlayerPtr playerOf(const PlayerEntry &entry)
{
    auto player = std::make_shared<Player>();
    player->setPlayerID(entry.playerID);
    player->setFirstName(entry.firstName);
    player->setLastName(entry.lastName);
    player->setName(entry.name());
    player->setTeam(entry.team);
    player->setPosition(entry.position);
    player->setFantasyPosition(entry.fantasyPosition);
    player->setNumber(entry.number);
    player->setIsAvailableForSelection(entry.availableForSelection);
    return player;
}

// The ask screen of the signed-in demo user over the home stand-in.
struct AskRun {
    // The order matters: the client must run before it can sign in, and the ask screen is pushed
    // for the signed-in user. A failed sign-in does not stop the constructor; it only leaves
    // signedIn false for the test to check.
    explicit AskRun(LocalGameServer &server, QuestionClient::Search search = QuestionClient::Search::StandIn)
        : server(server), client(server.endpoint(), server.photoBaseUrl(), search)
    {
        client.start();
        signedIn = client.signIn(server.demoEmail(), server.demoPassword());
        client.push(QStringLiteral("view_AskQuestion"));
        screen = client.active<view_AskQuestion>();
        // Keeps the server's order and takes only selectable players with the fantasy position WR.
        // The tests index up to players.at(2), so the server's data must hold at least three of
        // them.
        for (const PlayerEntry &entry : server.data().players) {
            if (entry.availableForSelection && entry.fantasyPosition == QLatin1String("WR"))
                players.append(playerOf(entry));
        }
    }

    // Taps the slot's photo, and the search stand-in hands back the player (or nothing).
    void choose(PlayerImage *photo, const PlayerPtr &player)
    {
        // The click lands on the centre of the photo, so the photo must be visible and have a
        // height first, for instance after the third slot has just been shown. A failed check in
        // this helper returns only from the helper; the calling test carries on, already marked as
        // failed.
        QVERIFY(QTest::qWaitFor([photo] { return photo->isVisible() && photo->height() > 0; }, waitMs));
        QTest::mouseClick(photo, Qt::LeftButton);
        auto *search = client.active<TestSearchView>();
        QVERIFY(search);
        // The player is stored as RecordPtr because a QVariant keeps the exact type it was given,
        // and this must happen before the pop that returns to the ask screen. A null player leaves
        // the search view untouched, like a user who backs out.
        if (player)
            search->returned = QVariant::fromValue<RecordPtr>(player);
        client.pop();
        QCOMPARE(client.activeView(), screen);
    }

    // Puts players 0 to count - 1 into the slots in order, so fill(2, true) opens the third slot
    // and leaves it empty. Count may be at most 3, and 3 needs the third photo to be visible. The
    // add button is a toggle, so pass triple only while the screen is in its double state. The
    // slots must not already hold these players, or the duplicate alert appears.
    void fill(int count, bool triple = false)
    {
        if (triple)
            QTest::mouseClick(screen->addPlayerBtn, Qt::LeftButton);
        PlayerImage *photos[] = {screen->p1, screen->p2, screen->p3};
        for (int i = 0; i < count; ++i)
            choose(photos[i], players.at(i));
    }

    // True only for the complete starting state. The third slot is checked as well as the state,
    // because a player can stay in it while it is hidden, and the enabled add button rules out a
    // leftover trade look.
    bool formIsEmpty() const
    {
        for (QPushButton *button : {screen->startBtn, screen->pickUpBtn, screen->tradeBtn, screen->PPRBtn, screen->nonPPRBtn}) {
            if (button->isChecked())
                return false;
        }
        return !screen->player1() && !screen->player2() && !screen->player3() &&
               screen->currentState() == QLatin1String("double") && screen->sendButton->isEnabled() &&
               screen->addPlayerBtn->isEnabled();
    }
    // Finds the highest questionID instead of relying on the order of the list. Returns null when
    // there are no questions, so call it after an accepted one. The pointer refers to the server's
    // own entry, not a copy, so read it before another question is sent.
    const QuestionEntry *newestQuestion() const
    {
        const QuestionEntry *newest = nullptr;
        for (const QuestionEntry &question : server.data().questions) {
            if (!newest || question.questionID > newest->questionID)
                newest = &question;
        }
        return newest;
    }

    // Only a reference, so the server must outlive the run. The tests ensure this by declaring the
    // server first, as locals are destroyed in reverse order.
    LocalGameServer &server;
    QuestionClient client;
    bool signedIn = false;
    view_AskQuestion *screen = nullptr;
    QList<PlayerPtr> players;
};
}

// Every test builds its own server and run, so tokens and questions never carry over from one test
// to the next. Slots ending in _data supply the rows for the test of the same name.
class tst_askquestion : public QObject
{
    Q_OBJECT
private slots:
    void acceptedQuestionResetsForm();
    void threePlayersThenTwo();
    void refusedWithoutTokens();
    void checksInOrder_data();
    void checksInOrder();
    void duplicatePlayerEmptiesForm();
    void thirdSlotKeptInDouble();
    void eventToggles();
    void searchLeftWithoutPlayer();
    void lateReplyWaitsForTheScreen();
    void playersFromTheSearchScreen();
    void acceptedAfterLeaving_data();
    void acceptedAfterLeaving();
    void oneQuestionAtATime();
};

// Follows one question from the empty form to acceptance and back. The demo user's 5 tokens must
// become 4 in the client's profile and in the top bar, and the server must count one more question
// for the week.
void tst_askquestion::acceptedQuestionResetsForm()
{
    LocalGameServer server;
    AskRun run(server);
    QVERIFY(run.signedIn);
    view_AskQuestion *screen = run.screen;
    QVERIFY(screen);
    // The search view is pushed over this screen for every pick, and the earlier picks have to be
    // in the same object after the pop.
    QCOMPARE(screen->destructionPolicy(), View::DestructionPolicy::Never);
    QCOMPARE(screen->userBar->valueText(), QStringLiteral("5"));
    QCOMPARE(screen->currentState(), QStringLiteral("double"));
    QVERIFY(!screen->p3->isVisible());
    QVERIFY(screen->vsGroup->isVisible());

    run.fill(2);
    // Pointers are compared here, so the slot, the photo and the info field must share the very
    // object that the search returned, not an equal copy.
    QCOMPARE(screen->player1(), run.players.at(0));
    QCOMPARE(screen->player2(), run.players.at(1));
    QCOMPARE(screen->p1->player().value<RecordPtr>(), RecordPtr(run.players.at(0)));
    QCOMPARE(screen->player2InfoField->player().value<RecordPtr>(), RecordPtr(run.players.at(1)));
    QTest::mouseClick(screen->startBtn, Qt::LeftButton);
    QTest::mouseClick(screen->PPRBtn, Qt::LeftButton);
    // Lets the event loop settle the picture before the screenshot; no check depends on this time.
    QTest::qWait(300);
    run.client.screenshot(QStringLiteral("ask_players_chosen"));

    // Read before sending, so the later check tests an increase of one, not a fixed total.
    const int asked = server.user(server.demoEmail())->questionsAskedThisWeek;
    QTest::mouseClick(screen->sendButton, Qt::LeftButton);
    // Checked straight after the click, before the wait below lets the reply in: the button is
    // locked and the busy indicator is shown while the question is out.
    QVERIFY(!screen->sendButton->isEnabled());
    QVERIFY(screen->busyIndicator());
    QTRY_VERIFY_WITH_TIMEOUT(screen->alertMessage(), waitMs);
    QCOMPARE(QuestionClient::alertText(screen), QuestionClient::texts(screen, "text_QuestionSubmitted", "text_QuestionSubmittedSuccessfully"));
    QVERIFY(!screen->busyIndicator());
    QCOMPARE(run.client.app().appData()->userProfile()->tokens(), 4);
    QCOMPARE(screen->userBar->valueText(), QStringLiteral("4"));
    QCOMPARE(server.user(server.demoEmail())->questionsAskedThisWeek, asked + 1);
    const QuestionEntry *sent = run.newestQuestion();
    QCOMPARE(sent->owner, server.demoUserId());
    // Slot order is kept and the list has exactly two entries, with no placeholder for the unused
    // third slot.
    QCOMPARE(sent->playerIDs, (QVector<int>{run.players.at(0)->playerID(), run.players.at(1)->playerID()}));
    QCOMPARE(sent->event, QStringLiteral("start"));
    // The PPR button is sent as 2; the non-PPR button is sent as 1, as the three-player test
    // shows.
    QCOMPARE(sent->ppr, 2);
    QCOMPARE(screen->question->questionOwner(), server.demoUserId());
    QCOMPARE(screen->question->player1(), run.players.at(0)->name());
    QCOMPARE(screen->question->questionPlayerCount(), 2);
    run.client.screenshot(QStringLiteral("ask_submitted"));

    // The form is reset by the time the alert has been closed. Until then the screen still holds
    // the sent question, which is why its fields can be read above.
    run.client.closeAlert(screen);
    QVERIFY(run.formIsEmpty());
    QCOMPARE(run.client.activeView(), screen);
    QCOMPARE(screen->userBar->valueText(), QStringLiteral("4"));
}

// Sends a three-player question and then a two-player one from the same screen, to show that
// nothing of the first leaks into the second.
void tst_askquestion::threePlayersThenTwo()
{
    LocalGameServer server;
    AskRun run(server);
    view_AskQuestion *screen = run.screen;
    run.fill(3, true);
    QCOMPARE(screen->currentState(), QStringLiteral("triple"));
    // A trade is offered for two players only, so the triple state disables its button and hides
    // both the VS and the FOR group.
    QVERIFY(!screen->tradeBtn->isEnabled());
    QVERIFY(!screen->vsGroup->isVisible());
    QVERIFY(!screen->forGroup->isVisible());
    QTest::mouseClick(screen->pickUpBtn, Qt::LeftButton);
    QTest::mouseClick(screen->nonPPRBtn, Qt::LeftButton);
    QTest::qWait(300);
    run.client.screenshot(QStringLiteral("ask_three_players"));
    QTest::mouseClick(screen->sendButton, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(screen->alertMessage(), waitMs);
    QCOMPARE(QuestionClient::alertText(screen), QuestionClient::texts(screen, "text_QuestionSubmitted", "text_QuestionSubmittedSuccessfully"));
    const QuestionEntry *sent = run.newestQuestion();
    QCOMPARE(sent->playerIDs.size(), 3);
    QCOMPARE(sent->playerIDs.at(2), run.players.at(2)->playerID());
    QCOMPARE(sent->event, QStringLiteral("pick up"));
    QCOMPARE(sent->ppr, 1);
    run.client.closeAlert(screen);
    QVERIFY(run.formIsEmpty());

    // The next two-player question carries no third player of the earlier one.
    run.fill(2);
    QTest::mouseClick(screen->tradeBtn, Qt::LeftButton);
    QTest::mouseClick(screen->PPRBtn, Qt::LeftButton);
    QTest::mouseClick(screen->sendButton, Qt::LeftButton);
    // The question is filled in during the click, so its fields can be checked before the reply
    // arrives. An unused third slot means an empty name and ID 0.
    QCOMPARE(screen->question->questionPlayerCount(), 2);
    QCOMPARE(screen->question->questionEvent(), QStringLiteral("trade"));
    QCOMPARE(screen->question->questionPPR(), 2);
    QVERIFY(screen->question->player3().isEmpty());
    QCOMPARE(screen->question->player3ID(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(screen->alertMessage(), waitMs);
    QCOMPARE(QuestionClient::alertText(screen), QuestionClient::texts(screen, "text_QuestionSubmitted", "text_QuestionSubmittedSuccessfully"));
    // Two accepted questions, one token each: 5 - 1 - 1 = 3.
    QCOMPARE(run.client.app().appData()->userProfile()->tokens(), 3);
}

void tst_askquestion::refusedWithoutTokens()
{
    LocalGameServer server;
    AskRun run(server);
    // The tokens are removed on the server after the sign-in, so the client still shows 5 and
    // sends the question. The refusal therefore comes from the server, not from a check in the
    // client.
    server.setTokens(server.demoEmail(), 0);
    view_AskQuestion *screen = run.screen;
    run.fill(2);
    QTest::mouseClick(screen->startBtn, Qt::LeftButton);
    QTest::mouseClick(screen->nonPPRBtn, Qt::LeftButton);
    const int questions = int(server.data().questions.size());
    QTest::mouseClick(screen->sendButton, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(screen->alertMessage(), waitMs);
    QCOMPARE(screen->alertMessage()->header, screen->resourceString(QStringLiteral("text_SendError")));
    // The server's own words.
    QVERIFY(!screen->alertMessage()->message.isEmpty());
    // A text starting with this prefix would be a resource key shown in place of a readable
    // message.
    QVERIFY(!screen->alertMessage()->message.startsWith(QLatin1String("text_")));
    QVERIFY(!screen->busyIndicator());
    // A refusal stores no question and leaves the displayed count at the client's old value of 5,
    // although the server holds 0.
    QCOMPARE(int(server.data().questions.size()), questions);
    QCOMPARE(screen->userBar->valueText(), QStringLiteral("5"));
    run.client.screenshot(QStringLiteral("ask_refused"));
    run.client.closeAlert(screen);
    QVERIFY(run.formIsEmpty());
}

// Each row leaves the form incomplete in some way and names the resource key of the one message
// expected for it.
void tst_askquestion::checksInOrder_data()
{
    QTest::addColumn<int>("players");
    QTest::addColumn<bool>("triple");
    QTest::addColumn<bool>("scoring");
    QTest::addColumn<bool>("event");
    QTest::addColumn<QString>("message");
    QTest::newRow("no players") << 0 << false << true << true << "text_InvalidPlayers";
    QTest::newRow("one player") << 1 << false << true << true << "text_InvalidPlayers";
    // Two players are enough in the double state, but the triple state requires the third slot
    // too.
    QTest::newRow("triple, slot 3 empty") << 2 << true << true << true << "text_InvalidPlayers";
    // Two choices are missing at once, yet only one message may appear, so this row pins which of
    // the two checks runs first.
    QTest::newRow("players, no scoring, no event") << 2 << false << false << false << "text_InvalidEventSelection";
    QTest::newRow("players, scoring, no event") << 2 << false << true << false << "text_InvalidPPRSelection";
    QTest::newRow("players, event, no scoring") << 2 << false << false << true << "text_InvalidEventSelection";
}

void tst_askquestion::checksInOrder()
{
    QFETCH(int, players);
    QFETCH(bool, triple);
    QFETCH(bool, scoring);
    QFETCH(bool, event);
    QFETCH(QString, message);
    LocalGameServer server;
    AskRun run(server);
    view_AskQuestion *screen = run.screen;
    run.fill(players, triple);
    if (scoring)
        QTest::mouseClick(screen->PPRBtn, Qt::LeftButton);
    if (event)
        QTest::mouseClick(screen->startBtn, Qt::LeftButton);
    QTest::mouseClick(screen->sendButton, Qt::LeftButton);
    // The alert is read without waiting because these checks run inside the click. The temporary
    // from toLatin1 lives until the end of the whole expression, so its pointer may be passed on
    // here but must not be kept in a variable.
    QCOMPARE(QuestionClient::alertText(screen), QuestionClient::texts(screen, "text_SelectionError", message.toLatin1().constData()));
    QVERIFY(!screen->busyIndicator());
    run.client.closeAlert(screen);
    // A failed check also costs the user the whole form: players and buttons are cleared once the
    // alert is closed.
    QVERIFY(run.formIsEmpty());
}

// Returning a player who is already in a slot raises an alert, even when it is the same slot that
// was tapped. Scoring is switched on beforehand so that the final check also proves the buttons
// are cleared.
void tst_askquestion::duplicatePlayerEmptiesForm()
{
    LocalGameServer server;
    AskRun run(server);
    view_AskQuestion *screen = run.screen;
    run.fill(2);
    QTest::mouseClick(screen->PPRBtn, Qt::LeftButton);
    // Slot 1 tapped again and given the player it already holds.
    run.choose(screen->p1, run.players.at(0));
    QCOMPARE(QuestionClient::alertText(screen), QuestionClient::texts(screen, "text_SelectionError", "text_InvalidPlayerSelection"));
    // The screen remembers the tapped slot by name, and the rejected pick does not clear it before
    // the alert is closed.
    QCOMPARE(screen->selected, QStringLiteral("p1"));
    run.client.closeAlert(screen);
    QVERIFY(run.formIsEmpty());
}

// Switching back to double hides the third slot but keeps its player. That player still blocks
// duplicates, yet is left out of the question that is sent.
void tst_askquestion::thirdSlotKeptInDouble()
{
    LocalGameServer server;
    AskRun run(server);
    view_AskQuestion *screen = run.screen;
    QTest::mouseClick(screen->addPlayerBtn, Qt::LeftButton);
    run.choose(screen->p3, run.players.at(2));
    QTest::mouseClick(screen->addPlayerBtn, Qt::LeftButton);
    QCOMPARE(screen->currentState(), QStringLiteral("double"));
    QCOMPARE(screen->player3(), run.players.at(2));
    QVERIFY(!screen->p3->isVisible());
    // The hidden third player still counts as taken.
    run.choose(screen->p1, run.players.at(2));
    QCOMPARE(QuestionClient::alertText(screen), QuestionClient::texts(screen, "text_SelectionError", "text_InvalidPlayerSelection"));
    run.client.closeAlert(screen);

    // Closing the duplicate alert emptied the form, so the hidden third player has to be set up
    // again. The fill(2) that follows uses players 0 and 1 and so cannot clash with player 2.
    QTest::mouseClick(screen->addPlayerBtn, Qt::LeftButton);
    run.choose(screen->p3, run.players.at(2));
    QTest::mouseClick(screen->addPlayerBtn, Qt::LeftButton);
    run.fill(2);
    QTest::mouseClick(screen->startBtn, Qt::LeftButton);
    QTest::mouseClick(screen->PPRBtn, Qt::LeftButton);
    QTest::mouseClick(screen->sendButton, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(screen->alertMessage(), waitMs);
    QCOMPARE(QuestionClient::alertText(screen), QuestionClient::texts(screen, "text_QuestionSubmitted", "text_QuestionSubmittedSuccessfully"));
    QCOMPARE(run.newestQuestion()->playerIDs,
             (QVector<int>{run.players.at(0)->playerID(), run.players.at(1)->playerID()}));
}

// Walks through the event and scoring buttons in one session, where each step starts from the
// state the previous one left. Nothing is sent.
void tst_askquestion::eventToggles()
{
    LocalGameServer server;
    AskRun run(server);
    view_AskQuestion *screen = run.screen;
    // Choosing a second event switches the first one off. Trade also swaps VS for FOR and locks
    // the add button, since a trade has no third player.
    QTest::mouseClick(screen->pickUpBtn, Qt::LeftButton);
    QTest::mouseClick(screen->tradeBtn, Qt::LeftButton);
    QVERIFY(screen->tradeBtn->isChecked());
    QVERIFY(!screen->pickUpBtn->isChecked());
    QVERIFY(screen->forGroup->isVisible());
    QVERIFY(!screen->vsGroup->isVisible());
    QVERIFY(!screen->addPlayerBtn->isEnabled());
    run.client.screenshot(QStringLiteral("ask_trade"));
    // Off again: the trade look stays until another event is chosen.
    QTest::mouseClick(screen->tradeBtn, Qt::LeftButton);
    QVERIFY(!screen->tradeBtn->isChecked());
    QVERIFY(screen->forGroup->isVisible());
    QVERIFY(!screen->addPlayerBtn->isEnabled());
    QTest::mouseClick(screen->startBtn, Qt::LeftButton);
    QVERIFY(screen->startBtn->isChecked());
    QVERIFY(screen->vsGroup->isVisible());
    QVERIFY(!screen->forGroup->isVisible());
    QVERIFY(screen->addPlayerBtn->isEnabled());
    // Triple: no trade.
    QTest::mouseClick(screen->addPlayerBtn, Qt::LeftButton);
    QVERIFY(!screen->tradeBtn->isEnabled());
    // A disabled button ignores the click, so trade stays off and the third slot stays visible.
    QTest::mouseClick(screen->tradeBtn, Qt::LeftButton);
    QVERIFY(!screen->tradeBtn->isChecked());
    QVERIFY(screen->p3->isVisible());
    // Scoring: one at most, both may be off.
    QTest::mouseClick(screen->PPRBtn, Qt::LeftButton);
    QTest::mouseClick(screen->nonPPRBtn, Qt::LeftButton);
    QVERIFY(screen->nonPPRBtn->isChecked());
    QVERIFY(!screen->PPRBtn->isChecked());
    // Clicking the active choice turns it off, which a plain exclusive button group would not
    // allow.
    QTest::mouseClick(screen->nonPPRBtn, Qt::LeftButton);
    QVERIFY(!screen->nonPPRBtn->isChecked());
    QVERIFY(!screen->PPRBtn->isChecked());
}

// Leaving the search without a pick must keep slot 1, leave slot 2 empty and raise no alert. The
// steps of choose are done by hand because the profile has to change between the push and the pop.
void tst_askquestion::searchLeftWithoutPlayer()
{
    LocalGameServer server;
    AskRun run(server);
    view_AskQuestion *screen = run.screen;
    run.choose(screen->p1, run.players.at(0));
    // Tokens changed elsewhere while the search screen is up.
    QTest::mouseClick(screen->p2, Qt::LeftButton);
    QVERIFY(run.client.active<TestSearchView>());
    // 9 differs from the starting 5, so the bar can only show it by picking up the changed
    // profile.
    run.client.setProfile(server.demoUserId(), QStringLiteral("DemoCoach"), 9);
    run.client.pop();
    QCOMPARE(run.client.activeView(), screen);
    QCOMPARE(screen->player1(), run.players.at(0));
    QVERIFY(!screen->player2());
    QVERIFY(!screen->alertMessage());
    QCOMPARE(screen->userBar->valueText(), QStringLiteral("9"));
}

// The reply is processed while another view covers the ask screen: the token is booked at once,
// but the alert waits until the screen is active again.
void tst_askquestion::lateReplyWaitsForTheScreen()
{
    LocalGameServer server;
    AskRun run(server);
    view_AskQuestion *screen = run.screen;
    run.fill(2);
    QTest::mouseClick(screen->startBtn, Qt::LeftButton);
    QTest::mouseClick(screen->PPRBtn, Qt::LeftButton);
    QTest::mouseClick(screen->sendButton, Qt::LeftButton);
    // Pushed straight after the click, before any wait, so the reply finds the screen already
    // covered.
    run.client.push(QStringLiteral("view_TestCover"));
    QTRY_COMPARE_WITH_TIMEOUT(run.client.app().appData()->userProfile()->tokens(), 4, waitMs);
    // The token count shows that the reply was handled; the short extra wait gives an early alert
    // the chance to appear and fail the check below.
    QTest::qWait(50);
    // Home, the ask screen and the cover make 3; after the pop 2 remain.
    QCOMPARE(run.client.stack().size(), 3);
    QVERIFY(!screen->alertMessage());
    run.client.pop();
    QCOMPARE(QuestionClient::alertText(screen), QuestionClient::texts(screen, "text_QuestionSubmitted", "text_QuestionSubmittedSuccessfully"));
    run.client.closeAlert(screen);
    QVERIFY(run.formIsEmpty());
    QCOMPARE(run.client.stack().size(), 2);
}

void tst_askquestion::playersFromTheSearchScreen()
{
    LocalGameServer server;
    AskRun run(server, QuestionClient::Search::Real);
    view_AskQuestion *screen = run.screen;
    auto pick = [&run, screen](PlayerImage *photo, const QString &lastName) {
        QVERIFY(QTest::qWaitFor([photo] { return photo->isVisible() && photo->height() > 0; }, waitMs));
        QTest::mouseClick(photo, Qt::LeftButton);
        auto *search = run.client.active<view_SearchByPlayer>();
        QVERIFY(search);
        QTest::keyClicks(search->searchText, lastName);
        QTRY_VERIFY_WITH_TIMEOUT(search->playerList->count() > 0, waitMs);
        // The list may contain players who cannot be selected, so the first enabled row is taken.
        // If there is none, row ends equal to count and the next check fails.
        int row = 0;
        while (row < search->playerList->count() && !search->playerList->isRowEnabled(row))
            ++row;
        QVERIFY(row < search->playerList->count());
        // Rows are addressed by their rectangle inside the viewport, which is the widget that
        // receives the mouse in a scrolling list.
        QTest::mouseClick(search->playerList->viewport(), Qt::LeftButton, {}, search->playerList->rowRect(row).center());
        QTRY_COMPARE(run.client.activeView(), screen);
    };
    // The two name prefixes exclude each other, so the picks cannot be the same player and no
    // duplicate alert can interfere.
    pick(screen->p1, QStringLiteral("Mark"));
    pick(screen->p2, QStringLiteral("ash"));
    QVERIFY(screen->player1());
    QVERIFY(screen->player2());
    QVERIFY(screen->player1()->lastName().startsWith(QLatin1String("Mark"), Qt::CaseInsensitive));
    QVERIFY(screen->player2()->lastName().startsWith(QLatin1String("ash"), Qt::CaseInsensitive));
    QTest::mouseClick(screen->pickUpBtn, Qt::LeftButton);
    QTest::mouseClick(screen->PPRBtn, Qt::LeftButton);
    QTest::mouseClick(screen->sendButton, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(screen->alertMessage(), waitMs);
    QCOMPARE(QuestionClient::alertText(screen),
             QuestionClient::texts(screen, "text_QuestionSubmitted", "text_QuestionSubmittedSuccessfully"));
    // The alert is still open, so the screen still holds the chosen players and can serve as the
    // expected value.
    QCOMPARE(run.newestQuestion()->playerIDs,
             (QVector<int>{screen->player1()->playerID(), screen->player2()->playerID()}));
}

// Each row names what the user does while the reply is outstanding; the test passes the text on
// unchanged.
void tst_askquestion::acceptedAfterLeaving_data()
{
    QTest::addColumn<QString>("then");
    QTest::newRow("home tapped") << "home";
    QTest::newRow("signed out") << "sign out";
    QTest::newRow("signed in as another user") << "other user";
}

void tst_askquestion::acceptedAfterLeaving()
{
    QFETCH(QString, then);
    LocalGameServer server;
    // Declared after the server it hooks into, so it is destroyed first.
    HeldReplies held(server.server());
    AskRun run(server);
    QVERIFY(run.signedIn);
    // A QPointer turns null when its object is deleted, so it can tell whether the screen still
    // exists after the user has left.
    QPointer<view_AskQuestion> screen = run.screen;
    run.fill(2);
    QTest::mouseClick(screen->startBtn, Qt::LeftButton);
    QTest::mouseClick(screen->PPRBtn, Qt::LeftButton);
    // The hold must be set before the click; otherwise the reply could pass through before the
    // user leaves.
    held.holdNext(QStringLiteral("submitQuestion"));
    QTest::mouseClick(screen->sendButton, Qt::LeftButton);
    QVERIFY(held.waitForHeld(QStringLiteral("submitQuestion")));
    // The server has taken the token; its answer is still out.
    QCOMPARE(server.user(server.demoEmail())->tokens, 4);

    run.client.expectLateAcceptance(screen, server, held, QStringLiteral("submitQuestion"), then, 4);
}

// Shows that an enabled send button is not enough to send: while one reply is outstanding, a
// second press must not reach the server.
void tst_askquestion::oneQuestionAtATime()
{
    LocalGameServer server;
    HeldReplies held(server.server());
    AskRun run(server);
    view_AskQuestion *screen = run.screen;
    run.fill(2);
    QTest::mouseClick(screen->startBtn, Qt::LeftButton);
    QTest::mouseClick(screen->PPRBtn, Qt::LeftButton);
    held.holdNext(QStringLiteral("submitQuestion"));
    QTest::mouseClick(screen->sendButton, Qt::LeftButton);
    QVERIFY(held.waitForHeld(QStringLiteral("submitQuestion")));

    // While the question is out, the player already in slot 2 comes back for slot 1: the
    // duplicate alert's close empties the form and enables the send button again.
    run.choose(screen->p1, run.players.at(1));
    QVERIFY(screen->alertMessage());
    run.client.closeAlert(screen);
    run.fill(2);
    QTest::mouseClick(screen->pickUpBtn, Qt::LeftButton);
    QTest::mouseClick(screen->nonPPRBtn, Qt::LeftButton);
    QTest::mouseClick(screen->sendButton, Qt::LeftButton);
    // Nothing is expected to happen, so there is no condition to poll. The fixed wait gives a
    // second request time to arrive, and the count must still be 1.
    QTest::qWait(200);
    QCOMPARE(held.seen(QStringLiteral("submitQuestion")), 1);

    // The outcome frees the form.
    QVERIFY(held.release(QStringLiteral("submitQuestion")));
    QTRY_VERIFY_WITH_TIMEOUT(screen->alertMessage(), waitMs);
    QCOMPARE(QuestionClient::alertText(screen), QuestionClient::texts(screen, "text_QuestionSubmitted", "text_QuestionSubmittedSuccessfully"));
    run.client.closeAlert(screen);
    // Closing the alert also cleared the pick-up form that was never sent, so the slots are free
    // to be filled again.
    run.fill(2);
    QTest::mouseClick(screen->startBtn, Qt::LeftButton);
    QTest::mouseClick(screen->PPRBtn, Qt::LeftButton);
    QTest::mouseClick(screen->sendButton, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(screen->alertMessage(), waitMs);
    // The count includes the released question: 1 before, plus this one, makes 2. The blocked
    // press was dropped, not queued, or there would be 3.
    QCOMPARE(held.seen(QStringLiteral("submitQuestion")), 2);
}

// Creates the application object and runs the test slots. The include below is needed because the
// Q_OBJECT class is declared in a source file, so its generated code has to be compiled here.
QTEST_MAIN(tst_askquestion)
#include "tst_askquestion.moc"
