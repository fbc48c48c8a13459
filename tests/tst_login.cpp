/*
 * Tests the sign-in screen from typed text to the resulting stack, user profile and secure store.
 * A local game server gives real answers, a scripted one gives chosen replies or HTTP errors and
 * lists the calls it received, and HeldReplies keeps an answer back so that a test can act while
 * the call is out. The client() helper registers the screens, fills the store if asked, and only
 * then starts the client, since the sign-in screen reads the store as it starts. Tests then get
 * the screen through loginOf(), which waits for those start steps. A refusal empties the form,
 * while a fault or a failed entry check keeps it.
 */
#include "ApplicationData.h"
#include "BuildSettings.h"
#include "ClientFixture.h"
#include "HeldReplies.h"
#include "LocalGameServer.h"
#include "ScriptedAmfServer.h"
#include "SecretService.h"
#include "TestPaths.h"
#include "WaitingStore.h"
#include "components/SkinnablePopupContainer_AlertMessage.h"
#include "platform/ActionBarButton.h"
#include "platform/SecureStore.h"
#include "platform/SkinnableButton.h"
#include "platform/ViewNavigator.h"
#include "remoting/PendingCall.h"
#include "services/UserService.h"
#include "views/view_Login.h"
#include "views/view_Main.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {
// An empty screen registered under a destination's name, so a link can be followed without
// building the real screen behind it.
class ProbeScreen : public BaseView
{
public:
    using BaseView::BaseView;
};

using Response = ScriptedAmfServer::Response;

// A reply of the scripted server: a user reply with this status and message.
Response userReply(int statusID, const QString &message, bool withProfile = true)
{
    auto reply = std::make_shared<UserResponse>();
    reply->setStatusID(statusID);
    reply->setStatusMessage(message);
    // Without a profile the list is still set, but empty. This gives the case of an accepted
    // status that names no user to sign in.
    if (withProfile) {
        auto profile = std::make_shared<UserProfile>();
        profile->setName(QStringLiteral("scripted_user"));
        reply->setUserProfileList(QVariantList{QVariant::fromValue(RecordPtr(profile))});
    } else {
        reply->setUserProfileList(QVariantList{});
    }
    Response response;
    response.body = QVariant::fromValue(RecordPtr(reply));
    return response;
}

// The sign-in calls the scripted server received (pings left out).
QList<RemotingMessage> signInCalls(const ScriptedAmfServer &server)
{
    QList<RemotingMessage> calls;
    for (const ScriptedAmfServer::Request &r : server.requests()) {
        // A request may carry no call at all, so that is checked before its operation is read.
        if (r.call && r.call->operation == QLatin1String("userSignIn"))
            calls.append(*r.call);
    }
    return calls;
}

// Looks the expected wording up in the client's own bundle, so the tests depend on the key and not
// on the text behind it.
QString text(ClientFixture &c, const char *key)
{
    return c.app().resourceManager().getString(QString::fromLatin1(key));
}

// Clicks near the left edge, where the box itself is drawn: with a height of 20 the point is (10,
// 10). The centre of a wide check box can lie beyond its label, where a click does nothing.
void tick(QCheckBox *box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->height() / 2, box->height() / 2));
}
}

// Each test builds its own server and client, so no account, store or stack is shared through this
// class. The server is declared before the client and therefore outlives it, except where a test
// ends the server on purpose.
class tst_login : public QObject
{
    Q_OBJECT

private slots:
    void startHidesTheActionBar();
    void signInAccepted_data();
    void signInAccepted();
    void refusedByTheServer();
    void refusalMessages_data();
    void refusalMessages();
    void faultKeepsTheForm();
    void keysUnderTheAlertReachNoField();
    void entryChecks_data();
    void entryChecks();
    void tickedSignInIsRememberedAndUsedAtNextStart();
    void untickedSignInEmptiesTheStore();
    void danglingRememberMeIsRemoved();
    void refusedAutomaticSignInKeepsTheStore();
    void failedStoreReadKeepsTheRememberedSignIn();
    void oneSignInAtATime_data();
    void oneSignInAtATime();
    void lateSignInLeavesTheStackAlone();
    void rememberedSignInKeepsWhatWasSent();
    void links_data();
    void links();
    void termsOpenTheHelpPage();

private:
    // A client on the endpoint with the sign-in and home screens (and probes), started.
    static std::unique_ptr<ClientFixture> client(const QUrl &endpoint, const QStringList &probes = {},
                                                 const std::function<void(WaitingStore &)> &before = {});
    // The next launch of the same client: its store kept, the same two screens, started.
    static void relaunch(ClientFixture &c);
    static void registerScreens(ClientFixture &c);
    // Gives null when the sign-in screen is not the active one, or when its action bar is still
    // showing after five seconds.
    static view_Login *loginOf(ClientFixture &c);
    static void fill(view_Login *login, const QString &email, const QString &password);
};

std::unique_ptr<ClientFixture> tst_login::client(const QUrl &endpoint, const QStringList &probes,
                                                 const std::function<void(WaitingStore &)> &before)
{
    auto c = std::make_unique<ClientFixture>(endpoint);
    // Screens must be known by name before start(), which opens the first of them.
    registerScreens(*c);
    for (const QString &name : probes)
        c->app().registerView<ProbeScreen>(name);
    // The store is filled before start(), because a remembered sign-in is looked up while the
    // first screen starts. Filled later, it would have no effect until the next launch.
    if (before) {
        WaitingStore store(*c->app().secureStore());
        before(store);
    }
    c->start();
    return c;
}

void tst_login::registerScreens(ClientFixture &c)
{
    c.app().registerView<view_Login>(QStringLiteral("view_Login"));
    c.app().registerView<view_Main>(QStringLiteral("view_Main"));
}

void tst_login::relaunch(ClientFixture &c)
{
    // The screens are registered again between restart() and start(), in the same order as in
    // client(). Probe screens are not, so a test that needs one after a relaunch has to add it
    // itself. Pointers to screens from before this call must be fetched anew.
    c.restart();
    registerScreens(c);
    c.start();
}

view_Login *tst_login::loginOf(ClientFixture &c)
{
    auto *login = c.active<view_Login>();
    // The start steps run once the screen stands in the navigator.
    if (login && !QTest::qWaitFor([login] { return !login->actionBarVisible(); }, 5000))
        return nullptr;
    return login;
}

// Types at the cursor and clears nothing, so the fields must be empty beforehand if the given text
// is to be the whole content. After a refusal they are, which lets a test call this a second time.
void tst_login::fill(view_Login *login, const QString &email, const QString &password)
{
    QTest::keyClicks(login->emailInput, email);
    QTest::keyClicks(login->passwordInput, password);
}

void tst_login::startHidesTheActionBar()
{
    LocalGameServer server;
    auto c = client(server.endpoint());
    view_Login *login = loginOf(*c);
    QVERIFY(login);
    QVERIFY(!login->actionBarVisible());
    QVERIFY(login->menuButton()->isHidden());
    QVERIFY(login->titleLogo()->isHidden());
    QCOMPARE(login->passwordInput->echoMode(), QLineEdit::Password);
    QVERIFY(login->emailInput->text().isEmpty());
    QVERIFY(!login->rememberMeButton->isChecked());
}

void tst_login::signInAccepted_data()
{
    QTest::addColumn<bool>("byEnter");
    QTest::newRow("sign-in button") << false;
    QTest::newRow("Enter keys") << true;
}

void tst_login::signInAccepted()
{
    QFETCH(bool, byEnter);
    LocalGameServer server;
    auto c = client(server.endpoint());
    view_Login *login = loginOf(*c);
    QVERIFY(login);
    if (byEnter) {
        // Enter in the e-mail field moves on to the password, and Enter there sends the form, so
        // this path never touches the button.
        login->emailInput->setFocus();
        QTest::keyClicks(login->emailInput, server.demoEmail());
        QTest::keyClick(login->emailInput, Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), login->passwordInput);
        QTest::keyClicks(login->passwordInput, server.demoPassword());
        QTest::keyClick(login->passwordInput, Qt::Key_Return);
        // Sending takes the focus from the form, so the on-screen keyboard closes.
        QVERIFY(!login->passwordInput->hasFocus());
        // The focus widget may be null here. isAncestorOf() then returns false, so the check also
        // holds when nothing has the focus.
        QVERIFY(!login->isAncestorOf(QApplication::focusWidget()));
    } else {
        fill(login, server.demoEmail(), server.demoPassword());
        QTest::mouseClick(login->loginBtn, Qt::LeftButton);
    }
    // Checked before the retry below runs the event loop, because the reply that arrives there
    // replaces this screen.
    QVERIFY(login->busyIndicator());

    // The home screen replaces the sign-in screen at the bottom of the stack.
    QTRY_COMPARE(c->stack(), QStringList({"view_Main"}));
    QVERIFY(c->active<view_Main>());
    QCOMPARE(c->app().appData()->userProfile()->email(), server.demoEmail());
    QCOMPARE(c->app().appData()->userProfile()->id(), server.demoUserId());
}

void tst_login::refusedByTheServer()
{
    LocalGameServer server;
    auto c = client(server.endpoint());
    view_Login *login = loginOf(*c);
    fill(login, server.demoEmail(), QStringLiteral("not-the-password"));
    tick(login->rememberMeButton);
    // Makes sure the tick really landed; otherwise the unticked box after the refusal would prove
    // nothing.
    QVERIFY(login->rememberMeButton->isChecked());
    QTest::mouseClick(login->loginBtn, Qt::LeftButton);

    QTRY_VERIFY(login->alertMessage());
    QCOMPARE(login->alertMessage()->header, text(*c, "text_SignInError"));
    QCOMPARE(login->alertMessage()->message, text(*c, "text_InvalidCredentials"));
    QVERIFY(!login->busyIndicator());
    QVERIFY(login->emailInput->text().isEmpty());
    QVERIFY(login->passwordInput->text().isEmpty());
    QVERIFY(!login->rememberMeButton->isChecked());
    QCOMPARE(c->stack(), QStringList({"view_Login"}));
    // A refused sign-in must leave the profile without a user. The profile object itself exists
    // even when nobody is signed in.
    QVERIFY(c->app().appData()->userProfile()->email().isEmpty());
}

void tst_login::refusalMessages_data()
{
    QTest::addColumn<int>("statusID");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("withProfile");
    QTest::addColumn<QString>("shownKey");   // the bundle key shown, or empty: the message itself
    // The server's text is searched for "Invalid username" and may have other words around it. The
    // next row shows that the letter case counts: "invalid username or password" does not match
    // and appears as it came.
    QTest::newRow("invalid username amid other text") << 0 << "Sign-in failed: Invalid username (7)." << true
                                                     << "text_InvalidCredentials";
    QTest::newRow("other letter case is shown itself") << 0 << "invalid username or password" << true << "";
    QTest::newRow("another refusal is shown itself") << 0 << "Your account is on hold until Monday." << true << "";
    QTest::newRow("other status than 0") << 7 << "Try again later." << true << "";
    // An empty and a null string are sent as separate rows, and both must lead to the general
    // refusal text instead of a blank alert.
    QTest::newRow("empty message") << 0 << "" << true << "text_SignInRefused";
    QTest::newRow("no message") << 0 << QString() << true << "text_SignInRefused";
    // Status 1 alone does not sign anyone in. Without a profile the reply counts as a refusal, and
    // its friendly message is not shown.
    QTest::newRow("accepted without a profile") << 1 << "Welcome back." << false << "text_SignInRefused";
}

void tst_login::refusalMessages()
{
    QFETCH(int, statusID);
    QFETCH(QString, message);
    QFETCH(bool, withProfile);
    QFETCH(QString, shownKey);
    ScriptedAmfServer server;
    // The script gives this same reply to whatever request comes in. It reads the fetched values
    // by reference, which works because they are declared before the server and so outlive it.
    server.setScript([&](const ScriptedAmfServer::Request &) { return userReply(statusID, message, withProfile); });
    auto c = client(server.endpoint());
    view_Login *login = loginOf(*c);
    fill(login, QStringLiteral("fan@example.com"), QStringLiteral("secret"));
    tick(login->rememberMeButton);
    QTest::mouseClick(login->loginBtn, Qt::LeftButton);

    QTRY_VERIFY(login->alertMessage());
    QCOMPARE(login->alertMessage()->header, text(*c, "text_SignInError"));
    // An empty key means that the server's message is expected word for word; otherwise the bundle
    // text of that key is.
    QCOMPARE(login->alertMessage()->message, shownKey.isEmpty() ? message : text(*c, shownKey.toLatin1()));
    QVERIFY(login->emailInput->text().isEmpty());
    QVERIFY(login->passwordInput->text().isEmpty());
    QVERIFY(!login->rememberMeButton->isChecked());
    QCOMPARE(c->stack(), QStringList({"view_Login"}));
}

void tst_login::faultKeepsTheForm()
{
    // Held by pointer so that the server can be ended in the middle of the test. The e-mail and
    // password are copied out first, as they can't be asked for afterwards.
    auto server = std::make_unique<LocalGameServer>();
    auto c = client(server->endpoint());
    const QString email = server->demoEmail();
    const QString password = server->demoPassword();
    view_Login *login = loginOf(*c);
    fill(login, email, password);
    tick(login->rememberMeButton);
    server.reset();  // nobody listens any more
    QTest::mouseClick(login->loginBtn, Qt::LeftButton);

    // A failed connection can take longer to be reported than the five seconds a plain retry
    // allows.
    QTRY_VERIFY_WITH_TIMEOUT(login->alertMessage(), 15000);
    QCOMPARE(login->alertMessage()->header, text(*c, "text_ConnectionErrorHeader"));
    QCOMPARE(login->alertMessage()->message, text(*c, "text_ConnectionError"));
    // Unlike a refusal, a fault says nothing about the entries, so both fields and the tick stay
    // for another try.
    QCOMPARE(login->emailInput->text(), email);
    QCOMPARE(login->passwordInput->text(), password);
    QVERIFY(login->rememberMeButton->isChecked());
    QCOMPARE(c->stack(), QStringList({"view_Login"}));
}

void tst_login::keysUnderTheAlertReachNoField()
{
    // A fault keeps a form that could be sent again: nothing typed under its alert may send it.
    ScriptedAmfServer server;
    // Status 503 makes the call end in a fault while the server keeps running, so the calls it
    // received can still be counted.
    server.setScript([](const ScriptedAmfServer::Request &) {
        ScriptedAmfServer::Response r;
        r.kind = ScriptedAmfServer::Response::HttpStatus;
        r.status = 503;
        return r;
    });
    auto c = client(server.endpoint());
    view_Login *login = loginOf(*c);
    QWidget *window = c->app().mainWindow();
    window->activateWindow();
    // Without an active window the application has no focus widget, and the focus checks below
    // would have nothing to look at.
    QVERIFY(QTest::qWaitForWindowActive(window));
    fill(login, QStringLiteral("fan@example.com"), QStringLiteral("secret"));
    login->passwordInput->setFocus();
    QTest::keyClick(login->passwordInput, Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(login->alertMessage() && login->alertMessage()->isOpen(), 15000);
    QCOMPARE(signInCalls(server).size(), 1);
    SkinnablePopupContainer_AlertMessage *alert = login->alertMessage();

    // Tab stays in the alert; Enter and typing sent to the fields reach nothing.
    for (int i = 0; i < 5; ++i) {
        // The key goes to whatever has the focus at that moment, so each round carries on from
        // where the last Tab led.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(alert->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == alert);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // These keys are sent straight to the fields, although the focus is in the alert. This shows
    // that the fields are blocked while it is open, and not merely out of focus.
    QTest::keyClick(login->passwordInput, Qt::Key_Return);
    QTest::keyClicks(login->emailInput, QStringLiteral("xyz"));
    // A call sent by mistake would need a moment to reach the server, so the count is compared
    // only after a short wait.
    QTest::qWait(100);
    QCOMPARE(signInCalls(server).size(), 1);
    QCOMPARE(login->emailInput->text(), QStringLiteral("fan@example.com"));
    QVERIFY(alert->isOpen());

    // Closed: the focus goes back where it was (nowhere: sending let go of it, for the on-screen
    // keyboard), and Enter in the password field sends again.
    QTest::mouseClick(alert->closeButton(), Qt::LeftButton);
    QVERIFY(!alert->isOpen());
    QVERIFY(!QApplication::focusWidget());
    QTest::keyClick(login->passwordInput, Qt::Key_Return);
    // The first call ended in the fault, and the second comes from the Enter just pressed, which
    // shows that the form is usable again.
    QTRY_COMPARE(signInCalls(server).size(), 2);
}

void tst_login::entryChecks_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("alertKey");   // empty: passes and is sent unchanged
    // Three characters is the shortest password that passes, and the next row is one short of it.
    QTest::newRow("password of exactly 3") << "fan@example.com" << "abc" << "";
    QTest::newRow("password of 2") << "fan@example.com" << "ab" << "text_InvalidPasswordEntered";
    // Counted as the user sees them: two emoji are two characters, not four.
    QTest::newRow("password of 2 emoji") << "fan@example.com" << QStringLiteral("\U0001F600\U0001F600")
                                         << "text_InvalidPasswordEntered";
    // Each emoji takes two UTF-16 units. Three of them are six units but three characters and
    // pass; two are four units, which would slip through a check on the string's size.
    QTest::newRow("password of 3 emoji") << "fan@example.com" << QStringLiteral("\U0001F600").repeated(3) << "";
    QTest::newRow("empty password") << "fan@example.com" << "" << "text_InvalidPasswordEntered";
    QTest::newRow("capital after the at sign") << "fan@Example.com" << "secret" << "text_InvalidEmail";
    QTest::newRow("capitals before the at sign") << "Fan.Name@example.com" << "secret" << "";
    QTest::newRow("all capitals") << "FAN@EXAMPLE.COM" << "secret" << "text_InvalidEmail";
    QTest::newRow("single letter after the dot") << "fan@example.c" << "secret" << "text_InvalidEmail";
    // Nothing is trimmed: the spaces around the address are sent along, and the space in "a b"
    // counts as the third character.
    QTest::newRow("spaces are kept") << " fan@example.com " << "a b" << "";
    // The e-mail is checked first, and its alert ends the check, so the short password is not
    // reported as well.
    QTest::newRow("both invalid: only the e-mail") << "not-an-address" << "x" << "text_InvalidEmail";
}

void tst_login::entryChecks()
{
    QFETCH(QString, email);
    QFETCH(QString, password);
    QFETCH(QString, alertKey);
    ScriptedAmfServer server;
    // Sign-ins that get through are refused, so a row that passes the entry checks stays on this
    // screen and needs no home screen.
    server.setScript([](const ScriptedAmfServer::Request &) { return userReply(0, QStringLiteral("Invalid username")); });
    auto c = client(server.endpoint());
    view_Login *login = loginOf(*c);
    // setText() puts the value in as a whole. Typing through keyClicks() goes unit by unit as
    // Latin-1 and would lose the emoji.
    login->emailInput->setText(email);
    login->passwordInput->setText(password);
    tick(login->rememberMeButton);
    QTest::mouseClick(login->loginBtn, Qt::LeftButton);

    if (alertKey.isEmpty()) {
        QTRY_COMPARE(signInCalls(server).size(), 1);
        // The body holds the e-mail and then the password, exactly as entered.
        QCOMPARE(signInCalls(server).at(0).body, QVariantList({email, password}));
        return;
    }
    // No waiting here: the entry checks run within the click, so the alert is already there when
    // it returns.
    QVERIFY(login->alertMessage());
    QCOMPARE(login->alertMessage()->header, text(*c, "text_SignInError"));
    QCOMPARE(login->alertMessage()->message, text(*c, alertKey.toLatin1()));
    QVERIFY(!login->busyIndicator());
    // Nothing sent, and the form as it was.
    QTest::qWait(100);
    QVERIFY(signInCalls(server).isEmpty());
    QCOMPARE(login->emailInput->text(), email);
    QCOMPARE(login->passwordInput->text(), password);
    QVERIFY(login->rememberMeButton->isChecked());
}

void tst_login::tickedSignInIsRememberedAndUsedAtNextStart()
{
    REQUIRE_SECRET_SERVICE();
    LocalGameServer server;
    auto c = client(server.endpoint());
    view_Login *login = loginOf(*c);
    fill(login, server.demoEmail(), server.demoPassword());
    tick(login->rememberMeButton);
    QTest::mouseClick(login->loginBtn, Qt::LeftButton);
    QTRY_COMPARE(c->stack(), QStringList({"view_Main"}));

    WaitingStore store(*c->app().secureStore());
    // A remembered sign-in takes two entries: a fixed key holds the e-mail, and the e-mail is in
    // turn the key of the password. Both are needed to sign in by itself.
    QCOMPARE(store.getItem(view_Login::rememberMeKey), std::optional<QByteArray>(server.demoEmail().toUtf8()));
    QCOMPARE(store.getItem(server.demoEmail()), std::optional<QByteArray>(server.demoPassword().toUtf8()));

    // The next launch signs in by itself, without a key pressed.
    relaunch(*c);
    // Straight after the launch the sign-in screen still stands. It is the retry on the next line
    // that gives the automatic sign-in time to finish.
    QCOMPARE(c->stack(), QStringList({"view_Login"}));
    QTRY_COMPARE(c->stack(), QStringList({"view_Main"}));
    QCOMPARE(c->app().appData()->userProfile()->email(), server.demoEmail());
}

void tst_login::untickedSignInEmptiesTheStore()
{
    REQUIRE_SECRET_SERVICE();
    LocalGameServer server;
    // A password is stored but no remembered e-mail points to it, so the start finds nothing to
    // sign in with and the form can be filled by hand.
    auto c = client(server.endpoint(), {}, [](WaitingStore &store) {
        store.setItem(QStringLiteral("earlier@example.com"), "old password");
        store.setItem(QStringLiteral("unrelated"), "x");
    });
    view_Login *login = loginOf(*c);
    fill(login, server.demoEmail(), server.demoPassword());
    QTest::mouseClick(login->loginBtn, Qt::LeftButton);
    QTRY_COMPARE(c->stack(), QStringList({"view_Main"}));

    WaitingStore store(*c->app().secureStore());
    // Signing in with the box unticked clears the whole store, including entries that have nothing
    // to do with sign-in.
    QCOMPARE(store.keys(), QStringList());
    QVERIFY(!store.getItem(QStringLiteral("earlier@example.com")));
    QVERIFY(!store.getItem(QStringLiteral("unrelated")));
    QVERIFY(!store.getItem(view_Login::rememberMeKey));
}

void tst_login::danglingRememberMeIsRemoved()
{
    REQUIRE_SECRET_SERVICE();
    ScriptedAmfServer server;
    // The script would accept a sign-in, so one sent by mistake would show up in the calls and
    // could not pass for a refusal.
    server.setScript([](const ScriptedAmfServer::Request &) { return userReply(1, QString()); });
    auto c = client(server.endpoint(), {}, [](WaitingStore &store) {
        // The e-mail is remembered, but no password is stored under it.
        store.setItem(view_Login::rememberMeKey, "fan@example.com");
        store.setItem(QStringLiteral("unrelated"), "x");
    });
    view_Login *login = loginOf(*c);
    QVERIFY(login);
    WaitingStore store(*c->app().secureStore());
    QVERIFY(!store.getItem(view_Login::rememberMeKey));
    // Only the entry that leads nowhere is removed; this is not the full clearing that follows an
    // unticked sign-in.
    QCOMPARE(store.getItem(QStringLiteral("unrelated")), std::optional<QByteArray>("x"));
    QVERIFY(login->emailInput->text().isEmpty());
    QVERIFY(login->passwordInput->text().isEmpty());
    QVERIFY(!login->rememberMeButton->isChecked());
    QVERIFY(!login->busyIndicator());
    QTest::qWait(100);
    QVERIFY(signInCalls(server).isEmpty());
}

void tst_login::refusedAutomaticSignInKeepsTheStore()
{
    REQUIRE_SECRET_SERVICE();
    LocalGameServer server;
    const QString email = server.demoEmail();
    auto remember = [email](WaitingStore &store) {
        store.setItem(view_Login::rememberMeKey, email.toUtf8());
        // The e-mail is right and the password wrong, so the automatic sign-in is sent and then
        // refused by the server.
        store.setItem(email, "an-old-password");
    };
    auto c = client(server.endpoint(), {}, remember);
    view_Login *login = c->active<view_Login>();
    QVERIFY(login);
    QTRY_VERIFY(login->alertMessage());
    QCOMPARE(login->alertMessage()->message, text(*c, "text_InvalidCredentials"));
    QVERIFY(login->emailInput->text().isEmpty());
    QVERIFY(login->passwordInput->text().isEmpty());
    QVERIFY(!login->rememberMeButton->isChecked());
    WaitingStore store(*c->app().secureStore());
    // The refusal empties the form but leaves both stored entries alone, even though the password
    // in them did not work.
    QCOMPARE(store.getItem(view_Login::rememberMeKey), std::optional<QByteArray>(email.toUtf8()));
    QCOMPARE(store.getItem(email), std::optional<QByteArray>("an-old-password"));

    // And the next start tries the same again.
    relaunch(*c);
    login = c->active<view_Login>();
    QTRY_VERIFY(login->alertMessage());
    QCOMPARE(login->alertMessage()->message, text(*c, "text_InvalidCredentials"));
}

void tst_login::failedStoreReadKeepsTheRememberedSignIn()
{
    REQUIRE_SECRET_SERVICE();
    LocalGameServer server;
    const QString email = server.demoEmail();
    auto c = client(server.endpoint(), {}, [&](WaitingStore &store) {
        // Known to answer, so what follows is a failed read and not a missing keyring.
        QVERIFY(store.isAvailable());
        store.setItem(view_Login::rememberMeKey, email.toUtf8());
        store.setItem(email, server.demoPassword().toUtf8());
        // A keyring that answers nothing in time: every read of the start fails.
        store.store().setTimeout(0);
    });
    view_Login *login = loginOf(*c);
    QVERIFY(login);
    SecureStore &secrets = *c->app().secureStore();
    // Reads from the start may still be running. The longer timeout is set only once the store is
    // idle, so it serves the checks below and does not rescue those reads.
    QTRY_VERIFY(!secrets.isBusy());
    // Whatever the keyring still does with what it was asked, give it the time.
    QTest::qWait(300);
    secrets.setTimeout(15000);
    WaitingStore store(secrets);
    // A failed read must not be taken for a missing password. If it were, the remembered e-mail
    // would be removed here as in danglingRememberMeIsRemoved().
    QCOMPARE(store.getItem(view_Login::rememberMeKey), std::optional<QByteArray>(email.toUtf8()));
    QCOMPARE(store.getItem(email), std::optional<QByteArray>(server.demoPassword().toUtf8()));
}

void tst_login::oneSignInAtATime_data()
{
    QTest::addColumn<bool>("againByEnter");
    QTest::newRow("second tap on Sign In") << false;
    QTest::newRow("Enter in the password") << true;
}

void tst_login::oneSignInAtATime()
{
    QFETCH(bool, againByEnter);
    LocalGameServer server;
    HeldReplies held(server.server());
    auto c = client(server.endpoint());
    view_Login *login = loginOf(*c);
    QVERIFY(login);
    fill(login, server.demoEmail(), server.demoPassword());
    // Holding the answer keeps the first call open for certain, so the second attempt falls into
    // the time when the form must not send.
    held.holdNext(QStringLiteral("userSignIn"));
    QTest::mouseClick(login->loginBtn, Qt::LeftButton);
    QVERIFY(held.waitForHeld(QStringLiteral("userSignIn")));
    if (againByEnter) {
        login->passwordInput->setFocus();
        QTest::keyClick(login->passwordInput, Qt::Key_Return);
    } else {
        QTest::mouseClick(login->loginBtn, Qt::LeftButton);
    }
    // Gives a wrongly sent second call time to reach the server before the first one is answered.
    QTest::qWait(200);
    QVERIFY(held.release(QStringLiteral("userSignIn")));
    QTRY_COMPARE(c->stack(), QStringList({"view_Main"}));
    QCOMPARE(held.seen(QStringLiteral("userSignIn")), 1);

    // The outcome frees the form: after a refusal the next tap sends again.
    relaunch(*c);
    login = loginOf(*c);
    fill(login, server.demoEmail(), QStringLiteral("not-the-password"));
    QTest::mouseClick(login->loginBtn, Qt::LeftButton);
    QTRY_VERIFY(login->alertMessage());
    // The alert has to go first, because keys typed into the fields under it are dropped.
    login->alertMessage()->close(false);
    fill(login, server.demoEmail(), server.demoPassword());
    QTest::mouseClick(login->loginBtn, Qt::LeftButton);
    QTRY_COMPARE(c->stack(), QStringList({"view_Main"}));
    // The count runs on across the relaunch: one accepted call before it, then one refused and one
    // accepted, makes three.
    QCOMPARE(held.seen(QStringLiteral("userSignIn")), 3);
}

void tst_login::lateSignInLeavesTheStackAlone()
{
    LocalGameServer server;
    HeldReplies held(server.server());
    auto c = client(server.endpoint(), {QStringLiteral("view_UserRegister")});
    view_Login *login = loginOf(*c);
    QVERIFY(login);
    fill(login, server.demoEmail(), server.demoPassword());
    held.holdNext(QStringLiteral("userSignIn"));
    QTest::mouseClick(login->loginBtn, Qt::LeftButton);
    QVERIFY(held.waitForHeld(QStringLiteral("userSignIn")));
    // Fetched while the answer is held, so that the test can later tell a reply that has arrived
    // from one that has already been handled.
    auto *call = login->userService->findChild<PendingCall *>();
    QVERIFY(call);
    QVERIFY(held.release(QStringLiteral("userSignIn")));
    // The reply is in and its handling is on its way: the user taps "Create an Account" now.
    QVERIFY(QTest::qWaitFor([call] { return call->result().isValid(); }, 15000));
    QTest::mouseClick(login->registerBtn, Qt::LeftButton);
    // Lets the handling of the reply run, so the checks below see its effect, if there is one.
    QTest::qWait(200);
    QCOMPARE(c->stack(), QStringList({"view_Login", "view_UserRegister"}));
    // An id of 0 means that no user was taken over: the late reply changes neither the stack nor
    // the profile.
    QCOMPARE(c->app().appData()->userProfile()->id(), 0);
}

void tst_login::rememberedSignInKeepsWhatWasSent()
{
    REQUIRE_SECRET_SERVICE();
    LocalGameServer server;
    HeldReplies held(server.server());
    auto c = client(server.endpoint());
    view_Login *login = loginOf(*c);
    fill(login, server.demoEmail(), server.demoPassword());
    tick(login->rememberMeButton);
    held.holdNext(QStringLiteral("userSignIn"));
    QTest::mouseClick(login->loginBtn, Qt::LeftButton);
    QVERIFY(held.waitForHeld(QStringLiteral("userSignIn")));
    // One more character, typed while the call is out.
    QTest::keyClicks(login->passwordInput, QStringLiteral("x"));
    QVERIFY(held.release(QStringLiteral("userSignIn")));
    QTRY_COMPARE(c->stack(), QStringList({"view_Main"}));

    WaitingStore store(*c->app().secureStore());
    QCOMPARE(store.getItem(view_Login::rememberMeKey), std::optional<QByteArray>(server.demoEmail().toUtf8()));
    // The field now holds the password with an "x" added, but the stored value must be the one the
    // server accepted.
    QCOMPARE(store.getItem(server.demoEmail()), std::optional<QByteArray>(server.demoPassword().toUtf8()));

    // So the next start's automatic sign-in is accepted.
    relaunch(*c);
    QTRY_COMPARE(c->stack(), QStringList({"view_Main"}));
}

void tst_login::links_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("destination");
    QTest::addColumn<bool>("built");
    // The last column says whether the destination is registered. The same two controls are tried
    // with and without it.
    QTest::newRow("registration") << "registerBtn" << "view_UserRegister" << true;
    QTest::newRow("forgotten password") << "forgotPasswordLink" << "view_ForgotPassword" << true;
    QTest::newRow("registration not built") << "registerBtn" << "view_UserRegister" << false;
    QTest::newRow("forgotten password not built") << "forgotPasswordLink" << "view_ForgotPassword" << false;
}

void tst_login::links()
{
    QFETCH(QString, control);
    QFETCH(QString, destination);
    QFETCH(bool, built);
    LocalGameServer server;
    auto c = client(server.endpoint(), built ? QStringList{destination} : QStringList{});
    view_Login *login = loginOf(*c);
    // The control is found by its object name, so the names in the data rows must match those set
    // on the screen.
    auto *button = login->findChild<QAbstractButton *>(control);
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
    // A tap on a link whose screen is not registered leaves the stack as it was.
    QCOMPARE(c->stack(), built ? QStringList({"view_Login", destination}) : QStringList({"view_Login"}));
}

void tst_login::termsOpenTheHelpPage()
{
    // Created before the click so that it is in place to record the address when the link is
    // opened.
    UrlRecorder browser;
    LocalGameServer server;
    auto c = client(server.endpoint());
    view_Login *login = loginOf(*c);
    QTest::mouseClick(login->termsLink, Qt::LeftButton);
    QCOMPARE(browser.urls, QList<QUrl>({QUrl(QString::fromUtf8(BuildSettings::pagesBase) + "/help.html")}));
}

// Supplies main() with a QApplication and runs the private slots as tests, once per data row where
// a matching _data slot exists.
QTEST_MAIN(tst_login)
#include "tst_login.moc"
