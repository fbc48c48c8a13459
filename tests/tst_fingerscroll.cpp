/*
 * Sends synthetic touch input to real screens and checks that content follows the finger, carries
 * on after a flick, and that neither a drag is taken for a tap nor a tap for a drag. Most tests
 * build a whole client on a local game server in a small window; the banner test uses a scripted
 * server and a bare window instead. Content arrives over the network, so tests poll until a scroll
 * bar has a range before touching anything, then judge the result by the bar's value.
 */
#include "LocalGameServer.h"
#include "ScriptedAmfServer.h"
#include "ShellTestApp.h"
#include "StandingsReplies.h"
#include "TestPaths.h"

#include "ApplicationData.h"
#include "Gridsage.h"
#include "components/GridsageOfWeek.h"
#include "components/SkinnablePopupContainer_AlertMessage.h"
#include "components/SkinnablePopupContainer_TeamsMenu.h"
#include "platform/ViewNavigator.h"
#include "remoting/Responder.h"
#include "valueObjects/UserResponse.h"
#include "views/view_SearchByPlayer.h"
#include "views/view_UserRegister.h"

#include <QAbstractScrollArea>
#include <QLineEdit>
#include <QListView>
#include <QPointingDevice>
#include <QPushButton>
#include <QScrollBar>
#include <QScroller>
#include <QVBoxLayout>
#include <QtTest>

namespace {
// An upper limit and not a delay: the waits using it end as soon as their condition holds.
constexpr int waitMs = 10000;
// The smallest phone window: most screens have more to show than fits.
const QSize shortWindow(320, 480);
QScrollBar *barOf(QAbstractScrollArea *area, Qt::Orientation along)
{
    return along == Qt::Vertical ? area->verticalScrollBar() : area->horizontalScrollBar();
}

// The scroll areas shown under root that have something to scroll along the direction.
QList<QAbstractScrollArea *> scrollableAreas(QWidget *root, Qt::Orientation along)
{
    QList<QAbstractScrollArea *> areas;
    // Only descendants are searched, so a root that is itself a scroll area is not in the result.
    for (QAbstractScrollArea *area : root->findChildren<QAbstractScrollArea *>()) {
        // A maximum above 0 means the content is larger than the viewport. The list is therefore
        // empty until content has arrived, which is what makes it usable as a wait condition.
        if (area->isVisible() && barOf(area, along)->maximum() > 0)
            areas << area;
    }
    return areas;
}

// The whole client on the local game server, signed in as the demo user, in a window of the
// given size, with the home screen first.
struct Client {
    // The order of these members matters: they are destroyed in reverse, so the app goes before
    // the directory and the server it uses.
    LocalGameServer server;
    QTemporaryDir storage;
    std::unique_ptr<Gridsage> app;

    explicit Client(QSize window)
    {
        Gridsage::Options o = ShellTestApp::options(storage);
        // Uses the application's own screens, so the tests scroll what a user would see.
        o.registerScreens = true;
        o.firstView = QStringLiteral("view_Main");
        o.endpoint = server.endpoint();
        o.photoBase = server.photoBaseUrl();
        app = std::make_unique<Gridsage>(o);
        app->mainWindow()->resize(window);
        app->mainWindow()->show();
        app->start();
        // Signing in has two halves: the server opens the demo session here, and the app then
        // receives the profile as if in a sign-in reply. Without a profile the app is left signed
        // out.
        const UserProfilePtr demo = server.signInDemo();
        if (demo) {
            auto reply = std::make_shared<UserResponse>();
            reply->setStatusID(1);
            reply->setUserProfileList(QVariantList{QVariant::fromValue<RecordPtr>(demo)});
            app->appData()->updateUserProfile(reply);
        }
        app->navigator()->validateNow();
    }

    // Pushes a screen and settles the change before returning it. The result is null if the active
    // view is not a BaseView.
    BaseView *push(const QString &name)
    {
        app->navigator()->pushView(name);
        app->navigator()->validateNow();
        return qobject_cast<BaseView *>(app->navigator()->activeView());
    }
};
}

class tst_fingerscroll : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void screensScrollUnderTheFinger_data();
    void screensScrollUnderTheFinger();
    void bannerScrollsSideways();
    void flickCarriesOn();
    void longAlertScrollsUnderTheFinger();
    void tapInsideAScrollAreaStaysAClick();

private:
    // Drags a finger from the middle of the area's viewport by `by` and lifts it.
    void drag(QAbstractScrollArea *area, QPoint by);
    // Scrolls the area by a finger drag along the direction; the scroll bar's value after it.
    int dragAlong(QAbstractScrollArea *area, Qt::Orientation along);

    // One touch device shared by the tests, created once before the first of them runs.
    QPointingDevice *m_finger = nullptr;
};

void tst_fingerscroll::initTestCase()
{
    m_finger = QTest::createTouchDevice();
}

void tst_fingerscroll::drag(QAbstractScrollArea *area, QPoint by)
{
    QWidget *viewport = area->viewport();
    QWidget *window = viewport->window();
    // The events go to the window, which finds the touched widget by position, so the start point
    // is converted to window coordinates.
    const QPoint start = viewport->mapTo(window, viewport->rect().center());
    constexpr int steps = 10;
    QTest::touchEvent(window, m_finger).press(0, start, window);
    for (int i = 1; i <= steps; ++i) {
        // Spreads the drag over about 100 ms and lets the event loop run, so the scroller sees a
        // moving finger rather than one jump.
        QTest::qWait(10);
        // Each point is worked out from the start, so rounding does not add up: for a drag of
        // -100, step 3 is at -30.
        QTest::touchEvent(window, m_finger).move(0, start + by * i / steps, window);
    }
    QTest::touchEvent(window, m_finger).release(0, start + by, window);
}

int tst_fingerscroll::dragAlong(QAbstractScrollArea *area, Qt::Orientation along)
{
    // Both are guarded because the event loop runs during the drag and the wait, and a screen
    // could rebuild its contents meanwhile.
    QPointer<QScrollBar> bar = barOf(area, along);
    const QPointer<QWidget> viewport = area->viewport();
    // Half the viewport is the most a finger starting at the centre can travel: in a 300 high area
    // it moves 150 and ends at the edge.
    const int travel = (along == Qt::Vertical ? area->viewport()->height() : area->viewport()->width()) / 2;
    // The finger moves against the direction the content scrolls to.
    drag(area, along == Qt::Vertical ? QPoint(0, -travel) : QPoint(-travel, 0));
    // Let any momentum run out.
    (void)QTest::qWaitFor([viewport] { return !viewport || QScroller::scroller(viewport)->state() == QScroller::Inactive; },
                          waitMs);
    // A bar that has vanished gives -1, which fails the callers' check for a value above 0.
    return bar ? bar->value() : -1;
}

void tst_fingerscroll::screensScrollUnderTheFinger_data()
{
    // Besides the screen, a row can ask for the team popup to be opened or for text to be typed
    // into the search field before anything is dragged.
    QTest::addColumn<QString>("screen");
    QTest::addColumn<bool>("openTeamPicker");
    QTest::addColumn<QString>("search");

    QTest::newRow("sign-in form") << "view_Login" << false << QString();
    QTest::newRow("home") << "view_Main" << false << QString();
    QTest::newRow("profile on a short screen") << "view_UserProfile" << false << QString();
    QTest::newRow("help") << "view_HelpAndSupport" << false << QString();
    QTest::newRow("registration form") << "view_UserRegister" << false << QString();
    QTest::newRow("team picker") << "view_UserRegister" << true << QString();
    QTest::newRow("answer cards") << "view_AnswerQuestions" << false << QString();
    QTest::newRow("my questions") << "view_UserQuestions" << false << QString();
    QTest::newRow("ask form") << "view_AskQuestion" << false << QString();
    QTest::newRow("ranking list") << "view_UserRank" << false << QString();
    QTest::newRow("search list") << "view_SearchByPlayer" << false << QStringLiteral("mar");
}

void tst_fingerscroll::screensScrollUnderTheFinger()
{
    QFETCH(QString, screen);
    QFETCH(bool, openTeamPicker);
    QFETCH(QString, search);

    Client client(shortWindow);
    BaseView *view = client.push(screen);
    QVERIFY(view);
    // What is searched for scroll areas: normally the screen, but the popup when the picker is
    // open, so that the form behind it is left out.
    QWidget *root = view;
    if (openTeamPicker) {
        auto *form = qobject_cast<view_UserRegister *>(view);
        QTest::mouseClick(form->favoriteTeamButton, Qt::LeftButton);
        QVERIFY(form->teamPopup && form->teamPopup->isOpen());
        root = form->teamPopup;
    }
    if (!search.isEmpty())
        QTest::keyClicks(qobject_cast<view_SearchByPlayer *>(view)->searchText, search);

    // Whatever the screen fetches has arrived and is laid out.
    QVERIFY(QTest::qWaitFor([&] { return !scrollableAreas(root, Qt::Vertical).isEmpty(); }, waitMs));
    // A range on the bar may appear before loading is over, so the busy panel must be gone too.
    // The areas are collected again after this wait.
    QTRY_VERIFY_WITH_TIMEOUT(!view->busyIndicator(), waitMs);
    const QList<QAbstractScrollArea *> areas = scrollableAreas(root, Qt::Vertical);
    for (QAbstractScrollArea *area : areas) {
        QScrollBar *bar = area->verticalScrollBar();
        // Starting from the top makes any value above 0 the work of the drag.
        bar->setValue(0);
        const QPointer<QAbstractScrollArea> alive(area);
        const int after = dragAlong(area, Qt::Vertical);
        // A drag is no tap: nothing under the finger was chosen.
        QVERIFY(alive);
        QCOMPARE(client.app->navigator()->activeView(), view);
        if (openTeamPicker) {
            auto *form = qobject_cast<view_UserRegister *>(view);
            QVERIFY(form->teamPopup && form->teamPopup->isOpen());
            // The button still shows its prompt, so the drag over the picker did not choose a
            // team.
            QCOMPARE(form->favoriteTeamButton->text(), QStringLiteral("Select"));
        }
        // Names the class and object of the area that failed, since one screen can have several.
        QVERIFY2(after > 0, qPrintable(area->metaObject()->className() + QStringLiteral(" ") + area->objectName()));
        // And back the other way.
        drag(area, QPoint(0, area->viewport()->height() / 2));
        // Polled because this drag, unlike the one before, has not waited for its momentum to end.
        QTRY_VERIFY_WITH_TIMEOUT(bar->value() < after, waitMs);
        QVERIFY(alive);
        QCOMPARE(client.app->navigator()->activeView(), view);
    }
}

void tst_fingerscroll::bannerScrollsSideways()
{
    using namespace StandingsReplies;
    // Declared before the server because the script refers to it by reference and must not outlive
    // it.
    QList<Person> people;
    for (int i = 0; i < 8; ++i)
        people.append({QStringLiteral("Coach%1").arg(i), i + 1, 100 - i, i});
    ScriptedAmfServer server;
    // Gives the same reply whatever is asked, so the banner's content does not depend on the
    // request.
    server.setScript([&](const ScriptedAmfServer::Request &) { return auditReply(1, profiles(people)); });
    QWidget window;
    window.resize(320, 480);
    auto *column = new QVBoxLayout(&window);
    auto *banner = new GridsageOfWeek(server.endpoint(), &window);
    column->addWidget(banner);
    column->addStretch(1);
    window.show();
    QVERIFY(QTest::qWaitFor([&] { return !scrollableAreas(banner, Qt::Horizontal).isEmpty(); }, waitMs));

    const QList<QAbstractScrollArea *> areas = scrollableAreas(banner, Qt::Horizontal);
    // Ensures that the area dragged next is the banner's own strip and not one of several
    // candidates.
    QCOMPARE(areas.size(), 1);
    QVERIFY(dragAlong(areas.first(), Qt::Horizontal) > 0);
}

void tst_fingerscroll::flickCarriesOn()
{
    Client client(shortWindow);
    BaseView *view = client.push(QStringLiteral("view_UserRank"));
    QVERIFY(QTest::qWaitFor([&] { return !scrollableAreas(view, Qt::Vertical).isEmpty(); }, waitMs));
    QAbstractScrollArea *area = scrollableAreas(view, Qt::Vertical).first();
    QScrollBar *bar = area->verticalScrollBar();
    QScroller *scroller = QScroller::scroller(area->viewport());
    // A quick flick, handed to the area's scroller with times of its own: how fast the finger
    // went is then what the input says, not how long a busy machine took to send it.
    const QPointF start = QRectF(area->viewport()->rect()).center();
    const qreal travel = area->viewport()->height() / 2.0;
    // Without this room the bar would stop at its end and the final check could not hold however
    // well the flick worked.
    QVERIFY(bar->maximum() > travel);  // room to go on beyond the finger
    constexpr int steps = 10;
    constexpr qint64 stepMs = 10;
    // Just a starting point, as speed comes from differences in time: the press is at 1000, the
    // moves run from 1010 to 1100 and the release is at 1110.
    qint64 at = 1000;
    scroller->handleInput(QScroller::InputPress, start, at);
    for (int i = 1; i <= steps; ++i)
        scroller->handleInput(QScroller::InputMove, start - QPointF(0, travel * i / steps), at += stepMs);
    scroller->handleInput(QScroller::InputRelease, start - QPointF(0, travel), at += stepMs);
    // The content goes on moving after the finger is lifted, then comes to rest beyond where
    // the finger left it.
    QCOMPARE(scroller->state(), QScroller::Scrolling);
    QTRY_COMPARE_WITH_TIMEOUT(scroller->state(), QScroller::Inactive, waitMs);
    // The finger alone accounts for at most the travelled distance, so a value beyond it must come
    // from momentum.
    QVERIFY2(bar->value() > travel, qPrintable(QString::number(bar->value())));
}

void tst_fingerscroll::longAlertScrollsUnderTheFinger()
{
    Client client(shortWindow);
    BaseView *view = qobject_cast<BaseView *>(client.app->navigator()->activeView());
    QVERIFY(view);
    QString message;
    // Repeats the sentence until the text is at least 3000 characters long, which is too much for
    // the alert to show at once in this window.
    while (message.size() < 3000)
        message += QStringLiteral("The weekly allowance of questions has been used up. ");
    SkinnablePopupContainer_AlertMessage *alert = view->showAlert(view, QStringLiteral("Server Error"), message);
    QVERIFY(QTest::qWaitFor([alert] { return !scrollableAreas(alert, Qt::Vertical).isEmpty(); }, waitMs));
    QAbstractScrollArea *area = scrollableAreas(alert, Qt::Vertical).first();
    QVERIFY(dragAlong(area, Qt::Vertical) > 0);
    // Dragging the message does not close the alert.
    QVERIFY(alert->isOpen());
}

void tst_fingerscroll::tapInsideAScrollAreaStaysAClick()
{
    Client client(shortWindow);
    auto *form = qobject_cast<view_UserRegister *>(client.push(QStringLiteral("view_UserRegister")));
    QVERIFY(form);
    QWidget *window = form->window();
    const QPoint at = form->favoriteTeamButton->mapTo(window, form->favoriteTeamButton->rect().center());
    QTest::touchEvent(window, m_finger).press(0, at, window);
    // Press and release are at the same point with no move between, so the scroller has no drag to
    // claim and the touch must reach the button as a click.
    QTest::touchEvent(window, m_finger).release(0, at, window);
    // Polled because a scroller may hold a press back until it knows that it isn't a drag, so the
    // popup can open after the release.
    QTRY_VERIFY_WITH_TIMEOUT(form->teamPopup && form->teamPopup->isOpen(), waitMs);
}

// Supplies the main function; the generated include that follows is needed because the Q_OBJECT
// class is defined in this source file.
QTEST_MAIN(tst_fingerscroll)
#include "tst_fingerscroll.moc"
