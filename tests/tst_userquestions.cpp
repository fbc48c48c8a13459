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
#include <QPushButton>
#include <QtTest>

namespace {
constexpr int waitMs = 10000;

QList<QuestionCard *> cardsOf(const QuestionVotesView *screen)
{
    return screen->questionGroup->findChildren<QuestionCard *>(QString(), Qt::FindDirectChildrenOnly);
}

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
    QuestionVotesView *screen = pushAndWait(client, view);
    QVERIFY(screen);
    QCOMPARE(screen->destructionPolicy(), View::DestructionPolicy::Auto);
    QVERIFY(!screen->alertMessage());
    QVERIFY(!screen->busyIndicator());

    // The server's own list of the user's questions, newest first.
    QList<const QuestionEntry *> expected;
    for (const QuestionEntry &question : server.data().questions) {
        const bool mine = view == QLatin1String("view_UserQuestions")
                              ? question.owner == server.demoUserId()
                              : question.week == server.data().currentWeek &&
                                    server.data().answerOf(server.demoUserId(), question.questionID);
        if (mine)
            expected << &question;
    }
    const QList<QuestionCard *> cards = cardsOf(screen);
    QVERIFY(!expected.isEmpty());
    QCOMPARE(cards.size(), expected.size());
    for (QuestionCard *card : cards) {
        const QuestionPtr question = card->questionDetail()->question();
        const QuestionEntry *entry = server.data().questionById(question->questionID());
        QVERIFY(entry);
        QVERIFY(card->showCounts);
        QVERIFY(!card->selectable);
        QCOMPARE(card->playerCount(), int(entry->playerIDs.size()));
        const QVector<int> votes = entry->votes.mid(0, card->playerCount());
        const QVector<int> shares = VoteShare::percentages(votes);
        const int winner = VoteShare::winner(votes);
        for (int k = 1; k <= card->playerCount(); ++k) {
            QVERIFY(card->countGroup(k)->isVisibleTo(screen));
            QCOMPARE(card->countLabel(k)->text(), QString::number(shares.at(k - 1)) + QLatin1Char('%'));
            QCOMPARE(card->colorFill(k)->color() == QColor::fromRgb(0x00FF00), k - 1 == winner);
        }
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
    QCOMPARE(QuestionClient::alertText(screen), QuestionClient::texts(screen, header.toLatin1().constData(), message.toLatin1().constData()));
    QVERIFY(cardsOf(screen).isEmpty());
    QVERIFY(!screen->busyIndicator());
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
    for (const QString &view : {QStringLiteral("view_UserQuestions"), QStringLiteral("view_UserAnswers")}) {
        QuestionVotesView *screen = pushAndWait(client, view);
        const char *message = view == QLatin1String("view_UserQuestions") ? "text_ErrorQuestionRetrieval"
                                                                          : "text_ErrorAnswerRetrieval";
        QCOMPARE(QuestionClient::alertText(screen), QuestionClient::texts(screen, "text_RetrievalError", message));
        client.closeAlert(screen);
        QCOMPARE(client.stack(), QStringList{QStringLiteral("view_TestHome")});
    }
}

void tst_userquestions::faultLeaves()
{
    QuestionClient client(QUrl(QStringLiteral("http://127.0.0.1:1/blazeds/messagebroker/amf")));
    client.start();
    client.setProfile(1, QStringLiteral("DemoCoach"), 1);
    client.push(QStringLiteral("view_UserQuestions"));
    auto *screen = client.active<QuestionVotesView>();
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
    QCOMPARE(cards.at(0)->countLabel(2)->text(), QStringLiteral("67%"));
    QCOMPARE(cards.at(1)->countLabel(3)->text(), QStringLiteral("50%"));
    client.pop();

    // No entry with 2 or 3 players: no card and no alert; the screen waits for the user.
    counts = {4, 0};
    client.push(QStringLiteral("view_UserQuestions"));
    screen = client.active<QuestionVotesView>();
    QTRY_VERIFY_WITH_TIMEOUT(!screen->busyIndicator(), waitMs);
    QTest::qWait(50);
    QVERIFY(cardsOf(screen).isEmpty());
    QVERIFY(!screen->alertMessage());
    QCOMPARE(client.activeView(), screen);
}

void tst_userquestions::menuRowMakesANewScreen()
{
    LocalGameServer server;
    QuestionClient client(server.endpoint());
    client.start();
    QVERIFY(client.signIn(server.demoEmail(), server.demoPassword()));
    QPointer<QuestionVotesView> first = pushAndWait(client, QStringLiteral("view_UserQuestions"));
    QVERIFY(!cardsOf(first).isEmpty());
    QTest::mouseClick(first->menuButton(), Qt::LeftButton);
    QVERIFY(first->menu());
    QTRY_VERIFY(first->menu()->questions->isVisible());
    QTest::mouseClick(first->menu()->questions, Qt::LeftButton);
    QCOMPARE(client.stack(), (QStringList{QStringLiteral("view_TestHome"), QStringLiteral("view_UserQuestions")}));
    auto *second = client.active<QuestionVotesView>();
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
    QuestionClient client(server.endpoint(), server.photoBaseUrl());
    client.start();
    QVERIFY(client.signIn(server.demoEmail(), server.demoPassword()));
    QuestionVotesView *screen = pushAndWait(client, view);
    const QList<QuestionCard *> cards = cardsOf(screen);
    QVERIFY(!cards.isEmpty());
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
