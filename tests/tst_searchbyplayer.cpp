/*
 * Drives the player search screen against a local game server and checks when it sends a search,
 * what its rows show and what it hands back to the screen below. Most tests build a Rig, which
 * starts an app with a signed-in user, opens a host screen and pushes the search screen above it.
 * Text typed into the field starts a pause timer, its end sends the search, and replies are
 * counted by a spy on the screen's responder. Leaving the search activates the host again, which
 * records the value it receives. Navigation takes effect when the navigator is validated, so a
 * test must do that before it looks at the stack.
 */
#include "ApplicationData.h"
#include "ClosedPort.h"
#include "Gridsage.h"
#include "LocalGameServer.h"
#include "ShellTestApp.h"
#include "TestPaths.h"
#include "components/ItemRenderer_PlayerList.h"
#include "components/SkinnablePopupContainer_AlertMessage.h"
#include "components/SkinnablePopupContainer_BusyIndicator.h"
#include "components/UsernameTopBar.h"
#include "platform/RecycledList.h"
#include "platform/SkinnableButton.h"
#include "platform/ViewNavigator.h"
#include "remoting/Responder.h"
#include "valueObjects/Player.h"
#include "valueObjects/UserResponse.h"
#include "views/view_SearchByPlayer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// The screen below the search screen: stays alive while covered, as the ask screen does, and
// keeps what each showing hands it.
class view_Host : public BaseView
{
    Q_OBJECT
public:
    explicit view_Host(Gridsage &app) : BaseView(app)
    {
        // Without this the host could be destroyed while the search screen covers it, and the
        // values it has recorded would go with it.
        setDestructionPolicy(View::DestructionPolicy::Never);
        connect(this, &View::viewActivate, this, [this](const QVariant &value) { returned.append(value); });
    }
    // One entry for each activation, oldest first. The first comes from the host's own opening; an
    // invalid value at the end means the screen above left without a choice.
    QVariantList returned;
};

namespace {
// An endpoint on the port the ClosedPort object holds, used to make a search end in a fault
// instead of a reply.
QUrl endpointAt(const ClosedPort &closed)
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1/blazeds/messagebroker/amf").arg(closed.port()));
}

// A player with just the fields a list row draws, for tests that need no server.
PlayerPtr handMade(const QString &name, int number, const QString &position, const QString &team, bool available)
{
    auto player = std::make_shared<Player>();
    player->setName(name);
    player->setNumber(number);
    player->setFantasyPosition(position);
    player->setTeam(team);
    player->setIsAvailableForSelection(available);
    return player;
}

// List rows and returned values hold their player as a RecordPtr inside a QVariant; this unwraps
// it.
PlayerPtr playerOf(const QVariant &value)
{
    return recordCast<Player>(value.value<RecordPtr>());
}

// The game server, a signed-in demo user, the host screen and the search screen above it.
struct Rig {
    // Members are destroyed in reverse order: the spy first, then the app, and after it the server
    // and the directory the app works with.
    QTemporaryDir dir;
    LocalGameServer server;
    std::unique_ptr<Gridsage> app;
    // Guarded pointers, because a screen may be destroyed once it is popped; they then read as
    // null.
    QPointer<view_Host> host;
    QPointer<view_SearchByPlayer> screen;
    // Counts successful replies. The spy keeps its own list, so the count can still be read after
    // the search screen has gone.
    std::unique_ptr<QSignalSpy> results;

    explicit Rig(const QUrl &endpoint = QUrl())
    {
        Gridsage::Options o = ShellTestApp::options(dir);
        // An empty URL means the rig's own server. With another endpoint that server still
        // supplies the profile and the photos, so only the calls of the app go elsewhere.
        o.endpoint = endpoint.isEmpty() ? server.endpoint() : endpoint;
        o.photoBase = server.photoBaseUrl();
        o.firstView = QStringLiteral("view_Host");
        // Keeps the stack of screens from being carried over, so that a test starts with the host
        // alone.
        o.persistNavigatorState = false;
        app = std::make_unique<Gridsage>(o);
        app->registerView<view_Host>(QStringLiteral("view_Host"));
        app->registerView<view_SearchByPlayer>(QStringLiteral("view_SearchByPlayer"));
        app->mainWindow()->resize(360, 640);
        app->mainWindow()->show();
        app->start();
        // Hands the signed-in profile straight to the app data, so no login screen is involved.
        if (const auto profile = server.signInDemo()) {
            auto reply = std::make_shared<UserResponse>();
            reply->setStatusID(1);
            reply->setUserProfileList(QVariantList{QVariant::fromValue<RecordPtr>(profile)});
            app->appData()->updateUserProfile(reply);
        }
        host = qobject_cast<view_Host *>(app->navigator()->activeView());
        app->navigator()->pushView(QStringLiteral("view_SearchByPlayer"));
        // The push has to be carried out before activeView() is read, or the host would still be
        // the active one.
        app->navigator()->validateNow();
        screen = qobject_cast<view_SearchByPlayer *>(app->navigator()->activeView());
        if (screen)
            results = std::make_unique<QSignalSpy>(screen->playerResponder, &Responder::result);
    }
    // The keys go to the field itself, so the window need not be active for this.
    void type(const QString &text) { QTest::keyClicks(screen->searchText, text); }
    void clearText()
    {
        // Selecting first lets one key press empty the field in a single change, whatever its
        // length.
        screen->searchText->selectAll();
        QTest::keyClick(screen->searchText, Qt::Key_Backspace);
    }
    // Types and waits for the reply of the search it starts.
    bool search(const QString &text)
    {
        // The count before typing is the reference, so the method can be used again on the same
        // screen. Five seconds cover the 750 ms pause and the reply; a fault is not counted and
        // gives false.
        const int before = results->count();
        type(text);
        return QTest::qWaitFor([&] { return results->count() > before; }, 5000);
    }
    RecycledList *list() const { return screen->playerList; }
    // The first row at or after from that can be chosen (count() when there is none).
    int enabledRow(int from = 0) const
    {
        while (from < list()->count() && !list()->isRowEnabled(from))
            ++from;
        return from;
    }
    void tapRow(int row)
    {
        // The row must be scrolled into view first, since its rectangle is used as a click
        // position in the viewport. A tap that leaves the screen is completed by validateNow(),
        // after which screen and list may be gone.
        list()->scrollTo(list()->model()->index(row, 0));
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->rowRect(row).center());
        app->navigator()->validateNow();
    }
    bool busyShown() const { return screen->busyIndicator() && screen->busyIndicator()->isVisible(); }
    QStringList stack() const { return app->navigator()->viewNames(); }
    void screenshot(const QString &name)
    {
        QCoreApplication::processEvents();
        // A failed save marks the running test as failed but returns from this helper only; the
        // test itself goes on.
        QVERIFY(app->mainWindow()->grab().save(QDir(TestPaths::screenshotDir()).filePath(name)));
    }
};
}

// Each test sets up what it needs and leaves nothing for the next. The two tests of the row
// renderer work without a rig, on a renderer that is never shown.
class TestSearchByPlayer : public QObject
{
    Q_OBJECT

private slots:
    void startsEmpty();
    void typingWorksAtOnce();
    void oneSearchPerPause();
    void emptyTextSendsNothingAndKeepsTheRows();
    void spacesAreSentAsTyped();
    void hintShowsTheTextAsTyped();
    void retypedTextIsSentAgain();
    void enterStartsNoSearch();
    void moreSentinelAndDisabledRows();
    void rowTexts();
    void rendererIsReusedAcrossKinds();
    void tappedRowIsHandedBack();
    void choosingBeforeThePauseSendsNothingMore();
    void secondTapBeforeLeavingChangesNothing();
    void backWhileSearchingHandsBackNothing();
    void faultShowsOneAlertAndClosingItLeaves();
    void coveringStopsTheTimer();
};

void TestSearchByPlayer::startsEmpty()
{
    Rig rig;
    QVERIFY(rig.screen);
    QCOMPARE(rig.stack(), (QStringList{"view_Host", "view_SearchByPlayer"}));
    QVERIFY(rig.screen->searchText->text().isEmpty());
    QCOMPARE(rig.list()->count(), 0);
    // The timer does not exist until the text first changes, so tests that use it have to type
    // beforehand.
    QVERIFY(!rig.screen->delayTimer);
    QVERIFY(rig.screen->hintLabel->isVisible());
    QCOMPARE(rig.screen->userBar->userName(), QStringLiteral("DemoCoach"));
    QCOMPARE(rig.screen->backButton->text(), rig.screen->resourceString(QStringLiteral("text_Back")));
    rig.screenshot(QStringLiteral("search_empty.png"));
}

void TestSearchByPlayer::typingWorksAtOnce()
{
    Rig rig;
    QVERIFY(rig.screen);
    // Keys sent to a window reach the widget with the focus, and that needs an active window.
    QVERIFY(QTest::qWaitForWindowActive(rig.app->mainWindow()));
    // Keys typed into the window, not into the field: the field has the focus from the start.
    QWindow *window = rig.app->mainWindow()->windowHandle();
    for (const char c : QByteArrayLiteral("mark"))
        if (c)
            QTest::keyClick(window, c);
    QCOMPARE(rig.screen->searchText->text(), QStringLiteral("mark"));
    // Four keys typed without a pause make one search, not four.
    QVERIFY(QTest::qWaitFor([&] { return rig.results->count() == 1; }, 5000));
    QVERIFY(rig.list()->count() > 0);
}

void TestSearchByPlayer::oneSearchPerPause()
{
    Rig rig;
    rig.type(QStringLiteral("Ma"));
    QVERIFY(rig.screen->delayTimer);
    QCOMPARE(rig.screen->delayTimer->interval(), 750);
    // To the millisecond, not within a coarse timer's slack.
    QCOMPARE(rig.screen->delayTimer->timerType(), Qt::PreciseTimer);
    QElapsedTimer sinceFirst;
    sinceFirst.start();
    // Of the 750 ms, 400 pass before more is typed. The further 500 below make 900 since the first
    // keys but only 500 since the last, so a wait that had not been restarted would have sent its
    // search by then.
    QTest::qWait(400);
    // The 50 ms below the interval are a margin: past this point the first pause may already have
    // ended, and the test could no longer tell one search from two.
    if (sinceFirst.elapsed() >= 700)
        QSKIP("the machine was too busy to type within the pause");
    rig.type(QStringLiteral("rk"));  // restarts the wait
    QElapsedTimer sinceSecond;
    sinceSecond.start();
    QVERIFY(rig.screen->delayTimer->isActive());
    // A restarted timer has nearly 750 ms left here; one still running from the first keys would
    // have about 350. The time since the second typing is taken off for slow machines.
    QVERIFY(rig.screen->delayTimer->remainingTime() > 700 - sinceSecond.elapsed());
    QTest::qWait(500);
    // Only a wait that stayed within the pause can tell that nothing was sent yet.
    if (sinceSecond.elapsed() < 700) {
        QCOMPARE(rig.results->count(), 0);
        QVERIFY(!rig.busyShown());
    }
    // The busy panel may come and go between two looks on a fast machine, so a reply that is
    // already in counts as well.
    QTRY_VERIFY_WITH_TIMEOUT(rig.busyShown() || rig.results->count() > 0, 2000);
    QTRY_COMPARE(rig.results->count(), 1);
    QVERIFY(!rig.busyShown());
    QVERIFY(!rig.screen->delayTimer->isActive());
    // Longer than the pause, so a second search left over from the first keys would show up in the
    // count.
    QTest::qWait(900);
    QCOMPARE(rig.results->count(), 1);

    QCOMPARE(rig.list()->count(), 15);
    for (const QVariant &item : rig.list()->items())
        QVERIFY2(playerOf(item)->lastName().startsWith(QStringLiteral("mark"), Qt::CaseInsensitive),
                 qPrintable(playerOf(item)->name()));
    QVERIFY(!rig.screen->hintLabel->isVisible());
}

void TestSearchByPlayer::emptyTextSendsNothingAndKeepsTheRows()
{
    Rig rig;
    QVERIFY(rig.search(QStringLiteral("mark")));
    rig.clearText();
    QVERIFY(rig.screen->searchText->text().isEmpty());
    // Clearing the text does start the pause like any other change; it is at the end of the pause
    // that nothing is sent.
    QVERIFY(rig.screen->delayTimer->isActive());
    QTRY_VERIFY(!rig.screen->delayTimer->isActive());
    QVERIFY(!rig.busyShown());
    // Gives a search sent by mistake the time to be answered and counted. The 15 rows of the
    // earlier search must remain.
    QTest::qWait(300);
    QCOMPARE(rig.results->count(), 1);
    QCOMPARE(rig.list()->count(), 15);
}

void TestSearchByPlayer::spacesAreSentAsTyped()
{
    Rig rig;
    // Two spaces are not trimmed to an empty text: the search is sent, finds no one, and the hint
    // quotes both spaces.
    QVERIFY(rig.search(QStringLiteral("  ")));
    QCOMPARE(rig.list()->count(), 0);
    QVERIFY(rig.screen->hintLabel->isVisible());
    QVERIFY(rig.screen->hintLabel->text().contains(QStringLiteral("\"  \"")));
}

void TestSearchByPlayer::hintShowsTheTextAsTyped()
{
    Rig rig;
    QVERIFY(rig.search(QStringLiteral("<b>zz")));
    QCOMPARE(rig.list()->count(), 0);
    QVERIFY(rig.screen->hintLabel->text().contains(QStringLiteral("\"<b>zz\"")));
    // What the user typed is not read as markup.
    QCOMPARE(rig.screen->hintLabel->textFormat(), Qt::PlainText);
}

void TestSearchByPlayer::retypedTextIsSentAgain()
{
    Rig rig;
    QVERIFY(rig.search(QStringLiteral("mark")));
    // Text and Backspace fall within one pause, so the field ends on "mark" again, the text
    // already searched. It is still sent, which brings the count to 2 and not 3.
    rig.type(QStringLiteral("x"));
    QTest::keyClick(rig.screen->searchText, Qt::Key_Backspace);
    QTRY_COMPARE(rig.results->count(), 2);
    QCOMPARE(rig.list()->count(), 15);
}

void TestSearchByPlayer::enterStartsNoSearch()
{
    Rig rig;
    rig.screen->searchText->setFocus();
    // The focus is confirmed first, since otherwise its loss after the Return key would prove
    // nothing.
    QTRY_VERIFY(rig.screen->searchText->hasFocus());
    QTest::keyClick(rig.screen->searchText, Qt::Key_Return);
    QVERIFY(!rig.screen->searchText->hasFocus());
    QVERIFY(!rig.screen->delayTimer);
    // Longer than the 750 ms pause, so a search started by the key would have had time to show.
    QTest::qWait(900);
    QCOMPARE(rig.results->count(), 0);
}

void TestSearchByPlayer::moreSentinelAndDisabledRows()
{
    Rig rig;
    QVERIFY(rig.search(QStringLiteral("mar")));
    // 25 players and, as the last row, an entry named "MORE" that stands for further matches.
    QCOMPARE(rig.list()->count(), 26);
    const int last = rig.list()->count() - 1;
    QCOMPARE(playerOf(rig.list()->itemAt(last))->name(), QStringLiteral("MORE"));
    QVERIFY(!rig.list()->isRowEnabled(last));

    int unavailable = -1;
    for (int row = 0; row < last; ++row) {
        const bool available = playerOf(rig.list()->itemAt(row))->isAvailableForSelection();
        // A row can be chosen exactly when its player is available. The first unavailable one is
        // remembered for the tap below.
        QCOMPARE(rig.list()->isRowEnabled(row), available);
        if (!available && unavailable < 0)
            unavailable = row;
    }
    QVERIFY2(unavailable >= 0, "the sample data has injured players among \"mar\"");
    rig.screenshot(QStringLiteral("search_results.png"));

    // Neither a disabled player nor the disabled sentinel can be chosen.
    rig.tapRow(unavailable);
    // This tap scrolls the list down to its last row, which is why the second picture shows the
    // end of the list.
    rig.tapRow(last);
    QCOMPARE(rig.stack(), (QStringList{"view_Host", "view_SearchByPlayer"}));
    QCOMPARE(rig.list()->selectedIndex(), -1);
    rig.screenshot(QStringLiteral("search_more.png"));
}

void TestSearchByPlayer::rowTexts()
{
    // The two texts are the note added to the name of an unavailable player and the line shown in
    // place of a player for the "MORE" entry.
    ItemRenderer_PlayerList row(QStringLiteral("not available"), QStringLiteral("More players match."));
    row.setData(QVariant::fromValue<RecordPtr>(handMade("Sam Example", 12, "QB", "GB", true)));
    QCOMPARE(row.playerNameLabel->text(), QStringLiteral("Sam Example"));
    // The team's short form is turned into its full name: "GB" becomes "Green Bay Packers" on the
    // second line.
    QCOMPARE(row.playerInfoLabel->text(), QStringLiteral("# 12 | QB\nGreen Bay Packers"));
    QVERIFY(row.isEnabled());

    row.setData(QVariant::fromValue<RecordPtr>(handMade("Sam Example", 12, "QB", "GB", false)));
    QCOMPARE(row.playerNameLabel->text(), QStringLiteral("Sam Example - not available"));
    QVERIFY(!row.isEnabled());

    // A row given no record keeps what it shows.
    row.setData(QVariant());
    QCOMPARE(row.playerNameLabel->text(), QStringLiteral("Sam Example - not available"));
}

void TestSearchByPlayer::rendererIsReusedAcrossKinds()
{
    ItemRenderer_PlayerList row(QStringLiteral("not available"), QStringLiteral("More players match."));
    row.setData(QVariant::fromValue<RecordPtr>(handMade("MORE", 0, QString(), QString(), true)));
    // isHidden() is asked instead of isVisible(), because the row is never shown: its children
    // would count as not visible whatever the renderer had set.
    QVERIFY(row.playerNameLabel->isHidden());
    QVERIFY(row.playerInfoLabel->isHidden());
    QVERIFY(!row.morePlayers->isHidden());
    QVERIFY(row.isEnabled());  // the sentinel follows the availability rule like any row

    // The same renderer now gets a player after the "MORE" entry. Labels hidden for the one kind
    // must come back for the other, or a reused row would stay blank.
    row.setData(QVariant::fromValue<RecordPtr>(handMade("Lee Sample", 88, "WR", "KC", true)));
    QVERIFY(!row.playerNameLabel->isHidden());
    QVERIFY(!row.playerInfoLabel->isHidden());
    QVERIFY(row.morePlayers->isHidden());
    QCOMPARE(row.playerNameLabel->text(), QStringLiteral("Lee Sample"));
}

void TestSearchByPlayer::tappedRowIsHandedBack()
{
    Rig rig;
    QVERIFY(rig.search(QStringLiteral("mark")));
    const int row = rig.enabledRow();
    // Taken before the tap, as the list may no longer exist once the screen has been left.
    const QVariant chosen = rig.list()->itemAt(row);
    rig.tapRow(row);
    QCOMPARE(rig.stack(), QStringList{"view_Host"});
    QVERIFY(!rig.screen || !rig.screen->isActive());
    QCOMPARE(rig.host->returned.size(), 2);  // the push of the host, then the pop above it
    // Compares the pointers, so the host must have received the very record of the row and not an
    // equal copy.
    QCOMPARE(playerOf(rig.host->returned.last()), playerOf(chosen));
}

void TestSearchByPlayer::secondTapBeforeLeavingChangesNothing()
{
    Rig rig;
    QVERIFY(rig.search(QStringLiteral("mark")));
    const int row = rig.enabledRow();
    const int other = rig.enabledRow(row + 1);
    QVERIFY(other < rig.list()->count());
    const QVariant chosen = rig.list()->itemAt(row);
    // A row, then another row and the back button, all before the screen has gone.
    QTest::mouseClick(rig.list()->viewport(), Qt::LeftButton, {}, rig.list()->rowRect(row).center());
    QTest::mouseClick(rig.list()->viewport(), Qt::LeftButton, {}, rig.list()->rowRect(other).center());
    QTest::mouseClick(rig.screen->backButton, Qt::LeftButton);
    rig.app->navigator()->validateNow();
    QCOMPARE(rig.stack(), QStringList{"view_Host"});
    // The first row tapped wins; neither the other row nor the back button replaces its value.
    QCOMPARE(playerOf(rig.host->returned.last()), playerOf(chosen));
}

void TestSearchByPlayer::choosingBeforeThePauseSendsNothingMore()
{
    Rig rig;
    QVERIFY(rig.search(QStringLiteral("ash")));
    // A guarded pointer, since the timer may be destroyed together with the screen.
    QPointer<QTimer> timer = rig.screen->delayTimer;
    // The rows of "ash" are still shown while the pause for "ashe" runs, so a player can be chosen
    // from the earlier result.
    rig.type(QStringLiteral("e"));
    QVERIFY(timer->isActive());
    int row = 0;
    while (!rig.list()->isRowEnabled(row))
        ++row;
    const PlayerPtr chosen = playerOf(rig.list()->itemAt(row));
    rig.tapRow(row);
    QVERIFY(!timer || !timer->isActive());
    // Had the timer survived the choice, its 750 ms would be over by now and a second reply would
    // be counted.
    QTest::qWait(900);
    QCOMPARE(rig.results->count(), 1);
    QCOMPARE(rig.stack(), QStringList{"view_Host"});
    QCOMPARE(playerOf(rig.host->returned.last()), chosen);
}

void TestSearchByPlayer::backWhileSearchingHandsBackNothing()
{
    Rig rig;
    rig.type(QStringLiteral("mar"));
    // Tap back right after the tick that sent the search, while it is pending.
    bool busyAtTap = false;
    // Can be connected only after typing, when the timer exists. Slots run in the order they were
    // connected, so this one comes after the screen's own and finds the search already sent;
    // busyAtTap confirms that below.
    connect(rig.screen->delayTimer, &QTimer::timeout, rig.screen, [&rig, &busyAtTap] {
        busyAtTap = rig.busyShown();
        QTest::mouseClick(rig.screen->backButton, Qt::LeftButton);
    });
    QTRY_COMPARE(rig.stack(), QStringList{"view_Host"});
    QVERIFY(busyAtTap);
    rig.app->navigator()->validateNow();
    // Leaving with the back button gives the host an invalid value, which sets it apart from a
    // chosen player.
    QVERIFY(!rig.host->returned.last().isValid());
    QTest::qWait(500);  // the late reply lands nowhere
    QCOMPARE(rig.stack(), QStringList{"view_Host"});
    // The reply to the abandoned search must not open an alert or a busy panel on the host either.
    QVERIFY(!rig.host->alertMessage());
    QVERIFY(!rig.host->busyIndicator() || !rig.host->busyIndicator()->isVisible());
}

void TestSearchByPlayer::faultShowsOneAlertAndClosingItLeaves()
{
    // Declared before the rig so that it outlives the app, which keeps using its port until the
    // end of the test.
    const ClosedPort closed;
    Rig rig(endpointAt(closed));
    QSignalSpy faults(rig.screen->playerResponder, &Responder::fault);
    rig.type(QStringLiteral("mar"));
    QTRY_COMPARE(faults.count(), 1);
    // Lets events that follow the fault run, so that the alert is open before it is looked up.
    QCoreApplication::processEvents();
    SkinnablePopupContainer_AlertMessage *alert = rig.screen->alertMessage();
    QVERIFY(alert);
    // Exactly one alert open anywhere, also a moment later (a second fault path would add one).
    auto openAlerts = [] {
        int open = 0;
        // Goes through the widgets of the whole application, because a second alert could belong
        // to another screen than the search.
        for (QWidget *widget : QApplication::allWidgets()) {
            const auto *each = qobject_cast<SkinnablePopupContainer_AlertMessage *>(widget);
            if (each && each->isOpen())
                ++open;
        }
        return open;
    };
    QCOMPARE(openAlerts(), 1);
    QTest::qWait(200);
    QCOMPARE(openAlerts(), 1);
    QCOMPARE(alert->header, rig.screen->resourceString(QStringLiteral("text_ConnectionErrorHeader")));
    QVERIFY(!rig.busyShown());
    rig.screenshot(QStringLiteral("search_fault.png"));

    QTest::mouseClick(alert->closeButton(), Qt::LeftButton);
    rig.app->navigator()->validateNow();
    QCOMPARE(rig.stack(), QStringList{"view_Host"});
    // Closing the alert leaves the search just as the back button does, with no player handed
    // over.
    QVERIFY(!rig.host->returned.last().isValid());
}

void TestSearchByPlayer::coveringStopsTheTimer()
{
    Rig rig;
    rig.type(QStringLiteral("mark"));
    QPointer<QTimer> timer = rig.screen->delayTimer;
    QVERIFY(timer->isActive());
    // A second host covers the search screen before its pause has ended. The search stays on the
    // stack, so here the timer has to be stopped by the covering and not by the screen being
    // popped.
    rig.app->navigator()->pushView(QStringLiteral("view_Host"));
    rig.app->navigator()->validateNow();
    QVERIFY(!timer || !timer->isActive());
    // Waits past the 750 ms pause; a timer still running under the cover would have sent its
    // search by now.
    QTest::qWait(900);
    QCOMPARE(rig.results->count(), 0);
    QCOMPARE(rig.stack(), (QStringList{"view_Host", "view_SearchByPlayer", "view_Host"}));
}

QTEST_MAIN(TestSearchByPlayer)
#include "tst_searchbyplayer.moc"
