/*
 * Drives the forgotten-password and change-password screens through real widgets and looks at the
 * alerts, the busy indicator, the entry fields and the calls that reach a server. A scripted
 * server serves where the exact wire arguments or a lost connection matter, the local game server
 * where its real verdict does. Requests are asynchronous: a tap raises the busy indicator at once,
 * and the tests then spin the event loop until it is gone or an alert is up. One test holds a
 * reply back to keep a request in flight while the form is used again.
 */
#include "HeldReplies.h"
#include "WaitingStore.h"
#include "AccountScreens.h"
#include "ApplicationData.h"
#include "LocalGameServer.h"
#include "ScriptedAmfServer.h"
#include "SecretService.h"
#include "platform/ActionBarButton.h"
#include "platform/SecureStore.h"
#include "platform/SkinnableButton.h"
#include "remoting/Responder.h"
#include "services/UserService.h"
#include "valueObjects/UserProfile.h"
#include "valueObjects/UserResponse.h"

#include <QLineEdit>

using Request = ScriptedAmfServer::Request;
using Response = ScriptedAmfServer::Response;

namespace {
// The type of each argument as it came over the wire: a number sent as a real where an
// integer belongs would still compare equal as a value.
QStringList wireTypes(const QVariantList &arguments)
{
    // QVariant comparison converts between numeric types, so 0 and 0.0 pass as equal; the type
    // names "int" and "double" tell them apart.
    QStringList types;
    for (const QVariant &argument : arguments)
        types << QString::fromLatin1(argument.typeName());
    return types;
}


// Cuts the connection on requests that carry a call; others get the default response, so the fault
// arises from the operation under test.
Response dropped(const Request &request)
{
    Response response;
    if (request.call)
        response.kind = Response::Drop;
    return response;
}

// Signs the demo user in on the client's own channel, as the sign-in screen would.
UserResponsePtr signIn(const LocalGameServer &server, const QString &email, const QString &password)
{
    // Service, responder and spy are local, so the wait has to finish before they go. The spy is
    // attached before the call is made and so cannot miss its result. Without a result within 10
    // seconds the answer is null, which callers check before they read the status.
    UserService users(server.endpoint());
    Responder responder;
    QSignalSpy results(&responder, &Responder::result);
    responder.watch(users.userSignIn(email, password));
    if (!results.wait(10000))
        return nullptr;
    return Responder::recordOf<UserResponse>(results.at(0).at(0));
}
}

class tst_passwords : public QObject
{
    Q_OBJECT

private slots:
    void forgotRefusesMalformedAddress();
    void forgotShowsNothingOfTheAnswer_data();
    void forgotShowsNothingOfTheAnswer();
    void forgotAgainstTheGameServer();
    void faultShowsConnectionAlert_data();
    void faultShowsConnectionAlert();
    void changeNeedsSixCharacters_data();
    void changeNeedsSixCharacters();
    void changeSucceedsAndKeepsRememberedSignIn();
    void changeRefusedKeepsEntry();
    void backButtonsPop_data();
    void backButtonsPop();
    void oneRequestAtATime_data();
    void oneRequestAtATime();
};

void tst_passwords::forgotRefusesMalformedAddress()
{
    ScriptedAmfServer server;
    server.setScript([](const Request &) { return AccountScreens::userReply(1, QString()); });
    AccountScreens screens(server.endpoint());
    auto *view = screens.push<view_ForgotPassword>(QStringLiteral("view_ForgotPassword"));
    // isHidden() reports an explicit hide, whereas isVisible() would also be false because of a
    // parent that is not shown.
    QVERIFY(view->menuButton()->isHidden());
    QVERIFY(!view->helpButton()->isHidden());
    view->emailInput->setText(QStringLiteral("Coach@Mail.Example"));
    QTest::mouseClick(view->requestButton, Qt::LeftButton);
    QCOMPARE(AccountScreens::alertOf(view), (QStringList{view->resourceString("text_EntryError"),
                                                         view->resourceString("text_InvalidEmail")}));
    // Gives a request sent by mistake time to reach the server; an empty list right after the
    // click would prove nothing.
    QTest::qWait(50);
    QVERIFY(AccountScreens::callsOf(server).isEmpty());
}

void tst_passwords::forgotShowsNothingOfTheAnswer_data()
{
    QTest::addColumn<int>("statusID");
    QTest::newRow("refused") << 0;
    QTest::newRow("accepted") << 1;
}

// Status 0 with a message and status 1 must look the same to the user: no alert, the address still
// in the field and the same screen on top. The reply therefore does not reveal whether an account
// exists.
void tst_passwords::forgotShowsNothingOfTheAnswer()
{
    QFETCH(int, statusID);
    ScriptedAmfServer server;
    server.setScript([statusID](const Request &) { return AccountScreens::userReply(statusID, QStringLiteral("No such account")); });
    AccountScreens screens(server.endpoint());
    auto *view = screens.push<view_ForgotPassword>(QStringLiteral("view_ForgotPassword"));
    const QString email = QStringLiteral("Coach.k@mail.example");
    view->emailInput->setText(email);
    QTest::mouseClick(view->requestButton, Qt::LeftButton);
    QVERIFY(view->busyIndicator());
    QTRY_VERIFY_WITH_TIMEOUT(!view->busyIndicator(), 10000);

    const QList<RemotingMessage> calls = AccountScreens::callsOf(server);
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls[0].operation, QStringLiteral("forgotUserPassword"));
    // The address travels as typed, with its capital C; the id is 0 and the middle argument is
    // empty.
    QCOMPARE(calls[0].body, (QVariantList{0, QString(""), email}));
    QCOMPARE(wireTypes(calls[0].body), (QStringList{"int", "QString", "QString"}));
    QVERIFY(AccountScreens::alertOf(view).isEmpty());
    QCOMPARE(view->emailInput->text(), email);
    QCOMPARE(screens.client.stack().last(), QStringLiteral("view_ForgotPassword"));
}

void tst_passwords::forgotAgainstTheGameServer()
{
    LocalGameServer server;
    AccountScreens screens(server.endpoint());
    auto *view = screens.push<view_ForgotPassword>(QStringLiteral("view_ForgotPassword"));
    view->emailInput->setText(server.demoEmail());
    // Enter in the field must send just as the button does, hence the key here in place of a
    // click.
    QTest::keyClick(view->emailInput, Qt::Key_Return);
    QVERIFY(view->busyIndicator());
    QTRY_VERIFY_WITH_TIMEOUT(!view->busyIndicator(), 10000);
    QVERIFY(AccountScreens::alertOf(view).isEmpty());
}

void tst_passwords::faultShowsConnectionAlert_data()
{
    QTest::addColumn<bool>("forgot");
    QTest::newRow("forgotten password") << true;
    QTest::newRow("changed password") << false;
}

// Both screens must turn a lost connection into the same alert, so the branches leave the screen
// in view and its field in entry for shared checks. Each entry passes the screen's own validation;
// otherwise the alert would be about the entry and no request would go out.
void tst_passwords::faultShowsConnectionAlert()
{
    QFETCH(bool, forgot);
    ScriptedAmfServer server;
    server.setScript(dropped);
    AccountScreens screens(server.endpoint());
    BaseView *view = nullptr;
    QLineEdit *entry = nullptr;
    if (forgot) {
        auto *screen = screens.push<view_ForgotPassword>(QStringLiteral("view_ForgotPassword"));
        entry = screen->emailInput;
        entry->setText(QStringLiteral("coach@mail.example"));
        QTest::mouseClick(screen->requestButton, Qt::LeftButton);
        view = screen;
    } else {
        auto *screen = screens.push<view_ChangePassword>(QStringLiteral("view_ChangePassword"));
        entry = screen->passwordInput;
        entry->setText(QStringLiteral("longer-secret"));
        QTest::mouseClick(screen->sendButton, Qt::LeftButton);
        view = screen;
    }
    QTRY_VERIFY_WITH_TIMEOUT(!AccountScreens::alertOf(view).isEmpty(), 10000);
    QVERIFY(!view->busyIndicator());
    QCOMPARE(AccountScreens::alertOf(view), (QStringList{view->resourceString("text_ConnectionErrorHeader"),
                                                         view->resourceString("text_ConnectionError")}));
    // The text stays, so the user can try again without typing it anew.
    QVERIFY(!entry->text().isEmpty());
}

void tst_passwords::changeNeedsSixCharacters_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("sent");
    QTest::newRow("empty") << "" << false;
    QTest::newRow("5 characters") << "abcde" << false;
    QTest::newRow("6 characters") << "abcdef" << true;
    // Blanks count as characters: trimming before the check would leave a length of 0 and refuse
    // this one.
    QTest::newRow("6 blanks") << "      " << true;
    // Each emoji takes two UTF-16 units, so QString::size() gives 10 here. A check on that size
    // would send it, while the expected count is 5 characters.
    QTest::newRow("5 emoji") << QStringLiteral("\U0001F600").repeated(5) << false;
    // Each letter is an "e" plus a combining accent, 12 UTF-16 units for 6 visible characters.
    // Together with the emoji row this asks for a count of what the user sees, without refusing
    // composed text.
    QTest::newRow("6 accented letters") << QStringLiteral("e\u0301").repeated(6) << true;
}

// The refused rows end early, after a short wait that shows no call went out. The sent rows go on
// to the exact arguments: the integer id 0 and the password unchanged, blanks and combining
// accents included.
void tst_passwords::changeNeedsSixCharacters()
{
    QFETCH(QString, password);
    QFETCH(bool, sent);
    ScriptedAmfServer server;
    server.setScript([](const Request &) { return AccountScreens::userReply(1, QString()); });
    // Reached from the help screen without anybody signed in: the empty profile's id goes out.
    AccountScreens screens(server.endpoint());
    auto *view = screens.push<view_ChangePassword>(QStringLiteral("view_ChangePassword"));
    QVERIFY(view->menuButton()->isHidden());
    QCOMPARE(view->passwordInput->echoMode(), QLineEdit::Password);
    view->passwordInput->setText(password);
    QTest::mouseClick(view->sendButton, Qt::LeftButton);
    if (!sent) {
        QCOMPARE(AccountScreens::alertOf(view), (QStringList{view->resourceString("text_EntryError"),
                                                             view->resourceString("text_InvalidPasswordEntered")}));
        QTest::qWait(50);
        QVERIFY(AccountScreens::callsOf(server).isEmpty());
        return;
    }
    QVERIFY(view->busyIndicator());
    // The busy indicator appears before the request has crossed the socket, so the call has to be
    // waited for.
    QTRY_COMPARE(AccountScreens::callsOf(server).size(), 1);
    const RemotingMessage call = AccountScreens::callsOf(server).at(0);
    QCOMPARE(call.operation, QStringLiteral("changePassword"));
    QCOMPARE(call.body, (QVariantList{0, password}));
    QCOMPARE(wireTypes(call.body), (QStringList{"int", "QString"}));
}

// Works with three holders of the password: the server, which must take the new one, the secure
// store, which must keep the old one, and the form, which must be emptied. The profile is filled
// from a real sign-in first, since the server refuses a change when nobody is signed in.
void tst_passwords::changeSucceedsAndKeepsRememberedSignIn()
{
    REQUIRE_SECRET_SERVICE();
    LocalGameServer server;
    AccountScreens screens(server.endpoint());
    Gridsage &app = screens.client.app();
    const UserResponsePtr signedIn = signIn(server, server.demoEmail(), server.demoPassword());
    QVERIFY(signedIn && signedIn->statusID() == 1);
    QVERIFY(app.appData()->updateUserProfile(signedIn));
    // A remembered sign-in, as the sign-in screen keeps it.
    WaitingStore store(*app.secureStore());
    QVERIFY(store.setItem(QStringLiteral("rememberMe"), server.demoEmail().toUtf8()));
    QVERIFY(store.setItem(server.demoEmail(), server.demoPassword().toUtf8()));

    auto *view = screens.push<view_ChangePassword>(QStringLiteral("view_ChangePassword"));
    const QString fresh = QStringLiteral("brand-new-secret");
    view->passwordInput->setText(fresh);
    QTest::mouseClick(view->sendButton, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!AccountScreens::alertOf(view).isEmpty(), 10000);
    QVERIFY(!view->busyIndicator());
    // A refusal has the same heading, as changeRefusedKeepsEntry shows; the second text is what
    // tells the outcomes apart.
    QCOMPARE(AccountScreens::alertOf(view), (QStringList{view->resourceString("text_PasswordChangeError"),
                                                         view->resourceString("text_PasswordChanged")}));
    QVERIFY(view->passwordInput->text().isEmpty());

    // The server took it; the remembered entry still holds the old password.
    const UserResponsePtr again = signIn(server, server.demoEmail(), fresh);
    QVERIFY(again && again->statusID() == 1);
    // value_or turns a missing entry into an empty array, so a deleted entry fails the comparison
    // just as a changed one does.
    QCOMPARE(store.getItem(server.demoEmail()).value_or(QByteArray()), server.demoPassword().toUtf8());

    // Dismissing the alert must not leave the screen, even after a successful change.
    QTest::mouseClick(view->alertMessage()->closeButton(), Qt::LeftButton);
    QCOMPARE(screens.client.stack().last(), QStringLiteral("view_ChangePassword"));
}

// The refusal's text comes from the server and is shown as it is, not through a resource key.
// Unlike after a success, the typed password stays in the field.
void tst_passwords::changeRefusedKeepsEntry()
{
    // Nobody signed in on this client: the server refuses and says why.
    LocalGameServer server;
    AccountScreens screens(server.endpoint());
    auto *view = screens.push<view_ChangePassword>(QStringLiteral("view_ChangePassword"));
    view->passwordInput->setText(QStringLiteral("another-secret"));
    QTest::keyClick(view->passwordInput, Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(!AccountScreens::alertOf(view).isEmpty(), 10000);
    QCOMPARE(AccountScreens::alertOf(view),
             (QStringList{view->resourceString("text_PasswordChangeError"),
                          QStringLiteral("Please sign in again before changing your password.")}));
    QCOMPARE(view->passwordInput->text(), QStringLiteral("another-secret"));
}

void tst_passwords::backButtonsPop_data()
{
    QTest::addColumn<QString>("screen");
    QTest::newRow("forgotten") << "view_ForgotPassword";
    QTest::newRow("changed") << "view_ChangePassword";
    QTest::newRow("help") << "view_HelpAndSupport";
}

// The three screens have different classes, so they are handled as BaseView and the button is
// looked up by its object name. No server is needed, as going back sends nothing the test looks
// at.
void tst_passwords::backButtonsPop()
{
    QFETCH(QString, screen);
    AccountScreens screens;
    BaseView *view = screens.push<BaseView>(screen);
    QVERIFY(view);
    auto *back = view->findChild<QAbstractButton *>(QStringLiteral("backButton"));
    QVERIFY(back);
    // Two quick taps, both before the screen has gone: it pops itself, not the sign-in screen.
    QTest::mouseClick(back, Qt::LeftButton);
    QTest::mouseClick(back, Qt::LeftButton);
    // Compared without waiting: the pop takes effect on the stack within the click itself. Had the
    // second click popped again, view_Login would be missing.
    QCOMPARE(screens.client.stack(), QStringList{QStringLiteral("view_Login")});
    QCOMPARE(screens.client.activeView()->viewName(), QStringLiteral("view_Login"));
}

void tst_passwords::oneRequestAtATime_data()
{
    QTest::addColumn<bool>("forgot");
    QTest::addColumn<bool>("againByEnter");
    QTest::newRow("forgotten password, second tap") << true << false;
    QTest::newRow("forgotten password, Enter") << true << true;
    QTest::newRow("changed password, second tap") << false << false;
    QTest::newRow("changed password, Enter") << false << true;
}

// Holds the first reply so that the request is certainly in flight when the second attempt comes,
// then counts the requests that arrived. Without the hold, a quick reply could free the form
// before the second tap and two requests would be correct.
void tst_passwords::oneRequestAtATime()
{
    QFETCH(bool, forgot);
    QFETCH(bool, againByEnter);
    LocalGameServer server;
    HeldReplies held(server.server());
    AccountScreens screens(server.endpoint());
    const QString operation = forgot ? QStringLiteral("forgotUserPassword") : QStringLiteral("changePassword");
    BaseView *view = nullptr;
    QLineEdit *entry = nullptr;
    QAbstractButton *button = nullptr;
    if (forgot) {
        auto *screen = screens.push<view_ForgotPassword>(QStringLiteral("view_ForgotPassword"));
        entry = screen->emailInput;
        entry->setText(server.demoEmail());
        button = screen->requestButton;
        view = screen;
    } else {
        // A change needs a signed-in user, and this must precede the screen's request. Holding
        // goes by operation name, so this sign-in is not what holdNext waits for.
        const UserResponsePtr signedIn = signIn(server, server.demoEmail(), server.demoPassword());
        QVERIFY(signedIn && screens.client.app().appData()->updateUserProfile(signedIn));
        auto *screen = screens.push<view_ChangePassword>(QStringLiteral("view_ChangePassword"));
        entry = screen->passwordInput;
        entry->setText(QStringLiteral("brand-new-secret"));
        button = screen->sendButton;
        view = screen;
    }
    held.holdNext(operation);
    QTest::mouseClick(button, Qt::LeftButton);
    // Waiting until the server has the request rules out that the second attempt overtakes the
    // first.
    QVERIFY(held.waitForHeld(operation));
    if (againByEnter) {
        entry->setFocus();
        QTest::keyClick(entry, Qt::Key_Return);
    } else {
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // Time for a wrongly sent second request to arrive while the first is still held. The second
    // wait, after the release, catches one that was queued until the reply came.
    QTest::qWait(200);
    QVERIFY(held.release(operation));
    QTRY_VERIFY_WITH_TIMEOUT(!view->busyIndicator(), 10000);
    QTest::qWait(200);
    QCOMPARE(held.seen(operation), 1);

    // The outcome frees the form.
    if (!forgot) {
        // A successful change puts up an alert and empties the field, so both must be dealt with
        // before the form can send again. The forgotten-password form shows no alert and keeps its
        // address, so it can be tapped straight away.
        QTRY_VERIFY(!AccountScreens::alertOf(view).isEmpty());
        view->hideAlert();
        entry->setText(QStringLiteral("another-secret"));
    }
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_COMPARE(held.seen(operation), 2);
}

QTEST_MAIN(tst_passwords)
#include "tst_passwords.moc"
