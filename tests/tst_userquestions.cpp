/*
 * Checks the two screens that list a user's asked and answered questions as cards with vote
 * percentages. Both are handled through their common type QuestionVotesView, so several tests take
 * the view name as a parameter. The usual path is to start a client, give it a user by signIn or
 * setProfile, open a screen with pushAndWait, and read its cards or its alert. A local game server
 * supplies the data, which one test rewrites before opening the screen; a scripted server supplies
 * unusual player counts, and an address that does not answer supplies the connection fault.
 */
#include "LocalGameServer.h"
#include "QuestionClient.h"
#include "ScriptedAmfServer.h"

#include "ApplicationData.h"
#include "GameData.h"
#include "components/PlayerImage.h"
#include "components/PlayerInfo.h"
#include "components/PlayerPhotoCache.h"
#include "components/QuestionCard.h"
#include "components/Question_ThreePlayers.h"
#include "components/Question_TwoPlayer.h"
#include "components/SkinnablePopupContainer_AlertMessage.h"
#include "components/SkinnablePopupContainer_BusyIndicator.h"
#include "components/VoteFill.h"
#include "components/VoteShare.h"
#include "platform/ActionBarButton.h"
#include "platform/SkinnableButton.h"
#include "components/MainMenu.h"
#include "components/MeunField.h"
#include "platform/ViewNavigator.h"
#include "valueObjects/QuestionResponse.h"
#include "views/view_UserAnswers.h"
#include "views/view_UserQuestions.h"

#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QtTest>

#include <algorithm>

namespace {
// Upper limit in milliseconds for anything that waits on a reply. The waits end as soon as their
// condition holds, so a passing test seldom takes this long.
constexpr int waitMs = 10000;

QList<QuestionCard *> cardsOf(const QuestionVotesView *screen)
{
    // Only direct children count. They come in the order of the parent's child list, which need
    // not be their order on screen; cardsTopDown is for that.
    return screen->questionGroup->findChildren<QuestionCard *>(QString(), Qt::FindDirectChildrenOnly);
}

// The cards as the user sees them, top to bottom.
QList<QuestionCard *> cardsTopDown(const QuestionVotesView *screen)
{
    // Forces any pending layout to be done now. Without it, new cards could still share one y, and
    // the stable sort would leave them in child order, whatever the layout is about to do.
    screen->questionGroup->layout()->activate();
    QList<QuestionCard *> cards = cardsOf(screen);
    std::stable_sort(cards.begin(), cards.end(),
                     [](const QuestionCard *a, const QuestionCard *b) { return a->y() < b->y(); });
    return cards;
}

// Gives null when the active view is not a votes screen. A timeout is not reported: the screen is
// returned as it is, and the caller's own checks must notice that cards and alert are missing. A
// reply that produces neither would use up the whole wait.
QuestionVotesView *pushAndWait(QuestionClient &client, const QString &name)
{
    client.push(name);
    auto *screen = client.active<QuestionVotesView>();
    if (screen)
        (void)QTest::qWaitFor([screen] { return !cardsOf(screen).isEmpty() || screen->alertMessage(); }, waitMs);
    return screen;
}

// A question reply with entries of the given player counts, each with votes 1, 2 and 3.
QVariant replyWithCounts(int statusID, const QList<int> &playerCounts)
{
    auto reply = std::make_shared<QuestionResponse>();
    reply->setStatusID(statusID);
    reply->setStatusMessage(QStringLiteral("Server says no"));
    QVariantList details;
    for (int count : playerCounts) {
        auto question = std::make_shared<Question>();
        question->setQuestionPlayerCount(count);
        question->setP1Selection(1);
        question->setP2Selection(2);
        question->setP3Selection(3);
        auto detail = std::make_shared<QuestionDetail>();
        detail->setQuestion(question);
        // The variant is made to hold RecordPtr itself. One holding a shared pointer to
        // QuestionDetail would be a different type to any reader that asks for RecordPtr.
        details << QVariant::fromValue<RecordPtr>(detail);
    }
    reply->setQuestionDetail(details);
    return QVariant::fromValue<RecordPtr>(reply);
}
}

class tst_userquestions : public QObject
{
    Q_OBJECT
private slots:
    void votesOfTheUsersQuestions_data();
    void votesOfTheUsersQuestions();
    void emptyListLeaves_data();
    void emptyListLeaves();
    void refusalShowsFixedKeys();
    void faultLeaves();
    void cardsByPlayerCount();
    void menuRowMakesANewScreen();
    // Last: with photos (a photo suite followed by more tests trips the leak checker's tracer).
    void screenshots_data();
    void screenshots();
};

void tst_userquestions::votesOfTheUsersQuestions_data()
{
    QTest::addColumn<QString>("view");
    QTest::newRow("my questions") << "view_UserQuestions";
    QTest::newRow("my answers") << "view_UserAnswers";
}

void tst_userquestions::votesOfTheUsersQuestions()
{
    QFETCH(QString, view);
    LocalGameServer server;
    QuestionClient client(server.endpoint());
    client.start();
    QVERIFY(client.signIn(server.demoEmail(), server.demoPassword()));

    // The user's questions in the server's data, newest first: the latest asked for my
    // questions, the latest answered for my answers.
    GameData &data = server.data();
    QList<int> newestFirst;
    if (view == QLatin1String("view_UserQuestions")) {
        // Reading from the end takes later entries as the newer ones. An empty list starts at -1,
        // so the loop does not run.
        for (int i = data.questions.size() - 1; i >= 0; --i) {
            if (data.questions.at(i).owner == server.demoUserId())
                newestFirst << data.questions.at(i).questionID;
        }
    } else {
        for (int i = data.answers.size() - 1; i >= 0; --i) {
            const AnswerEntry &answer = data.answers.at(i);
            // Answers from earlier weeks are left out of the expected list, so the screen fails
            // the comparison if it shows them.
            if (answer.userId == server.demoUserId() && answer.week == data.currentWeek)
                newestFirst << answer.questionID;
        }
    }
    // With fewer than two questions the order of the cards would prove nothing.
    QVERIFY(newestFirst.size() >= 2);

    // Known votes on each of them, with the labels and the winner the cards must show. A
    // two-player question's third count is never counted.
    struct Vote {
        QVector<int> counts;
        QStringList labels;
        int winner;  // 1-based; 0 for none
    };
    // Each label is rounded by itself, so a pair may add up to 101: 1 of 8 is 12.5 % and shows
    // 13%, 7 of 8 is 87.5 % and shows 88%. A tie has no winner, and a total of zero must give 0%
    // for both.
    const QList<Vote> twoPlayerVotes = {
        {{1, 7, 9}, {"13%", "88%"}, 2},
        {{5, 3, 9}, {"63%", "38%"}, 1},
        {{1, 1, 5}, {"50%", "50%"}, 0},
        {{0, 0, 4}, {"0%", "0%"}, 0},
    };
    // A tie for first place leaves no winner even when the third player trails, as in 2, 2, 1.
    // Three equal votes show 33% each and add up to 99.
    const QList<Vote> threePlayerVotes = {
        {{3, 1, 1}, {"60%", "20%", "20%"}, 1},
        {{2, 2, 1}, {"40%", "40%", "20%"}, 0},
        {{1, 1, 1}, {"33%", "33%", "33%"}, 0},
        {{1, 2, 5}, {"13%", "25%", "63%"}, 3},
        {{0, 0, 0}, {"0%", "0%", "0%"}, 0},
    };
    QHash<int, Vote> voteOf;
    // Two- and three-player questions count separately, so each kind starts with its first case.
    // The remainder wraps round when there are more questions than cases: a fifth two-player
    // question gets the first case again.
    int twos = 0;
    int threes = 0;
    for (int id : newestFirst) {
        QuestionEntry *entry = nullptr;
        // Iterates by reference so that entry points into the server's own list. Setting its votes
        // changes what the server holds, which has to happen before the screen is opened and
        // fetches them.
        for (QuestionEntry &question : data.questions) {
            if (question.questionID == id)
                entry = &question;
        }
        QVERIFY(entry);
        const Vote vote = entry->playerIDs.size() == 2 ? twoPlayerVotes.at(twos++ % twoPlayerVotes.size())
                                                       : threePlayerVotes.at(threes++ % threePlayerVotes.size());
        entry->votes = vote.counts;
        voteOf.insert(id, vote);
    }

    QuestionVotesView *screen = pushAndWait(client, view);
    QVERIFY(screen);
    QCOMPARE(screen->destructionPolicy(), View::DestructionPolicy::Auto);
    QVERIFY(!screen->alertMessage());
    QVERIFY(!screen->busyIndicator());

    const QList<QuestionCard *> cards = cardsTopDown(screen);
    QList<int> shown;
    for (QuestionCard *card : cards)
        shown << card->questionDetail()->question()->questionID();
    // Comparing whole lists catches a missing, extra or repeated card as well as a wrong order.
    QCOMPARE(shown, newestFirst);
    for (QuestionCard *card : cards) {
        const Vote vote = voteOf.value(card->questionDetail()->question()->questionID());
        QVERIFY(card->showCounts);
        QVERIFY(!card->selectable);
        QCOMPARE(card->playerCount(), int(vote.labels.size()));
        QStringList labels;
        for (int k = 1; k <= card->playerCount(); ++k) {
            // Asked relative to the screen, so the answer does not depend on whether the window
            // itself is showing.
            QVERIFY(card->countGroup(k)->isVisibleTo(screen));
            labels << card->countLabel(k)->text();
            // Comparing two truth values checks both directions: the winner's bar is green and the
            // others are not. With winner 0 no k matches, so no bar may be green.
            QCOMPARE(card->colorFill(k)->color() == QColor::fromRgb(0x00FF00), k == vote.winner);
        }
        QCOMPARE(labels, vote.labels);
        // Votes are only shown: a tap chooses nothing.
        QTest::mouseClick(card->photo(1), Qt::LeftButton);
        QCOMPARE(card->playerSelection(), 0);
        QVERIFY(!card->photo(1)->orangeFrameVisible());
    }
    QTest::mouseClick(screen->backButton, Qt::LeftButton);
    QCOMPARE(client.stack(), QStringList{QStringLiteral("view_TestHome")});
}

void tst_userquestions::emptyListLeaves_data()
{
    QTest::addColumn<QString>("view");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("message");
    QTest::newRow("my questions") << "view_UserQuestions" << "text_MyQuestions" << "text_NoQuestions";
    QTest::newRow("my answers") << "view_UserAnswers" << "text_MyAnswers" << "text_NoAnswers";
}

void tst_userquestions::emptyListLeaves()
{
    QFETCH(QString, view);
    QFETCH(QString, header);
    QFETCH(QString, message);
    LocalGameServer server;
    QuestionClient client(server.endpoint());
    client.start();
    // Nothing asked, nothing answered.
    QVERIFY(client.signIn(server.noTokensEmail(), server.noTokensPassword()));
    QuestionVotesView *screen = pushAndWait(client, view);
    // The byte arrays from toLatin1() are temporaries that last until the comparison ends, so the
    // pointers are valid inside texts(). Pointers stored in variables beforehand would dangle.
    QCOMPARE(QuestionClient::alertText(screen), QuestionClient::texts(screen, header.toLatin1().constData(), message.toLatin1().constData()));
    QVERIFY(cardsOf(screen).isEmpty());
    QVERIFY(!screen->busyIndicator());
    // Closing the alert is what leaves the screen, so the stack is checked after it.
    client.closeAlert(screen);
    QCOMPARE(client.stack(), QStringList{QStringLiteral("view_TestHome")});
}

void tst_userquestions::refusalShowsFixedKeys()
{
    LocalGameServer server;
    QuestionClient client(server.endpoint());
    client.start();
    // An id the server does not know: it refuses with a message of its own.
    client.setProfile(987654, QStringLiteral("Nobody"), 0);
    // One client serves both screens in turn. That works because closing the first alert brings
    // the stack back to the home view before the second push.
    for (const QString &view : {QStringLiteral("view_UserQuestions"), QStringLiteral("view_UserAnswers")}) {
        QuestionVotesView *screen = pushAndWait(client, view);
        const char *message = view == QLatin1String("view_UserQuestions") ? "text_ErrorQuestionRetrieval"
                                                                          : "text_ErrorAnswerRetrieval";
        // The expected texts come from fixed resource keys, so the server's own wording showing
        // through would fail the comparison.
        QCOMPARE(QuestionClient::alertText(screen), QuestionClient::texts(screen, "text_RetrievalError", message));
        client.closeAlert(screen);
        QCOMPARE(client.stack(), QStringList{QStringLiteral("view_TestHome")});
    }
}

void tst_userquestions::faultLeaves()
{
    // Nothing is expected to listen on port 1 of the local machine, so the connection fails
    // without any server being set up.
    QuestionClient client(QUrl(QStringLiteral("http://127.0.0.1:1/blazeds/messagebroker/amf")));
    client.start();
    client.setProfile(1, QStringLiteral("DemoCoach"), 1);
    client.push(QStringLiteral("view_UserQuestions"));
    auto *screen = client.active<QuestionVotesView>();
    // Checked straight after the push, while the request is still outstanding.
    QVERIFY(screen->busyIndicator());
    QTRY_VERIFY_WITH_TIMEOUT(screen->alertMessage(), waitMs);
    QCOMPARE(QuestionClient::alertText(screen), QuestionClient::texts(screen, "text_ConnectionErrorHeader", "text_ConnectionError"));
    client.closeAlert(screen);
    QCOMPARE(client.stack(), QStringList{QStringLiteral("view_TestHome")});
}

void tst_userquestions::cardsByPlayerCount()
{
    ScriptedAmfServer scripted;
    QList<int> counts;
    // The script captures counts by reference, so assigning a new list later changes the next
    // reply without setting another script.
    scripted.setScript([&counts](const ScriptedAmfServer::Request &) {
        ScriptedAmfServer::Response response;
        response.body = replyWithCounts(1, counts);
        return response;
    });
    QuestionClient client(scripted.endpoint());
    client.start();
    client.setProfile(1, QStringLiteral("DemoCoach"), 1);

    // Counts 2, 5 and 3 give a two-player card followed by a three-player card.
    counts = {2, 5, 3};
    QuestionVotesView *screen = pushAndWait(client, QStringLiteral("view_UserAnswers"));
    QList<QuestionCard *> cards = cardsOf(screen);
    QCOMPARE(cards.size(), 2);
    QVERIFY(qobject_cast<Question_TwoPlayer *>(cards.at(0)));
    QVERIFY(qobject_cast<Question_ThreePlayers *>(cards.at(1)));
    // The votes are 1, 2 and 3. The two-player card leaves out the third, so its second label is 2
    // of 3, or 67%; the three-player card's third is 3 of 6, or 50%.
    QCOMPARE(cards.at(0)->countLabel(2)->text(), QStringLiteral("67%"));
    QCOMPARE(cards.at(1)->countLabel(3)->text(), QStringLiteral("50%"));
    QVERIFY(!screen->emptyLabel->isVisible());
    client.pop();

    // No entry with 2 or 3 players: no card and no alert; the screen waits for the user.
    counts = {4, 0};
    // Pushed directly because pushAndWait looks for a card or an alert, and with neither coming it
    // would wait out its full limit.
    client.push(QStringLiteral("view_UserQuestions"));
    screen = client.active<QuestionVotesView>();
    QTRY_VERIFY_WITH_TIMEOUT(!screen->busyIndicator(), waitMs);
    // A little more event handling gives a late card or alert the chance to appear before their
    // absence is checked.
    QTest::qWait(50);
    QVERIFY(cardsOf(screen).isEmpty());
    QVERIFY(!screen->alertMessage());
    QCOMPARE(client.activeView(), screen);
    // Not a blank page: a line where the cards would be says there is nothing to show.
    QVERIFY(screen->emptyLabel->isVisible());
    QCOMPARE(screen->emptyLabel->text(), screen->resourceString(QStringLiteral("text_NoCardsToShow")));
    client.screenshot(QStringLiteral("my_questions_nothing_to_show"));
}

void tst_userquestions::menuRowMakesANewScreen()
{
    LocalGameServer server;
    QuestionClient client(server.endpoint());
    client.start();
    QVERIFY(client.signIn(server.demoEmail(), server.demoPassword()));
    // A QPointer turns null when its object is destroyed. The menu click below may destroy this
    // screen, and a plain pointer would then dangle.
    QPointer<QuestionVotesView> first = pushAndWait(client, QStringLiteral("view_UserQuestions"));
    QVERIFY(!cardsOf(first).isEmpty());
    QTest::mouseClick(first->menuButton(), Qt::LeftButton);
    QVERIFY(first->menu());
    // The menu row must be on screen before it can take the click.
    QTRY_VERIFY(first->menu()->questions->isVisible());
    QTest::mouseClick(first->menu()->questions, Qt::LeftButton);
    QCOMPARE(client.stack(), (QStringList{QStringLiteral("view_TestHome"), QStringLiteral("view_UserQuestions")}));
    auto *second = client.active<QuestionVotesView>();
    // Holds whether the old screen still exists or is already gone, since first is then null. The
    // busy indicator next shows that the new screen fetches for itself and does not take over the
    // old cards.
    QVERIFY(second != first);
    QVERIFY(second->busyIndicator());
    QTRY_VERIFY_WITH_TIMEOUT(!cardsOf(second).isEmpty(), waitMs);
}

void tst_userquestions::screenshots_data()
{
    votesOfTheUsersQuestions_data();
}

void tst_userquestions::screenshots()
{
    QFETCH(QString, view);
    LocalGameServer server;
    // Passing the photo address lets the cards load pictures from the local server, which the
    // other tests here do without.
    QuestionClient client(server.endpoint(), server.photoBaseUrl());
    client.start();
    QVERIFY(client.signIn(server.demoEmail(), server.demoPassword()));
    QuestionVotesView *screen = pushAndWait(client, view);
    const QList<QuestionCard *> cards = cardsOf(screen);
    // Needed before the wait below: with no cards, allPhotos would be true at once and an empty
    // screen would be captured.
    QVERIFY(!cards.isEmpty());
    // Pictures arrive after their cards, so each one must have reached the Photo state before the
    // capture. A single picture that never does keeps this false, and the test fails at the time
    // limit.
    auto allPhotos = [&cards] {
        for (QuestionCard *card : cards) {
            for (int k = 1; k <= card->playerCount(); ++k) {
                if (card->photo(k)->pictureState() != PlayerImage::PictureState::Photo)
                    return false;
            }
        }
        return true;
    };
    QTRY_VERIFY_WITH_TIMEOUT(allPhotos(), waitMs);
    client.screenshot(view == QLatin1String("view_UserQuestions") ? QStringLiteral("myquestions")
                                                                 : QStringLiteral("myanswers"));
}

QTEST_MAIN(tst_userquestions)
#include "tst_userquestions.moc"
