/*
 * Opens the ranking screen through a StandingsClient and checks the rows, alerts, navigation and
 * requests that follow, with one test that lays out a single row on its own. LocalGameServer
 * supplies a ranking from its own GameData, while ScriptedAmfServer answers with whatever the
 * test's script builds. The usual path is openRanking, then settled, then reads through
 * rankFieldFor, because the reply only arrives while the event loop runs. rankFieldFor also loads
 * a user into the list's renderer, which showsRow uses to compare a row drawn alone with the
 * pixels on screen.
 */
#include "LocalGameServer.h"
#include "ScriptedAmfServer.h"
#include "StandingsClient.h"
#include "StandingsReplies.h"
#include "components/MainMenu.h"
#include "components/MeunField.h"
#include "components/RankField.h"
#include "components/SkinnablePopupContainer_AlertMessage.h"
#include "components/StarGroup.h"
#include "platform/ActionBarButton.h"
#include "platform/Density.h"
#include "platform/ItemRenderer.h"
#include "platform/RecycledList.h"
#include "platform/SkinnableButton.h"
#include "platform/VectorImage.h"
#include "remoting/Responder.h"
#include "GameData.h"
#include "views/view_UserRank.h"

#include <QLabel>
#include <QLayout>
#include <QScrollBar>
#include <QtTest>

using namespace StandingsReplies;
using Response = ScriptedAmfServer::Response;

namespace {
// Makes a signed-in user without asking a server. The id matters: rowsAsReceived expects it back
// as the only argument of the ranking call.
UserProfilePtr me(int id, const QString &name)
{
    auto p = std::make_shared<UserProfile>();
    p->setId(id);
    p->setName(name);
    p->setTokens(3);
    return p;
}

// The view has to be registered under its name before pushView can find it. The screen comes back
// with its request still unanswered, so callers must wait before they read rows.
view_UserRank *openRanking(StandingsClient &client, const UserProfilePtr &signedIn)
{
    client.registerView<view_UserRank>("view_UserRank");
    client.start(signedIn);
    client.navigator()->pushView("view_UserRank");
    return client.active<view_UserRank>();
}

// Waits up to 5 seconds for the ranking call to end, well or badly. A spy records only signals
// emitted after it is made, so call this before anything else runs the event loop; a reply
// delivered earlier would be missed and the wait would end in false. A fault counts as settled
// too, so callers check alertMessage to tell the outcomes apart.
bool settled(view_UserRank *screen)
{
    QSignalSpy results(screen->getAllUserRankingResult, &Responder::result);
    QSignalSpy faults(screen->getAllUserRankingResult, &Responder::fault);
    return QTest::qWaitFor([&] { return results.size() + faults.size() > 0; }, 5000);
}

// Whether the list shows, in the rectangle of row `at`, the user of row `user` as the renderer
// draws it on its own: the renderer's opaque pixels must match the screen.
bool showsRow(view_UserRank *screen, int at, int user)
{
    RecycledList *list = screen->rankScroll;
    // A row that is cut off by the viewport's edge gives false, since part of its pixels could not
    // be compared.
    const QRect rect = list->rowRect(at);
    if (rect.isEmpty() || !list->viewport()->rect().contains(rect))
        return false;
    // The grab comes before rankFieldFor, which puts the wanted user into the list's renderer;
    // painting the list after that could load another row there.
    const QImage shown = list->viewport()->grab().toImage().copy(rect).convertToFormat(QImage::Format_ARGB32);
    screen->rankFieldFor(user);
    ItemRenderer *renderer = list->renderer();
    // The renderer takes the row's exact size and its layout is run at once, so that text and star
    // land where they do in the list without waiting for a layout event.
    renderer->setFixedWidth(rect.width());
    renderer->resize(rect.size());
    if (QLayout *layout = renderer->layout())
        layout->activate();
    QImage alone(rect.size(), QImage::Format_ARGB32);
    alone.fill(Qt::transparent);
    renderer->render(&alone, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    int compared = 0;
    int differing = 0;
    for (int y = 0; y < alone.height(); ++y) {
        for (int x = 0; x < alone.width(); ++x) {
            const QRgb a = alone.pixel(x, y);
            // Pixels the renderer leaves clear or half clear mix with whatever lies behind them on
            // screen, so only fully opaque ones can be compared.
            if (qAlpha(a) != 255)
                continue;
            const QRgb b = shown.pixel(x, y);
            ++compared;
            // The three channel differences are summed: 4 in each makes 12 and still matches,
            // while 5, 4 and 4 make 13 and count as differing.
            if (qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b)) > 12)
                ++differing;
        }
    }
    // More than half the row must have been comparable, or a nearly transparent drawing would
    // match anything. Of those pixels at most one in 200 may differ: with 20000 compared, 100 are
    // allowed; with fewer than 200, none.
    return compared > alone.width() * alone.height() / 2 && differing <= compared / 200;
}

// Reads the names through the row renderer instead of userRankList, so it tests what the rows
// display. Each text is copied before the next row is asked for.
QStringList shownNames(view_UserRank *screen)
{
    QStringList names;
    for (int i = 0; i < screen->rowCount(); ++i) {
        names << screen->rankFieldFor(i)->userNameLabel()->text();
    }
    return names;
}
}

// Qt Test runs the private slots in the order declared, and a slot ending in _data feeds the test
// it is named after. No test leans on another: each builds the servers, clients or rows it needs.
class tst_userrank : public QObject
{
    Q_OBJECT
private slots:
    void rankingFromTheGameServer();
    void rowsAsReceived_data();
    void rowsAsReceived();
    void alertLeavesTheScreenEmpty_data();
    void alertLeavesTheScreenEmpty();
    void rankTwiceFromMenuAsksAgain();
    void lateReplyAfterLeavingMovesNothing();
    void rowLayoutUsesFixedNumbers();
    void thousandsOfRowsReuseWidgets();
    void hundredThousandUsersOpenAndScroll();
};

void tst_userrank::rankingFromTheGameServer()
{
    LocalGameServer server;
    const UserProfilePtr demo = server.signInDemo();
    QVERIFY(demo);
    StandingsClient client(server.endpoint());
    view_UserRank *screen = openRanking(client, demo);
    QVERIFY(settled(screen));
    QVERIFY(!screen->alertMessage());
    QVERIFY(!screen->busyIndicator());

    // The server's order: by points, then name.
    QList<const UserAccount *> order;
    // Pointers into the server's own list, valid only while that list is left unchanged. Sorting
    // them leaves the server's data in its own order.
    for (const UserAccount &u : server.data().users)
        order << &u;
    std::stable_sort(order.begin(), order.end(), [](const UserAccount *a, const UserAccount *b) {
        return a->points != b->points ? a->points > b->points : a->name.compare(b->name, Qt::CaseInsensitive) < 0;
    });
    QCOMPARE(screen->rowCount(), order.size());
    QCOMPARE(screen->userRankList.size(), order.size());
    // Stays -1 if the signed-in user is missing from the ranking, which the check after the loop
    // catches before the value is used as a row.
    int ownRow = -1;
    for (int i = 0; i < order.size(); ++i) {
        QCOMPARE(screen->userRankList[i]->name(), order[i]->name);
        QCOMPARE(screen->userRankList[i]->points(), order[i]->points);
        if (order[i]->id == demo->id())
            ownRow = i;
    }
    QVERIFY(ownRow >= 0);
    RankField *own = screen->rankFieldFor(ownRow);
    QVERIFY(own);
    QCOMPARE(own->userNameLabel()->text(), demo->name());
    // The expected rank comes from rankOf, not from ownRow + 1, so nothing is assumed here about
    // how ties are numbered.
    QCOMPARE(own->ranking()->text(), QString::number(server.data().rankOf(*server.data().userById(demo->id()))));
    QCOMPARE(own->pointLabel()->text(), QString::number(demo->points()));
    QCOMPARE(own->skinState(), QStringLiteral("normal"));
    QVERIFY(client.screenshot("ranking"));
}

void tst_userrank::rowsAsReceived_data()
{
    QTest::addColumn<QList<Person>>("people");
    // The values are name, rank, points and best weeks. The name is the one rowsAsReceived signs
    // in with.
    const Person self{"MeTheCoach", 2, 410, 1};
    // The names are out of alphabetical order on purpose: sorting them by name in the client would
    // move Alpha to the top and fail the comparison.
    QTest::newRow("server order kept, own row among them")
        << QList<Person>{{"Zed", 1, 500, 3}, self, {"Alpha", 3, 300, 0}};
    // Both entries are equal in every value, so any merging of duplicates would leave one row
    // instead of two.
    QTest::newRow("a profile twice gives two rows") << QList<Person>{{"Twice", 1, 90, 0}, {"Twice", 1, 90, 0}};
    QTest::newRow("empty list") << QList<Person>{};
}

void tst_userrank::rowsAsReceived()
{
    QFETCH(QList<Person>, people);
    ScriptedAmfServer server;
    // The script holds people by reference and runs only when a request arrives. The list is
    // declared before the server, so it outlives it. A leading 1 delivers the rows;
    // alertLeavesTheScreenEmpty uses 0 to have the call refused.
    server.setScript([&](const ScriptedAmfServer::Request &) { return userReply(1, profiles(people)); });
    StandingsClient client(server.endpoint());
    view_UserRank *screen = openRanking(client, me(77, "MeTheCoach"));
    QVERIFY(screen);
    // The event loop has not yet delivered the reply, so the screen must still show that it is
    // waiting.
    QVERIFY(screen->busyIndicator());
    QVERIFY(settled(screen));

    QCOMPARE(callsOf(server, "getAllUserRanking"), 1);
    QCOMPARE(server.requests().last().call->body, QVariantList{77});
    QVERIFY(!screen->busyIndicator());
    QVERIFY(!screen->alertMessage());
    QStringList expected;
    for (const Person &p : people)
        expected << p.name;
    QCOMPARE(shownNames(screen), expected);
    QCOMPARE(screen->userRankList.size(), people.size());
    // The empty-list line stands in for the list only when there are no rows.
    QCOMPARE(screen->emptyLabel->isVisible(), people.isEmpty());
    QCOMPARE(screen->rankScroll->isVisible(), !people.isEmpty());
    // Row 0 sets the look and the later rows are held to it, so a highlight on the user's own row
    // would show up as another font, palette or height. Values are kept rather than a pointer to
    // the row, as rankFieldFor may fill the same widget again.
    QFont nameFont;
    QPalette namePalette;
    int rowHeight = 0;
    for (int i = 0; i < people.size(); ++i) {
        RankField *row = screen->rankFieldFor(i);
        QCOMPARE(row->ranking()->text(), QString::number(people[i].rank));
        QCOMPARE(row->pointLabel()->text(), QString::number(people[i].points));
        QCOMPARE(row->starGroup()->weekLabel()->text(), QString::number(people[i].bestWeeks));
        // The signed-in user's row looks like every other row.
        QCOMPARE(row->skinState(), QStringLiteral("normal"));
        if (i == 0) {
            nameFont = row->userNameLabel()->font();
            namePalette = row->userNameLabel()->palette();
            rowHeight = row->height();
        }
        QCOMPARE(row->userNameLabel()->font(), nameFont);
        QCOMPARE(row->userNameLabel()->palette(), namePalette);
        QCOMPARE(row->height(), rowHeight);
        QCOMPARE(screen->rankScroll->rowRect(i).height(), Density::ipx(RankField::rowHeight));
    }
    // Limited to one data row, because the others would save their picture under the same name.
    if (QTest::currentDataTag() == QByteArray("server order kept, own row among them"))
        QVERIFY(client.screenshot("ranking_scripted"));
}

void tst_userrank::alertLeavesTheScreenEmpty_data()
{
    QTest::addColumn<bool>("serverGone");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("message");
    // A header that starts with "text_" marks both strings as resource keys. The test looks them
    // up once it has a screen to ask; other strings are compared as they stand.
    QTest::newRow("refusal: the server's message") << false << "Server Error" << "The ranking is being updated.";
    QTest::newRow("fault: the connection alert") << true << "text_ConnectionErrorHeader" << "text_ConnectionError";
}

void tst_userrank::alertLeavesTheScreenEmpty()
{
    QFETCH(bool, serverGone);
    QFETCH(QString, header);
    QFETCH(QString, message);
    // Held by pointer so that the server can be destroyed early. Its endpoint is read first, and
    // the client is then started against an address where nothing answers, which makes the call
    // end in a fault.
    auto server = std::make_unique<ScriptedAmfServer>();
    server->setScript([](const ScriptedAmfServer::Request &) {
        // The refusal carries a row as well, and the later check for zero rows proves that a
        // refused reply's list is not shown.
        return userReply(0, profiles({{"Ignored", 1, 1, 1}}), QStringLiteral("The ranking is being updated."));
    });
    const QUrl endpoint = server->endpoint();
    if (serverGone)
        server.reset();
    StandingsClient client(endpoint);
    view_UserRank *screen = openRanking(client, me(5, "Someone"));
    QVERIFY(settled(screen));
    // A QPointer turns null when the popup is deleted, which is how the test can wait for closing
    // to finish after the click.
    QPointer<SkinnablePopupContainer_AlertMessage> alert = screen->alertMessage();
    QVERIFY(alert);
    if (header.startsWith("text_")) {
        header = screen->resourceString(header);
        message = screen->resourceString(message);
    }
    QCOMPARE(alert->header, header);
    QCOMPARE(alert->message, message);
    QVERIFY(!screen->busyIndicator());
    if (!serverGone)
        QVERIFY(client.screenshot("ranking_refusal"));

    // Closing only closes: the screen stays, empty, with no new request; back still pops.
    QTest::mouseClick(alert->closeButton(), Qt::LeftButton);
    QTRY_VERIFY(!alert);
    QCOMPARE(client.active<view_UserRank>(), screen);
    QCOMPARE(screen->rowCount(), 0);
    // Not a blank screen: a line in the list's place says there is nothing to show.
    QVERIFY(screen->emptyLabel->isVisible());
    QCOMPARE(screen->emptyLabel->text(), screen->resourceString("text_RankingEmpty"));
    QVERIFY(screen->emptyLabel->geometry().intersects(screen->rankScroll->geometry()));
    if (!serverGone)
        QVERIFY(client.screenshot("ranking_refusal_closed"));
    // With the server gone there is no request log to count.
    if (server)
        QCOMPARE(callsOf(*server, "getAllUserRanking"), 1);
    QTest::mouseClick(screen->backButton, Qt::LeftButton);
    QCOMPARE(client.navigator()->viewNames(), QStringList{"view_Home"});
}

void tst_userrank::rankTwiceFromMenuAsksAgain()
{
    ScriptedAmfServer server;
    server.setScript([](const ScriptedAmfServer::Request &) { return userReply(1, profiles({{"Solo", 1, 10, 0}})); });
    StandingsClient client(server.endpoint());
    client.registerView<view_UserRank>("view_UserRank");
    client.start(me(9, "Solo"));
    // Null in round 1, and null again if the first screen has been deleted by round 2, so both
    // cases differ from the new screen. A plain pointer could equal it by chance if the memory
    // were reused.
    QPointer<view_UserRank> first;
    for (int round = 1; round <= 2; ++round) {
        // Round 1 starts from the home view and round 2 from the ranking itself. Choosing rank
        // there must replace the screen, not stack a second one, so the navigator holds two names
        // both times.
        auto *top = qobject_cast<BaseView *>(client.navigator()->activeView());
        QTest::mouseClick(top->menuButton(), Qt::LeftButton);
        QTest::mouseClick(top->menu()->rank, Qt::LeftButton);
        auto *screen = client.active<view_UserRank>();
        QVERIFY(screen);
        QVERIFY(screen != first);
        QCOMPARE(client.navigator()->viewNames(), (QStringList{"view_Home", "view_UserRank"}));
        QVERIFY(settled(screen));
        // One call after round 1 and two after round 2: reopening asks the server again instead of
        // showing the earlier rows.
        QCOMPARE(callsOf(server, "getAllUserRanking"), round);
        QCOMPARE(screen->rowCount(), 1);
        first = screen;
    }
}

void tst_userrank::lateReplyAfterLeavingMovesNothing()
{
    ScriptedAmfServer server;
    // A refusal is used because it is the reply that would raise an alert if a screen were still
    // there to handle it.
    server.setScript([](const ScriptedAmfServer::Request &) { return userReply(0, {}, QStringLiteral("Refused late")); });
    StandingsClient client(server.endpoint());
    QPointer<view_UserRank> screen = openRanking(client, me(5, "Someone"));
    QVERIFY(screen);
    // Home before the reply is in.
    QTest::mouseClick(screen->homeButton(), Qt::LeftButton);
    QCOMPARE(client.navigator()->viewNames(), QStringList{"view_Home"});
    // The screen is gone first; only then does the test wait for the request to reach the server,
    // so the reply has no screen to come back to.
    QTRY_VERIFY(!screen);
    QTRY_COMPARE(callsOf(server, "getAllUserRanking"), 1);
    // Nothing is expected to happen, so there is no condition to wait for; the pause gives the
    // reply time to arrive and do harm.
    QTest::qWait(200);
    QCOMPARE(client.navigator()->viewNames(), QStringList{"view_Home"});
    QVERIFY(!client.active<BaseView>()->alertMessage());
}

void tst_userrank::rowLayoutUsesFixedNumbers()
{
    RankField row;
    // Asks for a height of 10 to show that the row keeps its own height.
    row.resize(300, 10);
    auto user = std::make_shared<UserProfile>();
    user->setRank(12);
    user->setName(QStringLiteral("Fixture Name"));
    user->setPoints(-5);
    user->setGridsageOfTheWeekCount(2);
    row.setUser(user);
    row.show();
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    // 75 authored pixels high whatever it is given; paddings of 10, not fractions.
    QCOMPARE(row.height(), Density::ipx(RankField::rowHeight));
    const int pad = Density::ipx(RankField::padding);
    const QRect area = row.contentsRect();
    QCOMPARE(row.ranking()->x(), area.left() + pad);
    QCOMPARE(row.ranking()->y(), area.top() + pad);
    QCOMPARE(row.userNameLabel()->y(), area.top() + pad);
    QCOMPARE(row.pointLabel()->y(), area.top() + pad);
    // right() is the last pixel inside a rectangle on both sides of the comparison. With an area
    // from 0 to 299 and a pad of 10, the label must end at 289.
    QCOMPARE(row.pointLabel()->geometry().right(), area.right() - pad);
    // Side by side: rank, name, star, points.
    QVERIFY(row.ranking()->geometry().right() < row.userNameLabel()->x());
    QVERIFY(row.userNameLabel()->geometry().right() < row.starGroup()->x());
    QVERIFY(row.starGroup()->geometry().right() < row.pointLabel()->x());
    QCOMPARE(row.pointLabel()->text(), QStringLiteral("-5"));
    const StarGroup *star = row.starGroup();
    // The number starts a quarter of the way down the drawn star: with a top of 8 and a height of
    // 40, at 18.
    QCOMPARE(star->weekLabel()->y(), qRound(star->star()->drawnRect().top() + star->star()->drawnRect().height() / 4));
    // The row carries the user it was given.
    QCOMPARE(row.user(), user);
}

void tst_userrank::thousandsOfRowsReuseWidgets()
{
    LocalGameServer server;
    GameData &data = server.data();
    // 5000 users in all, each with fewer points than the one before.
    const int extra = 5000 - int(data.users.size());
    // Fills up whatever the server starts with: if it had 12 users, 4988 are added, from "Coach
    // 0001" with -1 points to "Coach 4988" with -4988. The lowest of them is expected in the last
    // row.
    for (int i = 0; i < extra; ++i) {
        UserAccount u;
        u.id = data.nextUserId();
        u.name = QStringLiteral("Coach %1").arg(i + 1, 4, 10, QLatin1Char('0'));
        u.points = -1 - i;
        data.users.append(u);
    }
    const UserProfilePtr demo = server.signInDemo();
    StandingsClient client(server.endpoint());
    view_UserRank *screen = openRanking(client, demo);
    QVERIFY(settled(screen));
    QCOMPARE(screen->rowCount(), 5000);
    RecycledList *list = screen->rankScroll;
    // The top rows on screen are the first users, each drawn as its own row.
    QCOMPARE(list->indexAt(QPoint(1, 1)).row(), 0);
    QVERIFY(showsRow(screen, 0, 0));
    QVERIFY(showsRow(screen, 1, 1));
    // A counter-check: the comparison must also fail for the wrong user, or the two matches above
    // would prove little.
    QVERIFY(!showsRow(screen, 0, 1));
    QCOMPARE(screen->rankFieldFor(0)->userNameLabel()->text(), screen->userRankList.first()->name());

    // The end of the list scrolls into view, with the last user in the last row.
    list->scrollToBottom();
    QTRY_COMPARE(list->indexAt(QPoint(1, list->viewport()->height() - 2)).row(), 4999);
    QVERIFY(list->rowRect(4999).bottom() < list->viewport()->height());
    // The labels are read before the showsRow calls below, which load other users into the
    // renderer.
    RankField *last = screen->rankFieldFor(4999);
    QCOMPARE(last->userNameLabel()->text(), QStringLiteral("Coach %1").arg(extra, 4, 10, QLatin1Char('0')));
    QCOMPARE(last->ranking()->text(), QStringLiteral("5000"));
    QVERIFY(showsRow(screen, 4999, 4999));
    QVERIFY(showsRow(screen, 4998, 4998));
    QVERIFY(!showsRow(screen, 4999, 4998));

    list->scrollTo(list->model()->index(2500, 0), QAbstractItemView::PositionAtTop);
    QCOMPARE(list->indexAt(QPoint(1, 1)).row(), 2500);
    QCOMPARE(screen->rankFieldFor(2500)->userNameLabel()->text(), screen->userRankList.at(2500)->name());
}

void tst_userrank::hundredThousandUsersOpenAndScroll()
{
    // A ranking of 100,000 users, as the gateway would send it (every profile with all its
    // fields): more values than any fixed budget of the decoder let through.
    constexpr int count = 100000;
    QList<Person> people;
    people.reserve(count);
    // The first entry is "Coach 000001" with rank 1 and 100000 points, the last has rank 100000
    // and 1 point. Best weeks cycle through 0 to 3.
    for (int i = 0; i < count; ++i)
        people.append({QStringLiteral("Coach %1").arg(i + 1, 6, 10, QLatin1Char('0')), i + 1, count - i, i % 4});
    ScriptedAmfServer server;
    // Built once, before the client opens, so the script only hands out a copy when the request
    // comes.
    const ScriptedAmfServer::Response ranking = userReply(1, profiles(people));
    server.setScript([&](const ScriptedAmfServer::Request &) { return ranking; });
    StandingsClient client(server.endpoint());
    view_UserRank *screen = openRanking(client, me(77, "MeTheCoach"));
    // Own spies instead of settled, whose 5 seconds are too tight for a reply this large. They too
    // must be in place before the event loop runs.
    QSignalSpy results(screen->getAllUserRankingResult, &Responder::result);
    QSignalSpy faults(screen->getAllUserRankingResult, &Responder::fault);
    QTRY_VERIFY_WITH_TIMEOUT(results.size() + faults.size() > 0, 180000);
    QCOMPARE(faults.size(), 0);
    QVERIFY(!screen->alertMessage());
    QCOMPARE(screen->rowCount(), count);

    RecycledList *list = screen->rankScroll;
    // The list needs a real height before indexAt and the page size below mean anything.
    QTRY_VERIFY(list->viewport()->height() > 0);
    QCOMPARE(list->indexAt(QPoint(1, 1)).row(), 0);
    QCOMPARE(screen->rankFieldFor(0)->userNameLabel()->text(), QStringLiteral("Coach 000001"));
    // Grabbing paints the rows at this position, so drawing is exercised as well as scrolling.
    QVERIFY(list->grab().width() > 0);
    // Page by page through the middle, then to the last row.
    const int perPage = list->viewport()->height() / list->rowRect(0).height();
    // Integer division drops a partly visible row, so no row is skipped between pages. A viewport
    // of 700 with rows of 75 gives 9 per page, and the tops run 50000, 50009 and on to 50171.
    QVERIFY(perPage > 1);
    for (int page = 0; page < 20; ++page) {
        const int top = 50000 + page * perPage;
        list->scrollTo(list->model()->index(top, 0), QAbstractItemView::PositionAtTop);
        QCOMPARE(list->indexAt(QPoint(1, 1)).row(), top);
        QCOMPARE(screen->rankFieldFor(top)->userNameLabel()->text(), people.at(top).name);
        QVERIFY(list->grab().width() > 0);
    }
    list->scrollToBottom();
    QTRY_COMPARE(list->indexAt(QPoint(1, list->viewport()->height() - 2)).row(), count - 1);
    QCOMPARE(screen->rankFieldFor(count - 1)->ranking()->text(), QString::number(count));
    QVERIFY(client.screenshot("ranking_100k_bottom"));
}

QTEST_MAIN(tst_userrank)
#include "tst_userrank.moc"
