/*
 * Exercises the shared screen base through a running application rather than in isolation. The
 * setup step builds a new app on a temporary directory and registers small screens under fixed
 * names; a test then puts a stack of those names on the navigator, clicks real buttons and reads
 * back the stack, the menu, the alert and the busy panel. Screen changes are settled with
 * validateNow before the active view is read, since a test would otherwise look at the screen
 * being left. A few tests need no stack and check the e-mail expression, the image paths, the
 * layout numbers or the user bar directly.
 */
#include "WaitingStore.h"
#include "ApplicationData.h"
#include "Gridsage.h"
#include "ShellTestApp.h"
#include "TestPaths.h"
#include "components/MainMenu.h"
#include "components/MeunField.h"
#include "components/SkinnablePopupContainer_AlertMessage.h"
#include "components/SkinnablePopupContainer_BusyIndicator.h"
#include "components/UsernameTopBar.h"
#include "platform/ActionBarButton.h"
#include "platform/SkinnableButton.h"
#include "platform/ViewNavigator.h"
#include "views/BaseView.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QtTest>

namespace {
// A screen that counts how often its alert hook runs.
class CountingScreen : public BaseView
{
public:
    using BaseView::BaseView;
    // Public so that a test can read it. It stays at 0 when code hides or replaces an alert and
    // goes up by one when the user closes it.
    int alertCloses = 0;

protected:
    // Counts first and then hands on to the base, so the base's own handling of a close still runs
    // under test.
    void onAlertClose() override
    {
        ++alertCloses;
        BaseView::onAlertClose();
    }
};

// A plain screen for the destinations of the menu and the buttons.
class PlainScreen : public BaseView
{
public:
    using BaseView::BaseView;
};

// A screen with some content, as the screenshots show it.
class SampleScreen : public BaseView
{
public:
    explicit SampleScreen(Gridsage &app) : BaseView(app)
    {
        // The layout belongs to the content area and not to the screen itself, which leaves the
        // base's own arrangement of bar and content untouched.
        auto *column = new QVBoxLayout(contentArea());
        column->setContentsMargins(0, 0, 0, 0);
        auto *bar = new UsernameTopBar(contentArea());
        bar->setUserName(QStringLiteral("gridiron_fan"));
        bar->setLabelField(QStringLiteral("Tokens"));
        bar->setInputValue(12);
        column->addWidget(bar);
        // The stretch takes the height left over, which keeps the bar at the top instead of
        // spreading it down the area.
        column->addStretch(1);
    }
};
}

// QtTest runs init and cleanup around every test function and again for each data row, so no
// stack, profile or stored file carries over from one case to the next.
class tst_baseview : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void emailExpression_data();
    void emailExpression();
    void getImage();
    void layoutNumbersFollowTheScreen();
    void menuButtonThreeTimesIsOneMenu();
    void menuKeepsTheProfileItWasMadeWith();
    void alertHidesMenuAndBusy();
    void secondAlertReplacesFirst();
    void closeButtonRunsHook();
    void menuSelectionsThatStay_data();
    void menuSelectionsThatStay();
    void helpFromThreeLevelsDeep();
    void homeButton();
    void signOutLeavesSignInAlone();
    void leavingHidesEverything();
    void busyPanelLeavesControlsUsable();
    void backKeyClosesTheMenuFirst();
    void screensHideBarParts();
    void logoInkCentredOnTheBar();
    void userBarFollowsItsTexts();

private:
    BaseView *showStack(const QStringList &names);
    // Declared before the app, so that even without cleanup the app is destroyed first and its
    // directory after it.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Gridsage> m_app;
};

// The order matters: the directory must exist before the options are made from it, and the screens
// are registered before start so that the first view named in the options can be found.
void tst_baseview::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    Gridsage::Options o = ShellTestApp::options(*m_dir);
    o.firstView = QStringLiteral("view_Main");
    o.persistNavigatorState = false;
    m_app = std::make_unique<Gridsage>(o);
    for (const char *name : {"view_Main", "view_A", "view_B", "view_HelpAndSupport", "view_Login"})
        m_app->registerView<PlainScreen>(QString::fromLatin1(name));
    m_app->registerView<CountingScreen>(QStringLiteral("view_Counting"));
    m_app->registerView<SampleScreen>(QStringLiteral("view_Sample"));
    m_app->mainWindow()->resize(360, 640);
    m_app->mainWindow()->show();
    m_app->start();
}

void tst_baseview::cleanup()
{
    // Sign-out's store steps run on after the tap; let them end before the store goes.
    if (m_app && m_app->secureStore())
        WaitingStore(*m_app->secureStore()).settle();
    // The app goes before the directory it was set up on, so nothing is still using the files when
    // they are removed.
    m_app.reset();
    m_dir.reset();
}

// Replaces the navigator's stack with the given names, bottom first, so the last name becomes the
// active screen. Returns null when the navigator refuses the list or when the top screen is not a
// BaseView.
BaseView *tst_baseview::showStack(const QStringList &names)
{
    ViewNavigator *nav = m_app->navigator();
    if (!nav->restoreStack(names))
        return nullptr;
    // Settles the change now, so that the active view read next is the new top screen and not the
    // one before it.
    nav->validateNow();
    return qobject_cast<BaseView *>(nav->activeView());
}

void tst_baseview::emailExpression_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("passes");
    QTest::newRow("lower case") << "fan.one@example.com" << true;
    QTest::newRow("all capitals") << "FAN@EXAMPLE.COM" << false;
    QTest::newRow("capital after at") << "fan@Example.com" << false;
    QTest::newRow("capitals before at, lower last") << "BigFan@example.com" << true;
    QTest::newRow("capital just before at") << "fanX@example.com" << false;
    QTest::newRow("nothing before at") << "@example.com" << false;
    QTest::newRow("no dot after at") << "fan@examplecom" << false;
    QTest::newRow("one letter after dot") << "fan@example.c" << false;
    QTest::newRow("two letters") << "fan@example.de" << true;
    // A match need not reach the end of the text, so this row would pass even if the expression
    // took fewer letters after the dot.
    QTest::newRow("five letters") << "fan@example.games" << true;
    QTest::newRow("inside other text") << "write to fan_1@mail-host.org today" << true;
    QTest::newRow("digits and dash") << "a-1@b2.io" << true;
    QTest::newRow("empty") << "" << false;
}

void tst_baseview::emailExpression()
{
    QFETCH(QString, text);
    QFETCH(bool, passes);
    // hasMatch looks for a partial match, so this says that an address occurs in the text, not
    // that the whole text is one.
    QCOMPARE(BaseView::emailExpression().match(text).hasMatch(), passes);
}

void tst_baseview::getImage()
{
    QCOMPARE(BaseView::imagePath("menu_icon", 320), QStringLiteral("assets/320/menu_icon.png"));
    QCOMPARE(BaseView::imagePath("menu_icon", 240), QStringLiteral("assets/240/menu_icon.png"));
    QCOMPARE(BaseView::imagePath("menu_icon", 160), QStringLiteral("assets/160/menu_icon.png"));
    // A density without a folder of its own falls back to 160, not to the nearest one: 480 does
    // not get the 320 image.
    QCOMPARE(BaseView::imagePath("menu_icon", 480), QStringLiteral("assets/160/menu_icon.png"));
    BaseView *view = showStack({"view_Main"});
    // The member function supplies the density itself; for the app as set up here that is 320.
    QCOMPARE(view->getImage("home_icon"), QStringLiteral("assets/320/home_icon.png"));
}

void tst_baseview::layoutNumbersFollowTheScreen()
{
    // Made directly and never handed to the navigator, so its size is set by this test alone.
    BaseView view(*m_app);
    // Until the screen has been given a size the numbers have a fixed starting value of 5.
    QCOMPARE(view.HPADDING(), 5.0);
    QCOMPARE(view.VSPACING(), 5.0);
    QSignalSpy spy(&view, &BaseView::layoutNumbersChanged);
    view.resize(400, 800);
    // Qt holds back the resize event of a hidden widget until it is shown, so the numbers can't be
    // read straight after resize.
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Showing a window may deliver more than one resize, so the exact count is left open.
    QVERIFY(spy.count() >= 1);
    // The numbers follow the 400 by 800 size: padding is 3 percent (400 gives 12, 800 gives 24)
    // and spacing is 1.5 percent (400 gives 6, 800 gives 12).
    QCOMPARE(view.HPADDING(), 12.0);
    QCOMPARE(view.VPADDING(), 24.0);
    QCOMPARE(view.HSPACING(), 6.0);
    QCOMPARE(view.VSPACING(), 12.0);
}

void tst_baseview::menuButtonThreeTimesIsOneMenu()
{
    BaseView *view = showStack({"view_Main"});
    // The menu is made on the first click, so a screen that was never asked for it has none.
    QVERIFY(!view->menu());
    QTest::mouseClick(view->menuButton(), Qt::LeftButton);
    // A guarded pointer turns null if the menu is deleted, so a menu thrown away and made again
    // would fail here instead of leaving a dangling pointer.
    QPointer<MainMenu> first = view->menu();
    QVERIFY(first);
    QVERIFY(first->isVisible());
    QTest::mouseClick(view->menuButton(), Qt::LeftButton);
    QCOMPARE(view->menu(), first.data());
    QVERIFY(!first->isVisible());
    QTest::mouseClick(view->menuButton(), Qt::LeftButton);
    QCOMPARE(view->menu(), first.data());
    QVERIFY(first->isVisible());
    // Looks for a second menu left hidden under the screen, which the comparisons above would not
    // notice.
    QCOMPARE(view->findChildren<MainMenu *>().size(), 1);
}

void tst_baseview::menuKeepsTheProfileItWasMadeWith()
{
    BaseView *view = showStack({"view_Main"});
    // Taken before the menu exists, so it is the profile the menu must have been given when it was
    // made.
    const UserProfilePtr before = m_app->appData()->userProfile();
    QTest::mouseClick(view->menuButton(), Qt::LeftButton);
    QCOMPARE(view->menu()->userProfile(), before);

    auto reply = std::make_shared<UserResponse>();
    reply->setStatusID(1);
    auto newer = std::make_shared<UserProfile>();
    newer->setId(7);
    newer->setRank(3);
    // The list carries the profile as a RecordPtr inside a variant; the type stored in a variant
    // is part of its value, hence the explicit conversion.
    reply->setUserProfileList(QVariantList{QVariant::fromValue(RecordPtr(newer))});
    QVERIFY(m_app->appData()->updateUserProfile(reply));
    // The app now holds the newer profile, but a menu that was already made does not follow it.
    QCOMPARE(view->menu()->userProfile(), before);

    m_app->navigator()->pushView("view_A");
    m_app->navigator()->validateNow();
    auto *next = qobject_cast<BaseView *>(m_app->navigator()->activeView());
    QTest::mouseClick(next->menuButton(), Qt::LeftButton);
    // The next screen makes its own menu and so picks up the newer profile. Shared pointers
    // compare by address, so this asks for the same object and not an equal copy.
    QCOMPARE(next->menu()->userProfile(), UserProfilePtr(newer));
    QCOMPARE(next->menu()->rank->labelValue(), 3);
}

void tst_baseview::alertHidesMenuAndBusy()
{
    BaseView *view = showStack({"view_Main"});
    QTest::mouseClick(view->menuButton(), Qt::LeftButton);
    view->showBusy();
    QVERIFY(view->busyIndicator());
    view->showAlert(view, "Header", "Message");
    // The two are put away differently: the busy panel is gone from the screen, while the menu
    // still exists and is just hidden.
    QVERIFY(!view->busyIndicator());
    QVERIFY(!view->menu()->isVisible());
    QVERIFY(view->alertMessage()->isOpen());
}

void tst_baseview::secondAlertReplacesFirst()
{
    m_app->navigator()->pushView("view_Counting");
    m_app->navigator()->validateNow();
    // The cast holds because init registered this name with CountingScreen.
    auto *view = static_cast<CountingScreen *>(m_app->navigator()->activeView());
    QPointer<SkinnablePopupContainer_AlertMessage> first = view->showAlert(view, "One", "First");
    QPointer<SkinnablePopupContainer_AlertMessage> second = view->showAlert(view, "Two", "Second");
    // Whether the replaced alert is deleted at once or merely closed is left open; both count as
    // gone.
    QVERIFY(!first || !first->isOpen());
    QVERIFY(second->isOpen());
    QCOMPARE(view->alertMessage(), second.data());
    // Being replaced is not a close by the user, so the hook has not run for the first alert.
    QCOMPARE(view->alertCloses, 0);
    QCOMPARE(second->headerLabel()->text(), QStringLiteral("Two"));
    QTest::mouseClick(second->closeButton(), Qt::LeftButton);
    QCOMPARE(view->alertCloses, 1);
    QVERIFY(!view->alertMessage());
    // Closing again, or hiding what is gone, does nothing.
    view->hideAlert();
    QCOMPARE(view->alertCloses, 1);
}

void tst_baseview::closeButtonRunsHook()
{
    m_app->navigator()->pushView("view_Counting");
    m_app->navigator()->validateNow();
    auto *view = static_cast<CountingScreen *>(m_app->navigator()->activeView());
    view->showAlert(view, "Header", "Message");
    view->hideAlert();
    // Hiding an alert from code is silent; the hook is kept for a close made by the user.
    QCOMPARE(view->alertCloses, 0);
    // The back key closes the alert, and only the alert: the screen stays.
    auto *alert = view->showAlert(view, "Header", "Message");
    QTest::keyClick(alert, Qt::Key_Escape);
    m_app->navigator()->validateNow();
    QCOMPARE(view->alertCloses, 1);
    // Two is the start screen plus the pushed one. A key that also reached the screen would have
    // popped it and left one.
    QCOMPARE(m_app->navigator()->length(), 2);
    QCOMPARE(m_app->navigator()->activeView(), view);
}

void tst_baseview::menuSelectionsThatStay_data()
{
    // The text is the object name of a menu field, which the test uses to find the field.
    QTest::addColumn<QString>("row");
    QTest::addColumn<bool>("menuStaysShown");
    QTest::newRow("intel") << "intel" << true;
    // Destinations that are not built yet change nothing either.
    QTest::newRow("rank") << "rank" << true;
    QTest::newRow("profile") << "profile" << true;
    QTest::newRow("questions") << "questions" << true;
}

void tst_baseview::menuSelectionsThatStay()
{
    QFETCH(QString, row);
    QFETCH(bool, menuStaysShown);
    BaseView *view = showStack({"view_Main", "view_A", "view_B"});
    QTest::mouseClick(view->menuButton(), Qt::LeftButton);
    // The lookup is by object name, so renaming a field in the menu makes the next check fail
    // rather than skipping the row.
    auto *field = view->menu()->findChild<MeunField *>(row);
    QVERIFY(field);
    QTest::mouseClick(field, Qt::LeftButton);
    m_app->navigator()->validateNow();
    QCOMPARE(m_app->navigator()->viewNames(), QStringList({"view_Main", "view_A", "view_B"}));
    QCOMPARE(m_app->navigator()->activeView(), view);
    QCOMPARE(view->menu()->isVisible(), menuStaysShown);
}

void tst_baseview::helpFromThreeLevelsDeep()
{
    BaseView *view = showStack({"view_Main", "view_A", "view_B"});
    QTest::mouseClick(view->helpButton(), Qt::LeftButton);
    // Three screens plus help makes four. The length is read without validateNow, so the stack
    // must have grown as soon as the button was clicked.
    QCOMPARE(m_app->navigator()->length(), 4);
    m_app->navigator()->popView();
    m_app->navigator()->validateNow();

    // Fetched again because a covered screen may have been destroyed and rebuilt on the way back,
    // which would leave the earlier pointer dangling.
    view = qobject_cast<BaseView *>(m_app->navigator()->activeView());
    QTest::mouseClick(view->menuButton(), Qt::LeftButton);
    QTest::mouseClick(view->menu()->help, Qt::LeftButton);
    m_app->navigator()->validateNow();
    // Help from the menu behaves differently from the help button: the screens above home are
    // dropped first, so the stack ends at two and not at four.
    QCOMPARE(m_app->navigator()->viewNames(), QStringList({"view_Main", "view_HelpAndSupport"}));
}

void tst_baseview::homeButton()
{
    BaseView *view = showStack({"view_Main"});
    QTest::mouseClick(view->homeButton(), Qt::LeftButton);
    m_app->navigator()->validateNow();
    // Pressing home on the home screen keeps the very same object; it is not popped and built
    // again.
    QCOMPARE(m_app->navigator()->activeView(), view);
    QCOMPARE(m_app->navigator()->length(), 1);

    view = showStack({"view_Main", "view_A", "view_B"});
    QTest::mouseClick(view->homeButton(), Qt::LeftButton);
    m_app->navigator()->validateNow();
    QCOMPARE(m_app->navigator()->viewNames(), QStringList({"view_Main"}));
}

void tst_baseview::signOutLeavesSignInAlone()
{
    BaseView *view = showStack({"view_Main", "view_A"});
    QTest::mouseClick(view->menuButton(), Qt::LeftButton);
    // Set up after the menu is open, so that the one signal expected below comes from signing out.
    QSignalSpy profile(m_app->appData(), &ApplicationData::userProfileChanged);
    QTest::mouseClick(view->menu()->signout, Qt::LeftButton);
    m_app->navigator()->validateNow();
    QCOMPARE(profile.count(), 1);
    // Sign-in is the sole screen left, so going back cannot reach the screens of the user who
    // signed out.
    QCOMPARE(m_app->navigator()->viewNames(), QStringList({"view_Login"}));
}

void tst_baseview::leavingHidesEverything()
{
    // With this policy the screen object outlives being covered, which lets the test examine it
    // after another screen is pushed. Under a policy that destroys it, the pointer would dangle.
    m_app->navigator()->factory().registerView("view_Kept", [this] {
        auto *v = new PlainScreen(*m_app);
        v->setDestructionPolicy(View::DestructionPolicy::Never);
        return v;
    });
    BaseView *view = showStack({"view_Main", "view_Kept"});
    QTest::mouseClick(view->menuButton(), Qt::LeftButton);
    view->showAlert(view, "Header", "Message");
    view->showBusy();
    QTest::mouseClick(view->menuButton(), Qt::LeftButton);
    QVERIFY(view->menu()->isVisible());
    view->showBusy();
    QPointer<SkinnablePopupContainer_BusyIndicator> busy = view->busyIndicator();
    view->showAlert(view, "Header", "Message");
    QPointer<SkinnablePopupContainer_AlertMessage> alert = view->alertMessage();
    // The alert just shown took the busy panel down, so it is put up again to have something to
    // hide when the screen is left.
    view->showBusy();
    m_app->navigator()->pushView("view_A");
    m_app->navigator()->validateNow();
    QVERIFY(!view->alertMessage());
    QVERIFY(!view->busyIndicator());
    QVERIFY(!view->menu()->isVisible());
    QVERIFY(!alert || !alert->isOpen());
}

void tst_baseview::busyPanelLeavesControlsUsable()
{
    BaseView *view = showStack({"view_Main", "view_A"});
    view->showBusy();
    // The click comes while the busy panel is up; the stack falling from two to one shows that it
    // was still acted on.
    QTest::mouseClick(view->homeButton(), Qt::LeftButton);
    m_app->navigator()->validateNow();
    QCOMPARE(m_app->navigator()->length(), 1);
}

void tst_baseview::backKeyClosesTheMenuFirst()
{
    BaseView *view = showStack({"view_Main", "view_A"});
    QTest::mouseClick(view->menuButton(), Qt::LeftButton);
    QVERIFY(view->menu()->isVisible());
    // The first press is used up by the open menu and leaves the stack at two; with no menu
    // showing, the second press pops the screen and leaves one.
    QTest::keyClick(view, Qt::Key_Escape);
    m_app->navigator()->validateNow();
    QVERIFY(!view->menu()->isVisible());
    QCOMPARE(m_app->navigator()->length(), 2);
    QTest::keyClick(view, Qt::Key_Escape);
    m_app->navigator()->validateNow();
    QCOMPARE(m_app->navigator()->length(), 1);
}

void tst_baseview::screensHideBarParts()
{
    BaseView *view = showStack({"view_Main"});
    QWidget *window = m_app->mainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Positions are taken in window coordinates, so buttons with different parents can be
    // compared. This needs a window that is already laid out.
    const QPoint menuAt = view->menuButton()->mapTo(window, QPoint());
    // Without the menu button the home button takes its place.
    view->menuButton()->hide();
    // Hiding a widget moves its neighbours when the layout next runs, so the position is polled
    // instead of read at once.
    QTRY_COMPARE(view->homeButton()->mapTo(window, QPoint()), menuAt);
    view->menuButton()->show();
    view->homeButton()->hide();
    view->helpButton()->hide();
    QTRY_COMPARE(view->menuButton()->mapTo(window, QPoint()), menuAt);
    // The logo stays centred on the bar.
    const QRect logo(view->titleLogo()->mapTo(window, QPoint()), view->titleLogo()->size());
    // One pixel is allowed for whole-number rounding: a logo covering 130 to 229 in a 360 wide
    // window has its centre at 179, not 180.
    QVERIFY(qAbs(logo.center().x() - window->width() / 2) <= 1);
    view->setActionBarVisible(false);
    QCoreApplication::sendPostedEvents();
    // Without the action bar the content starts at the top and takes the full window height.
    QTRY_COMPARE(view->contentArea()->y(), 0);
    QCOMPARE(view->contentArea()->height(), window->height());
}

void tst_baseview::logoInkCentredOnTheBar()
{
    // What the eye sees: the drawn logo, found as the pixels of the bar that change when it goes.
    BaseView *view = showStack({"view_Main"});
    QWidget *window = m_app->mainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Climbs two levels from the logo to the bar, so this depends on the logo sitting in exactly
    // one container inside it.
    QWidget *bar = view->titleLogo()->parentWidget()->parentWidget();
    QCoreApplication::processEvents();
    const QImage with = bar->grab().toImage();
    view->titleLogo()->setVisible(false);
    const QImage without = bar->grab().toImage();
    view->titleLogo()->setVisible(true);
    QCOMPARE(with.size(), without.size());
    // The range starts out inverted, so if no pixel differs, right stays below left and the check
    // after the loop fails.
    int left = with.width();
    int right = -1;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (with.pixel(x, y) != without.pixel(x, y)) {
                left = qMin(left, x);
                right = qMax(right, x);
            }
    QVERIFY(right > left);
    // The right edge is inclusive, hence the added one, and dividing by the pixel ratio turns
    // image pixels into widget units: 100 to 259 at a ratio of 2 gives 360 / 2 / 2 = 90.
    const qreal inkCentre = (left + right + 1) / 2.0 / with.devicePixelRatio();
    const qreal barCentre = bar->width() / 2.0;
    QVERIFY2(qAbs(inkCentre - barCentre) <= 1.5, qPrintable(QStringLiteral("ink %1, bar %2").arg(inkCentre).arg(barCentre)));
}

void tst_baseview::userBarFollowsItsTexts()
{
    QWidget host;
    host.resize(640, 120);
    auto *bar = new UsernameTopBar(&host);
    bar->setGeometry(0, 0, 640, 96);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    // The size before any text is set; the width is checked again further down to show that longer
    // texts do not squeeze the box.
    QCOMPARE(bar->valueBox()->width(), 80);
    QCOMPARE(bar->valueBox()->height(), 45);

    // Texts set once the bar is laid out, as a screen does when a reply arrives.
    bar->setUserName(QStringLiteral("gridiron_fan"));
    bar->setLabelField(QStringLiteral("Tokens this week"));
    const QLabel *caption = bar->rightLabel();
    QVERIFY(caption->width() >= caption->sizeHint().width());
    // QRect's right edge is the last pixel inside, so neighbours may touch but not overlap: with
    // the box at 500 the caption may end at 499.
    QVERIFY(caption->geometry().right() < bar->valueBox()->x());
    QVERIFY(bar->leftLabel()->geometry().right() < caption->x());
    QCOMPARE(bar->valueBox()->width(), 80);

    // A user name is shown as typed: markup in it is text, and nothing it names is loaded.
    const QString markup = QStringLiteral("<b>Bo</b><img src=\"/etc/hostname\">");
    bar->setUserName(markup);
    // A plain-text label in the same font serves as the yardstick. If the bar read the name as
    // markup, its size would differ from the size of the literal characters.
    QLabel literal;
    literal.setTextFormat(Qt::PlainText);
    literal.setFont(bar->leftLabel()->font());
    literal.setText(markup);
    QCOMPARE(bar->leftLabel()->sizeHint(), literal.sizeHint());
}

// Supplies the main function with its application object. The include after it brings in the
// generated meta-object code, which a Q_OBJECT class defined in a source file needs.
QTEST_MAIN(tst_baseview)
#include "tst_baseview.moc"
