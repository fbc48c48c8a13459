/*
 * Tests the weekly winners banner from the server's reply down to the pixels it takes up on
 * screen. A real local game server or a scripted one answers the banner's call, the test waits for
 * the result or fault, then compares the entries, the visibility and the position of the widget
 * underneath. That position is the measure of whether a hidden banner leaves a gap. Most cases use
 * a small stand-alone column, one builds a single entry with no server, and the last opens the
 * real home screen. Servers are declared ahead of the widgets that call them, so the widgets are
 * destroyed first.
 */
#include "ApplicationData.h"
#include "ClientFixture.h"
#include "GameData.h"
#include "LocalGameServer.h"
#include "ScriptedAmfServer.h"
#include "StandingsReplies.h"
#include "TestPaths.h"
#include "components/GridsageField.h"
#include "components/GridsageOfWeek.h"
#include "components/StarGroup.h"
#include "platform/VectorImage.h"
#include "components/UsernameTopBar.h"
#include "platform/ViewNavigator.h"
#include "remoting/Responder.h"
#include "views/view_Main.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QtTest>

using namespace StandingsReplies;
using Response = ScriptedAmfServer::Response;

namespace {
// A column like the home screen's: the banner with a widget under it.
struct Column {
    QWidget window;
    QVBoxLayout *layout = nullptr;
    GridsageOfWeek *banner = nullptr;
    QWidget *below = nullptr;

    // The fixed margin and zero spacing make positions exact: the lower widget is at y 10 when the
    // banner is hidden, and directly under it otherwise. The stretch takes the spare height so
    // neither widget is pushed down. The window is shown because isVisible() is false for any
    // child of a hidden window. The window owns the layout and both widgets.
    explicit Column(const QUrl &endpoint)
    {
        window.resize(360, 640);
        layout = new QVBoxLayout(&window);
        layout->setContentsMargins(10, 10, 10, 10);
        layout->setSpacing(0);
        banner = new GridsageOfWeek(endpoint, &window);
        banner->titleLabel()->setText(QStringLiteral("Best of the Week"));
        below = new QWidget(&window);
        below->setFixedHeight(80);
        layout->addWidget(banner);
        layout->addWidget(below);
        layout->addStretch(1);
        window.show();
    }
    // The reply or fault of the banner's one call has been handled.
    bool settled()
    {
        // The spies count only signals emitted after this point, so call this before the event
        // loop has delivered the reply. Either signal ends the wait; after 5 seconds with neither,
        // the result is false.
        QSignalSpy results(banner->gridsageResults(), &Responder::result);
        QSignalSpy faults(banner->gridsageResults(), &Responder::fault);
        return QTest::qWaitFor([&] { return results.size() + faults.size() > 0; }, 5000);
    }
};

QStringList names(const QList<GridsageField *> &entries)
{
    QStringList n;
    for (const GridsageField *f : entries)
        n << f->userName();
    return n;
}
}

// Qt Test runs the private slots as tests and pairs a slot with its data table by the _data
// suffix, so both names must change together.
class tst_gridsageofweek : public QObject
{
    Q_OBJECT
private slots:
    void bestOfTheGameServer();
    void stoppedGameServerHidesBanner();
    void replies_data();
    void replies();
    void manyEntriesShareOneRow();
    void faultHidesAndTakesNoRoom_data();
    void faultHidesAndTakesNoRoom();
    void starCarriesTheCount();
    void homeScreenCarriesTheBanner_data();
    void homeScreenCarriesTheBanner();
};

void tst_gridsageofweek::bestOfTheGameServer()
{
    LocalGameServer server;
    // The top three by points this week, in the server's order, with their counts.
    QList<const UserAccount *> best;
    for (const UserAccount &u : server.data().users) {
        // Users without points this week are left out, even if that leaves fewer than three.
        if (u.pointsThisWeek > 0)
            best << &u;
    }
    // The stable sort keeps users with equal points in list order. With points 50, 70, 50 the
    // result is 70, then the first 50, then the second; an unstable sort could swap the two and
    // break the name comparison.
    std::stable_sort(best.begin(), best.end(), [](const UserAccount *a, const UserAccount *b) {
        return a->pointsThisWeek > b->pointsThisWeek;
    });
    best = best.mid(0, 3);
    // Without at least one expected entry the loop below would compare nothing and still pass.
    QVERIFY(!best.isEmpty());

    Column column(server.endpoint());
    QVERIFY(column.settled());
    const QList<GridsageField *> entries = column.banner->entries();
    QCOMPARE(entries.size(), best.size());
    for (int i = 0; i < best.size(); ++i) {
        QCOMPARE(entries[i]->userName(), best[i]->name);
        QCOMPARE(entries[i]->gridsageCount(), best[i]->gridsageOfTheWeekCount);
        QCOMPARE(entries[i]->starGroup()->weekLabel()->text(), QString::number(best[i]->gridsageOfTheWeekCount));
    }
    QVERIFY(column.banner->isVisible());
    // The layout moves widgets in a later event pass, so the position is retried. QRect::bottom()
    // is the last row inside the banner, hence the 1 added for the first free row.
    QTRY_COMPARE(column.below->y(), column.banner->geometry().bottom() + 1);
}

void tst_gridsageofweek::stoppedGameServerHidesBanner()
{
    QUrl endpoint;
    {
        // The inner scope destroys the server before the banner calls it, while the endpoint
        // copied out remains.
        LocalGameServer server;
        endpoint = server.endpoint();
    }
    Column column(endpoint);
    QVERIFY(column.settled());
    QVERIFY(column.banner->isHidden());
    QVERIFY(column.banner->entries().isEmpty());
    QCOMPARE(column.below->y(), 10);
}

void tst_gridsageofweek::replies_data()
{
    QTest::addColumn<Response>("response");
    QTest::addColumn<QStringList>("expectedNames");
    QTest::addColumn<QList<int>>("expectedCounts");

    // The last number of each person is the count expected back; the 0 in the middle shows that a
    // zero count doesn't drop an entry.
    const QList<Person> three{{"WaiverWire", 1, 900, 4}, {"ZeroWeeks", 2, 800, 0}, {"BlitzKid", 3, 700, 2}};
    QTest::newRow("three in server order, a count of 0 too")
        << auditReply(1, profiles(three)) << QStringList{"WaiverWire", "ZeroWeeks", "BlitzKid"} << QList<int>{4, 0, 2};
    QTest::newRow("success, empty list") << auditReply(1, {}) << QStringList{} << QList<int>{};
    // Same profiles as the first row, but with status 0, so the status alone decides that nothing
    // is added.
    QTest::newRow("refusal with profiles") << auditReply(0, profiles(three)) << QStringList{} << QList<int>{};
    // The operation's result type is not what came: the banner neither fails nor adds.
    QTest::newRow("a reply of another type") << userReply(1, profiles(three)) << QStringList{} << QList<int>{};
}

void tst_gridsageofweek::replies()
{
    QFETCH(Response, response);
    QFETCH(QStringList, expectedNames);
    QFETCH(QList<int>, expectedCounts);

    ScriptedAmfServer server;
    server.setScript([response](const ScriptedAmfServer::Request &) { return response; });
    Column column(server.endpoint());
    // No event loop has run since the call was made, so this is the state before any reply.
    QVERIFY(column.banner->isHidden());
    QVERIFY(column.settled());
    QCOMPARE(callsOf(server, "getGridsageOfTheWeek"), 1);

    const QList<GridsageField *> entries = column.banner->entries();
    QCOMPARE(names(entries), expectedNames);
    QList<int> counts;
    for (const GridsageField *f : entries)
        counts << f->gridsageCount();
    QCOMPARE(counts, expectedCounts);
    // Shown only when something arrived; otherwise as before the reply.
    QCOMPARE(column.banner->isVisible(), !expectedNames.isEmpty());
    QTRY_COMPARE(column.below->y(), expectedNames.isEmpty() ? 10 : column.banner->geometry().bottom() + 1);
    // Names in the right order don't prove the layout order, so the x positions are compared as
    // well. With fewer than two entries the loop doesn't run.
    for (int i = 1; i < entries.size(); ++i)
        QVERIFY(entries[i]->x() > entries[i - 1]->x());

    // The tag must match the row's name in the data table letter for letter, or the screenshot is
    // skipped silently. Comparing with a QByteArray compares the text, not the pointers.
    if (QTest::currentDataTag() == QByteArray("three in server order, a count of 0 too"))
        QVERIFY(column.window.grab().save(TestPaths::screenshotDir() + "/banner_filled.png"));
}

void tst_gridsageofweek::manyEntriesShareOneRow()
{
    QList<Person> people;
    for (int i = 0; i < 12; ++i)
        people.append({QStringLiteral("Coach%1").arg(i), i + 1, 100 - i, i});
    ScriptedAmfServer server;
    // The list is captured by reference and outlives the server, being declared before it.
    server.setScript([&](const ScriptedAmfServer::Request &) { return auditReply(1, profiles(people)); });
    Column column(server.endpoint());
    QVERIFY(column.settled());
    const QList<GridsageField *> entries = column.banner->entries();
    QCOMPARE(entries.size(), 12);
    // Entry sizes are known only after the layout has run, so wait for that before measuring.
    QTRY_VERIFY(entries.last()->width() > 0);
    // One row, in order, every entry whole: the row is as wide as they are and scrolls.
    int right = -1;
    // Starting from -1 lets the first entry sit at x 0. An entry 100 wide at x 0 ends at 99, so
    // the next must start at 100 or later; any overlap fails.
    for (const GridsageField *f : entries) {
        QCOMPARE(f->parentWidget(), column.banner->rankScroll());
        QCOMPARE(f->y(), entries.first()->y());
        QCOMPARE(f->width(), entries.first()->width());
        QVERIFY(f->x() > right);
        right = f->geometry().right();
    }
    QVERIFY(column.banner->rankScroll()->width() >= right + 1);
    QVERIFY(column.banner->rankScroll()->width() > column.banner->width());
}

void tst_gridsageofweek::faultHidesAndTakesNoRoom_data()
{
    QTest::addColumn<int>("kind");
    // The -1 stands for no server at all; the other rows carry a Response::Kind as an int.
    QTest::newRow("server gone") << -1;
    QTest::newRow("HTTP 500") << int(Response::HttpStatus);
    QTest::newRow("error message") << int(Response::Error);
}

void tst_gridsageofweek::faultHidesAndTakesNoRoom()
{
    QFETCH(int, kind);
    QUrl endpoint;
    // Held by pointer so that one row can destroy the server early, after its endpoint has been
    // read.
    auto server = std::make_unique<ScriptedAmfServer>();
    if (kind < 0) {
        endpoint = server->endpoint();
        server.reset();  // nobody listens there any more
    } else {
        server->setScript([kind](const ScriptedAmfServer::Request &) {
            Response r;
            r.kind = Response::Kind(kind);
            r.status = 500;
            r.faultCode = QStringLiteral("Server.Processing");
            return r;
        });
        endpoint = server->endpoint();
    }
    Column column(endpoint);
    // Whatever the layout did before the reply, the fault hides the banner.
    column.banner->show();
    QTRY_VERIFY(column.below->y() > 10);
    QVERIFY(column.settled());
    QVERIFY(column.banner->isHidden());
    QVERIFY(column.banner->entries().isEmpty());
    // The widget was pushed below 10 while the banner was shown, so being back at 10 means the
    // room was given up.
    QTRY_COMPARE(column.below->y(), 10);
}

void tst_gridsageofweek::starCarriesTheCount()
{
    GridsageField field;
    field.resize(120, 150);
    field.setGridsageCount(7);
    field.setUserName(QStringLiteral("A rather long coach name that will not fit"));
    field.show();
    // Sizes and positions are read only once the window is on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&field));
    StarGroup *group = field.starGroup();
    QVERIFY(group->star()->isValid());
    QCOMPARE(group->weekLabel()->text(), QStringLiteral("7"));
    // The number sits a quarter of the star's height below the group's top.
    QCOMPARE(group->weekLabel()->y(), qRound(group->star()->drawnRect().top() + group->star()->drawnRect().height() / 4));
    // The name keeps 5 % of the entry's width clear on both sides.
    const QMargins m = field.winnerLabel()->contentsMargins();
    // At a width of 120 the margin is 6 pixels on each side.
    QCOMPARE(m.left(), qRound(0.05 * field.width()));
    QCOMPARE(m.right(), m.left());
    // The full name is still returned, however the label displays it.
    QCOMPARE(field.userName(), QStringLiteral("A rather long coach name that will not fit"));
}

void tst_gridsageofweek::homeScreenCarriesTheBanner_data()
{
    QTest::addColumn<bool>("serverUp");
    QTest::newRow("filled from the game server") << true;
    QTest::newRow("server stopped") << false;
}

void tst_gridsageofweek::homeScreenCarriesTheBanner()
{
    QFETCH(bool, serverUp);
    auto server = std::make_unique<LocalGameServer>();
    const QUrl endpoint = server->endpoint();
    // The demo user signs in while the server is up, since one row stops it straight after.
    const UserProfilePtr demo = server->signInDemo();
    QVERIFY(demo);
    if (!serverUp)
        server.reset();

    ClientFixture client(endpoint, QStringLiteral("view_Main"));
    client.app().registerView<view_Main>(QStringLiteral("view_Main"));
    client.start();
    auto reply = std::make_shared<UserResponse>();
    reply->setStatusID(1);
    reply->setUserProfileList(QVariantList{QVariant::fromValue<RecordPtr>(demo)});
    // The profile goes into the application data before the home screen is opened, so the screen
    // starts with a signed-in user.
    client.app().appData()->updateUserProfile(reply);
    client.navigator()->replaceView(QStringLiteral("view_Main"));
    auto *home = client.active<view_Main>();
    QVERIFY(home);
    GridsageOfWeek *banner = home->banner;
    QSignalSpy results(banner->gridsageResults(), &Responder::result);
    QSignalSpy faults(banner->gridsageResults(), &Responder::fault);
    QVERIFY(QTest::qWaitFor([&] { return results.size() + faults.size() > 0; }, 5000));
    // Leaves time for anything that a result or fault might still trigger, so the two checks below
    // don't pass merely by being early.
    QTest::qWait(50);
    // The banner never shows a busy panel or an alert of the screen.
    QVERIFY(!home->busyIndicator());
    QVERIFY(!home->alertMessage());

    QWidget *group = home->creditsGroup;
    QVERIFY(group->isVisible());
    // The home screen's main column: the layout that holds the banner.
    QLayout *column = nullptr;
    for (QLayout *l : home->contentArea()->findChildren<QLayout *>()) {
        // indexOf() is -1 unless the layout holds the banner directly, so outer layouts that only
        // contain the right one don't match.
        if (l->indexOf(banner) >= 0)
            column = l;
    }
    QVERIFY(column);
    const int columnTop = column->contentsRect().top();
    if (serverUp) {
        QCOMPARE(banner->entries().size(), 3);
        QVERIFY(banner->isVisible());
        QCOMPARE(banner->titleLabel()->text(), home->resourceString("text_BestOfWeekTitle"));
        // Right after the user bar, ahead of the state's group.
        QTRY_COMPARE(banner->y(), columnTop);
        // Unlike the small test column, this one may have spacing: with the banner's bottom at 199
        // and a spacing of 8, the group starts at 208.
        QTRY_COMPARE(group->y(), banner->geometry().bottom() + 1 + column->spacing());
        QVERIFY(client.app().mainWindow()->grab().save(TestPaths::screenshotDir() + "/home_banner.png"));
    } else {
        QVERIFY(banner->isHidden());
        QVERIFY(banner->entries().isEmpty());
        // No room kept: the group takes the banner's place.
        QTRY_COMPARE(group->y(), columnTop);
        QVERIFY(client.app().mainWindow()->grab().save(TestPaths::screenshotDir() + "/home_banner_fault.png"));
    }
}

// Supplies main() with a QApplication. The moc include is needed because the Q_OBJECT class is
// defined in a .cpp file.
QTEST_MAIN(tst_gridsageofweek)
#include "tst_gridsageofweek.moc"
