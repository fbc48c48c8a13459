/*
 * Checks the session data that the views share, namely the team table, the signed-in profile and
 * the connection flag, together with the application's start, its splash screen and sign-out. The
 * simplest tests use an ApplicationData alone and feed it replies built by reply(). Those about
 * start and connectivity run a whole Gridsage on a temporary directory, with FakeNetwork in the
 * place of the device. The sign-out tests let ApplicationData work on a SecureStore with a random
 * name and look into the same store through a WaitingStore.
 */
#include "WaitingStore.h"
#include "ApplicationData.h"
#include "ConnectivityTracker.h"
#include "Gridsage.h"
#include "SecretService.h"
#include "ShellTestApp.h"
#include "TestPaths.h"
#include "platform/SecureStore.h"
#include "platform/SplashScreen.h"
#include "platform/ViewNavigator.h"

#include <QUuid>
#include <QTimer>
#include <QtTest>

namespace {
UserProfilePtr profile(int id)
{
    auto p = std::make_shared<UserProfile>();
    p->setId(id);
    return p;
}

// Builds a server reply for the profile update. With withList false the list is never set and
// profiles is ignored, which is a different case from a list that is set but empty.
UserResponsePtr reply(int statusID, const QList<UserProfilePtr> &profiles, bool withList = true)
{
    auto r = std::make_shared<UserResponse>();
    r->setStatusID(statusID);
    if (withList) {
        QVariantList items;
        for (const UserProfilePtr &p : profiles)
            items << QVariant::fromValue(RecordPtr(p));
        r->setUserProfileList(items);
    }
    return r;
}

// A device whose interfaces and change notices the test drives.
struct FakeNetwork {
    // The defaults describe a device that offers a network status, is not Windows and starts
    // offline, so the tracker subscribes and reports no connection.
    QString os = QStringLiteral("Android 14");
    bool active = false;
    bool hasStatus = true;
    // Holds the callback of the latest subscriber, and stays empty until someone subscribes.
    std::function<void()> notify;
    // Optional hook that runs at each reading, before the value is returned, so a test can count
    // readings or look at the application's state at that moment.
    std::function<void()> onRead;
    // Counts the calls to subscribe and does not go down when a subscription ends.
    int subscriptions = 0;
    // Sender of the change notice. Its objectNameChanged signal stands in for the device's own,
    // which lets a real connection be handed out and later be cut.
    QObject source;

    // The functions keep a pointer to this object, so it has to outlive the application that uses
    // them. The tests declare it before the Gridsage for that reason.
    ConnectivityTracker::Platform platform()
    {
        ConnectivityTracker::Platform p;
        p.hasNetworkStatus = [this] { return hasStatus; };
        p.osName = [this] { return os; };
        p.anyInterfaceActive = [this] {
            if (onRead)
                onRead();
            return active;
        };
        p.subscribe = [this](QObject *context, std::function<void()> onChange) {
            ++subscriptions;
            notify = onChange;
            // The connection goes back to the subscriber, who can end it, and it also ends when
            // the context object is destroyed.
            return QObject::connect(&source, &QObject::objectNameChanged, context, [this] { notify(); });
        };
        return p;
    }
    Gridsage::Options options(const QTemporaryDir &dir)
    {
        Gridsage::Options o = ShellTestApp::options(dir);
        o.network = platform();
        return o;
    }
    void change(bool nowActive)
    {
        // The state is set first because listeners read it during the notice. The signal fires
        // only if the name really differs, so a fresh one is made each time; change(true) twice in
        // a row thus gives two notices. The connected code runs before this returns.
        active = nowActive;
        source.setObjectName(QUuid::createUuid().toString());
    }
};
}

class tst_applicationdata : public QObject
{
    Q_OBJECT

private slots:
    void teamTable();
    void updateUserProfile_data();
    void updateUserProfile();
    void updateTakesTheFirstProfile();
    void appDataIsMadeOnceAtStart();
    void splashStaysAtLeastHalfASecond();
    void splashIsStretchedToTheWindow_data();
    void splashIsStretchedToTheWindow();
    void connectivity_data();
    void connectivity();
    void connectivityFollowsChanges();
    void connectivityIsReadInTheCreationOrder();
    void exitStopsListening();
    void signOutRemovesTheRememberedSignIn();
    void signOutWithNothingRemembered();
};

void tst_applicationdata::teamTable()
{
    const auto &teams = ApplicationData::teamNames();
    QCOMPARE(teams.size(), 32);
    QCOMPARE(teams.first().code, QStringLiteral("ARI"));
    QCOMPARE(teams.last().code, QStringLiteral("WAS"));
    // Lookups need the exact code. One that is not in the table, or one in lower case, gives an
    // empty string.
    QCOMPARE(ApplicationData::teamName("DEN"), QStringLiteral("Denver Broncoss"));
    QCOMPARE(ApplicationData::teamName("SF"), QStringLiteral("San Francisco 49ers"));
    QCOMPARE(ApplicationData::teamName("LAR"), QString());
    QCOMPARE(ApplicationData::teamName("den"), QString());
    // A code used twice would collapse in the set and bring the count below 32.
    QSet<QString> codes;
    for (const auto &t : teams)
        codes.insert(t.code);
    QCOMPARE(codes.size(), 32);

    // The whole table, in order: the full names go to the server letter for letter.
    const QList<QPair<QString, QString>> expected = {
        {"ARI", "Arizona Cardinals"},    {"ATL", "Atlanta Falcons"},      {"BAL", "Baltimore Ravens"},
        {"BUF", "Buffalo Bills"},        {"CAR", "Carolina Panthers"},    {"CHI", "Chicago Bears"},
        {"CIN", "Cincinnati Bengals"},   {"CLE", "Cleveland Browns"},     {"DAL", "Dallas Cowboys"},
        {"DEN", "Denver Broncoss"},      {"DET", "Detroit Lions"},        {"GB", "Green Bay Packers"},
        {"HOU", "Houston Texans"},       {"IND", "Indianapolis Colts"},   {"JAX", "Jacksonville Jaguars"},
        {"KC", "Kansas City Chiefs"},    {"MIA", "Miami Dolphins"},       {"MIN", "Minnesota Vikings"},
        {"NE", "New England Patriots"},  {"NO", "New Orleans Saints"},    {"NYG", "New York Giants"},
        {"NYJ", "New York Jets"},        {"OAK", "Oakland Raiders"},      {"PHI", "Philadelphia Eagles"},
        {"PIT", "Pittsburgh Steelers"},  {"SD", "San Diego Chargers"},    {"SEA", "Seattle Seahawks"},
        {"SF", "San Francisco 49ers"},   {"STL", "Saint Louis Rams"},     {"TB", "Tampa Bay Buccaneers"},
        {"TEN", "Tennessee Titans"},     {"WAS", "Washington Redskins"},
    };
    QList<QPair<QString, QString>> table;
    for (const auto &t : teams)
        table.append({t.code, t.name});
    QCOMPARE(table, expected);
    for (const auto &[code, name] : expected)
        QCOMPARE(ApplicationData::teamName(code), name);
}

void tst_applicationdata::updateUserProfile_data()
{
    QTest::addColumn<int>("statusID");
    QTest::addColumn<int>("profiles");
    QTest::addColumn<bool>("withList");
    QTest::addColumn<bool>("taken");
    // The profile is taken in one case only: status 1 and at least one profile in the list. Each
    // other row breaks one of these conditions.
    QTest::newRow("accepted") << 1 << 1 << true << true;
    QTest::newRow("refused") << 0 << 1 << true << false;
    QTest::newRow("other status") << 2 << 1 << true << false;
    QTest::newRow("accepted, empty list") << 1 << 0 << true << false;
    QTest::newRow("accepted, no list") << 1 << 0 << false << false;
}

void tst_applicationdata::updateUserProfile()
{
    QFETCH(int, statusID);
    QFETCH(int, profiles);
    QFETCH(bool, withList);
    QFETCH(bool, taken);
    ApplicationData data(nullptr);
    // Before any sign-in there is already a profile object, with id 0, so readers never meet a
    // null one.
    const UserProfilePtr empty = data.userProfile();
    QVERIFY(empty);
    QCOMPARE(empty->id(), 0);
    QList<UserProfilePtr> list;
    for (int i = 0; i < profiles; ++i)
        list << profile(100 + i);
    QSignalSpy changed(&data, &ApplicationData::userProfileChanged);
    QCOMPARE(data.updateUserProfile(reply(statusID, list, withList)), taken);
    QCOMPARE(changed.count(), taken ? 1 : 0);
    // Compares the pointers, so the very object from the reply must be in use, or the earlier one
    // must still be there after a refusal. The list is read only when the profile is taken, since
    // it is empty in the last two rows.
    QCOMPARE(data.userProfile(), taken ? list.first() : empty);
    // A missing reply counts as not taken.
    QVERIFY(!data.updateUserProfile(nullptr));
}

void tst_applicationdata::updateTakesTheFirstProfile()
{
    ApplicationData data(nullptr);
    const UserProfilePtr first = profile(1);
    QVERIFY(data.updateUserProfile(reply(1, {first, profile(2)})));
    QCOMPARE(data.userProfile(), first);
    // A refusal afterwards keeps the signed-in profile.
    QVERIFY(!data.updateUserProfile(reply(0, {profile(3)})));
    QCOMPARE(data.userProfile(), first);
}

// The data exists only from start() on. A second start() changes nothing: the same object stays
// and its change signal is not sent again.
void tst_applicationdata::appDataIsMadeOnceAtStart()
{
    QTemporaryDir dir;
    Gridsage app(ShellTestApp::options(dir));
    QVERIFY(!app.appData());
    QSignalSpy made(&app, &Gridsage::appDataChanged);
    app.start();
    ApplicationData *data = app.appData();
    QVERIFY(data);
    QVERIFY(!app.navigator()->transitionsEnabled());
    app.start();
    QCOMPARE(app.appData(), data);
    QCOMPARE(made.count(), 1);
}

void tst_applicationdata::splashStaysAtLeastHalfASecond()
{
    QTemporaryDir dir;
    Gridsage::Options o = ShellTestApp::options(dir);
    // Set on a copy of the shared test options, with the minimum time left at its default of 500
    // ms.
    o.showSplash = true;
    Gridsage app(o);
    QCOMPARE(app.options().splashMinimumMs, 500);
    QCOMPARE(app.options().firstView, QStringLiteral("view_Login"));
    QCOMPARE(app.applicationDPI(), 320);
    app.mainWindow()->resize(360, 640);
    app.mainWindow()->show();
    QElapsedTimer clock;
    // Started before the application, so the time measured includes what start() itself needs.
    clock.start();
    app.start();
    // The splash is a child of the main window and deletes itself when done, at which point this
    // pointer turns null.
    QPointer<SplashScreen> splash = app.mainWindow()->findChild<SplashScreen *>();
    QVERIFY(splash);
    QCOMPARE(splash->geometry(), app.mainWindow()->rect());
    QVERIFY(app.mainWindow()->grab().save(TestPaths::screenshotDir() + "/splash.png"));
    // Stays negative if the destruction is never reported, which fails the last check as well.
    qint64 goneAfter = -1;
    connect(splash, &QObject::destroyed, this, [&] { goneAfter = clock.elapsed(); });
    // The 5000 ms only limit the wait; the test judges the lower bound and not how late the splash
    // goes.
    QTRY_VERIFY_WITH_TIMEOUT(!splash, 5000);
    QVERIFY2(goneAfter >= 500, qPrintable(QString::number(goneAfter)));
}

void tst_applicationdata::splashIsStretchedToTheWindow_data()
{
    QTest::addColumn<QSize>("window");
    // Width over height is 0.5625 here, and 0.67, 1.78 and 0.33 in the rows below, so the image is
    // stretched in both directions.
    QTest::newRow("the image's own proportions") << QSize(360, 640);
    QTest::newRow("wider") << QSize(320, 480);
    QTest::newRow("landscape") << QSize(640, 360);
    QTest::newRow("tall") << QSize(300, 900);
}

void tst_applicationdata::splashIsStretchedToTheWindow()
{
    // The whole image, squeezed or widened to the window: each sampled pixel of the splash is
    // the pixel of the image stretched to that size.
    QFETCH(QSize, window);
    const QImage image(QStringLiteral(":/assets/splash.png"));
    QVERIFY(!image.isNull());
    QWidget host;
    // The size is set before the splash is made, as the splash covers its parent.
    host.resize(window);
    SplashScreen splash(&host, 0);
    // Both pictures are brought to the same pixel format, so that their channels can be compared
    // directly.
    const QImage shown = splash.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(shown.size(), window);
    const QImage expected = image.scaled(window, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                .convertToFormat(QImage::Format_ARGB32);
    // Mean difference per channel: the two scalings differ a little along sharp edges only.
    qint64 total = 0;
    int samples = 0;
    // Every third pixel in both directions is enough for a mean. At 360 by 640 that is 120 columns
    // times 214 rows, 25680 pixels, and with three channels each 77040 samples.
    for (int y = 0; y < window.height(); y += 3) {
        for (int x = 0; x < window.width(); x += 3) {
            const QRgb a = shown.pixel(x, y);
            const QRgb b = expected.pixel(x, y);
            total += qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b));
            samples += 3;
        }
    }
    const double mean = double(total) / samples;
    // The limit is 2 steps on a scale of 0 to 255.
    QVERIFY2(mean < 2.0, qPrintable(QString::number(mean)));
    QVERIFY(shown.save(TestPaths::screenshotDir() + QStringLiteral("/splash-%1x%2.png").arg(window.width()).arg(window.height())));
}

void tst_applicationdata::connectivity_data()
{
    QTest::addColumn<bool>("hasStatus");
    QTest::addColumn<QString>("os");
    QTest::addColumn<bool>("active");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<bool>("subscribed");
    // Without a status to read, or on a system named Windows, the device counts as connected and
    // is not listened to, even though no interface is active. Otherwise the flag follows the
    // interfaces and a subscription is made. The name is matched with its capital letter, as the
    // third row shows.
    QTest::newRow("no status offered") << false << "Android 14" << false << true << false;
    QTest::newRow("Windows") << true << "Windows 10 Version 22H2" << false << true << false;
    QTest::newRow("windows in lower case is not") << true << "windows 10" << false << false << true;
    QTest::newRow("nothing active") << true << "Android 14" << false << false << true;
    QTest::newRow("an active interface") << true << "iOS 17" << true << true << true;
}

void tst_applicationdata::connectivity()
{
    QFETCH(bool, hasStatus);
    QFETCH(QString, os);
    QFETCH(bool, active);
    QFETCH(bool, connected);
    QFETCH(bool, subscribed);
    FakeNetwork net;
    net.hasStatus = hasStatus;
    net.os = os;
    net.active = active;
    QTemporaryDir dir;
    Gridsage app(net.options(dir));
    app.start();
    QCOMPARE(app.appData()->isConnected(), connected);
    QCOMPARE(app.connectivity()->isSubscribed(), subscribed);
    QCOMPARE(net.subscriptions, subscribed ? 1 : 0);
    // With no subscriber the notice reaches nobody, so flipping the device's state must leave the
    // flag as it was.
    if (!subscribed) {
        // Nothing changes it afterwards.
        net.change(!active);
        QCOMPARE(app.appData()->isConnected(), connected);
    }
}

void tst_applicationdata::connectivityFollowsChanges()
{
    FakeNetwork net;
    QTemporaryDir dir;
    Gridsage app(net.options(dir));
    app.start();
    ApplicationData *data = app.appData();
    QVERIFY(!data->isConnected());
    QSignalSpy spy(data, &ApplicationData::isConnectedChanged);
    // Three notices but two real changes: offline to online, online again, then offline. The
    // signal is sent only when the value differs, hence the count of 2.
    net.change(true);
    QVERIFY(data->isConnected());
    net.change(true);
    net.change(false);
    QVERIFY(!data->isConnected());
    QCOMPARE(spy.count(), 2);
}

void tst_applicationdata::connectivityIsReadInTheCreationOrder()
{
    // A shown window, as in a real run: the reading must not wait for the first frame.
    FakeNetwork net;
    net.active = true;
    QTemporaryDir dir;
    Gridsage app(net.options(dir));
    bool readAfterTheRest = false;
    int reads = 0;
    // Set after the application is built and before it starts, so the very first reading is
    // caught. Each reading overwrites the flag, which is therefore checked while the count is
    // still 1.
    net.onRead = [&] {
        ++reads;
        readAfterTheRest = app.appData() && !app.navigator()->transitionsEnabled();
    };
    app.mainWindow()->resize(360, 640);
    app.mainWindow()->show();
    QVERIFY(QTest::qWaitForWindowExposed(app.mainWindow()));
    app.start();
    // No event loop has run since start(), so the first reading must have been made inside it.
    QVERIFY(app.appData()->isConnected());
    QCOMPARE(reads, 1);
    QVERIFY(readAfterTheRest);
    // The change notice is taken up soon after, with a reading of its own that keeps up with
    // a change in between.
    net.active = false;
    // With a shown window the subscription comes after start() has returned. In the tests that
    // never show the window it is already there by then.
    QTRY_VERIFY(app.connectivity()->isSubscribed());
    QCOMPARE(reads, 2);
    QVERIFY(!app.appData()->isConnected());
    net.change(true);
    QVERIFY(app.appData()->isConnected());
    QCOMPARE(net.subscriptions, 1);
}

void tst_applicationdata::exitStopsListening()
{
    FakeNetwork net;
    QTemporaryDir dir;
    Gridsage app(net.options(dir));
    app.start();
    QVERIFY(app.connectivity()->isSubscribed());
    // Sends the quit signal by name, which lets the listeners react while the event loop and the
    // test go on.
    QVERIFY(QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit"));
    QVERIFY(!app.connectivity()->isSubscribed());
    // The device is now online, but nobody reads it any more: the flag keeps the offline value
    // from the start.
    net.change(true);
    QVERIFY(!app.appData()->isConnected());
}

void tst_applicationdata::signOutRemovesTheRememberedSignIn()
{
    REQUIRE_SECRET_SERVICE();
    // The random name keeps the entries of one run apart from other runs and from real ones;
    // reset() clears them at the end.
    SecureStore secrets(QStringLiteral("gridsage-test-") + QUuid::createUuid().toString());
    WaitingStore store(secrets);
    const QString address = QStringLiteral("fan.one@example.com");
    // Set up under a user of the session.
    QVERIFY(store.setItem("rememberMe", address.toUtf8()));
    QVERIFY(store.setItem(address, "hunter22"));
    QVERIFY(store.setItem("second@example.com", "other-password"));
    QVERIFY(store.setItem("unrelated", "kept"));

    ApplicationData data(&secrets);
    QVERIFY(data.updateUserProfile(reply(1, {profile(9)})));
    // Nothing else runs inside sign-out: the profile is empty when it returns, and no event
    // (a reply, a timer) has run between its steps.
    bool inside = true;
    bool eventRanInside = false;
    // Can fire only when an event loop runs. If sign-out ran one of its own, this would happen
    // while inside is still true; fired later, it changes nothing.
    QTimer::singleShot(0, [&] { eventRanInside = eventRanInside || inside; });
    data.signOut();
    inside = false;
    QVERIFY(!eventRanInside);
    QCOMPARE(data.userProfile()->id(), 0);
    // A read asked for now (the sign-in screen's, say) comes after the remembered sign-in is gone.
    QVERIFY(!store.getItem("rememberMe").has_value());
    QVERIFY(!store.getItem(address).has_value());
    QCOMPARE(store.getItem("second@example.com").value_or(QByteArray()), QByteArray("other-password"));
    QCOMPARE(store.getItem("unrelated").value_or(QByteArray()), QByteArray("kept"));
    // Of the four entries set above, the two of the remembered sign-in are gone and the other two
    // remain.
    QCOMPARE(store.keys().size(), 2);
    QVERIFY(store.reset());
}

// Sign-out also works when there is nothing to remove. The profile is replaced by a new empty
// object and the change is announced once, even though the old one was empty too.
void tst_applicationdata::signOutWithNothingRemembered()
{
    REQUIRE_SECRET_SERVICE();
    SecureStore secrets(QStringLiteral("gridsage-test-") + QUuid::createUuid().toString());
    WaitingStore store(secrets);
    QVERIFY(store.setItem("unrelated", "kept"));
    ApplicationData data(&secrets);
    const UserProfilePtr before = data.userProfile();
    QSignalSpy changed(&data, &ApplicationData::userProfileChanged);
    data.signOut();
    QCOMPARE(changed.count(), 1);
    QVERIFY(data.userProfile() != before);
    QCOMPARE(store.getItem("unrelated").value_or(QByteArray()), QByteArray("kept"));
    // Remembered address without an entry under it: "rememberMe" goes, nothing else.
    QVERIFY(store.setItem("rememberMe", "ghost@example.com"));
    data.signOut();
    QVERIFY(!store.getItem("rememberMe").has_value());
    QCOMPARE(store.keys(), QStringList{"unrelated"});
    QVERIFY(store.reset());
}

// The include after this line brings in the code generated for Q_OBJECT, which is needed here
// because the class is declared in a source file and not in a header.
QTEST_MAIN(tst_applicationdata)
#include "tst_applicationdata.moc"
