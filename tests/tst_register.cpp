/*
 * Drives the account creation screen as a user would, with clicks and keys, and checks what it
 * shows, what it sends and where it leads. A typical test starts a server, opens view_UserRegister
 * through AccountScreens, fills the fields from a Form, picks a team in the popup and presses the
 * register button. Scripted servers give fixed replies or faults, while LocalGameServer keeps
 * accounts that can be looked up afterwards. Replies arrive through the event loop, so the tests
 * poll with the QTRY macros before they look at the result. The remaining tests cover the team
 * picker: its contents, its focus and the ways it closes.
 */
#include "HeldReplies.h"
#include "AccountScreens.h"
#include "GameData.h"
#include "LocalGameServer.h"
#include "ScriptedAmfServer.h"
#include "components/ItemRenderer_TeamList.h"
#include "components/SkinnablePopupContainer_TeamsMenu.h"
#include "platform/ActionBarButton.h"
#include "platform/KeyDispatcher.h"
#include "platform/SkinnableButton.h"
#include "valueObjects/UserProfile.h"
#include "valueObjects/UserResponse.h"

#include <QLineEdit>
#include <QListView>
#include <QPushButton>

using Response = ScriptedAmfServer::Response;

namespace {
// A set of entries that passes the checks as it stands: a name of 12 characters, two equal
// passwords of 8 and a zip of 5. A test changes just the field it is about, and Form{} gives the
// same values again when a result is compared. The team is not part of it, since it comes from the
// picker.
struct Form {
    QString name = QStringLiteral("SnapCountSam");
    QString email = QStringLiteral("pocket.passer@mail.example");
    QString password = QStringLiteral("secret77");
    QString confirm = QStringLiteral("secret77");
    QString zip = QStringLiteral("54321");
};

// Sets the texts directly, without key events. The favourite team stays unchosen until chooseTeam
// is called, and the screen refuses to register without one.
void fill(view_UserRegister *view, const Form &form)
{
    view->userNameInput->setText(form.name);
    view->emailInput->setText(form.email);
    view->passwordInput->setText(form.password);
    view->confimPasswordInput->setText(form.confirm);
    view->zipCodeInput->setText(form.zip);
}

// Opens the picker and taps the row of the team.
void chooseTeam(view_UserRegister *view, const QString &team)
{
    QTest::mouseClick(view->favoriteTeamButton, Qt::LeftButton);
    // A failed QVERIFY returns from this helper alone. The calling test is marked as failed but
    // runs on, so later failures in it may only follow from this one.
    QVERIFY(view->teamPopup && view->teamPopup->isOpen());
    QListView *list = view->teamPopup->list();
    const auto teams = view->teamPopup->teams();
    int row = -1;
    // The condition on row ends the loop at the first match. Names are compared exactly, so a team
    // has to be spelled just as the picker's table has it; otherwise row stays -1 and the next
    // check fails.
    for (int i = 0; i < teams.size() && row < 0; ++i)
        if (teams[i].name == team)
            row = i;
    QVERIFY(row >= 0);
    const QModelIndex index = list->model()->index(row, 0);
    // The click goes to a position in the viewport, so the row has to be scrolled into view before
    // its rectangle is taken. For a row further down, the centre would otherwise lie outside the
    // visible area.
    list->scrollTo(index);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(index).center());
}

}

// Qt Test runs the private slots in the order they are declared. A slot ending in _data fills a
// table first, and the slot with the same name without the ending then runs once for each row of
// it.
class tst_register : public QObject
{
    Q_OBJECT

private slots:
    void entryChecks_data();
    void entryChecks();
    void createdAccountReturnsToSignIn();
    void refusalShowsServerMessage();
    void replyBranches_data();
    void replyBranches();
    void faultKeepsEntries();
    void pickerListsTheTable();
    void pickerClosesWithoutChoice_data();
    void pickerClosesWithoutChoice();
    void pickerKeepsTheKeysAndFocus();
    void rowKeepsTextWithoutData();
    void backKeyOverConfirmationReturnsToSignIn();
    void leavingClosesPickerAndStartsAfresh();
    void cancelPopsAndSendsNothing();
    void doubleTapCreatesOneAccount();
};

void tst_register::entryChecks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("confirm");
    QTest::addColumn<QString>("zip");
    // With false the picker is never opened, so the button keeps its initial state.
    QTest::addColumn<bool>("team");
    QTest::addColumn<QString>("error");  // empty: everything passes and is sent

    const Form f;
    // The rows from here probe the edges of the name length: 4 and 20 characters pass, 3 and 21
    // are refused.
    QTest::newRow("all right") << f.name << f.email << f.password << f.confirm << f.zip << true << "";
    QTest::newRow("name of 4") << "Abcd" << f.email << f.password << f.confirm << f.zip << true << "";
    QTest::newRow("name of 20") << QString(20, 'n') << f.email << f.password << f.confirm << f.zip << true << "";
    QTest::newRow("name of 3") << "Abc" << f.email << f.password << f.confirm << f.zip << true << "text_InvalidUsername";
    QTest::newRow("name of 21") << QString(21, 'n') << f.email << f.password << f.confirm << f.zip << true
                                << "text_InvalidUsername";
    // What a user sees as one character counts as one, however many UTF-16 units it takes.
    const QString smile = QStringLiteral("\U0001F600");                   // two units
    const QString accented = QStringLiteral("e\u0301");                   // letter and accent
    const QString family = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467");  // one joined picture
    // Two emoji take four UTF-16 units, which would reach the minimum of 4 if units were counted.
    // As two characters they are too short.
    QTest::newRow("name of two emoji") << smile + smile << f.email << f.password << f.confirm << f.zip << true
                                       << "text_InvalidUsername";
    QTest::newRow("name of four emoji") << smile.repeated(4) << f.email << f.password << f.confirm << f.zip << true << "";
    // Twenty emoji are 40 units but still 20 characters, the longest name that passes.
    QTest::newRow("name of 20 emoji") << smile.repeated(20) << f.email << f.password << f.confirm << f.zip << true
                                      << "";
    // Twelve letters with combining accents are 24 units, over the limit of 20 if units or code
    // points were counted. Counted as seen they are 12 and pass.
    QTest::newRow("name of 12 accented letters") << accented.repeated(12) << f.email << f.password << f.confirm
                                                 << f.zip << true << "";
    // One joined picture is five code points: three emoji and two joiners, or 8 units. Three of
    // them make 15 code points or 24 units but only 3 characters, so this row also tells a count
    // by code points from one by visible characters.
    QTest::newRow("name of 3 joined pictures") << family.repeated(3) << f.email << f.password << f.confirm << f.zip
                                               << true << "text_InvalidUsername";
    // Three emoji are 6 units, the minimum for a password if units were counted. The next row has
    // six real characters and passes.
    QTest::newRow("passwords of 3 emoji") << f.name << f.email << smile.repeated(3) << smile.repeated(3) << f.zip
                                          << true << "text_InvalidPassword";
    QTest::newRow("passwords of 6 emoji") << f.name << f.email << smile.repeated(6) << smile.repeated(6) << f.zip
                                          << true << "";
    // Five characters in 10 units: the zip is measured the same way as the name, and it must be
    // exactly 5 long.
    QTest::newRow("zip of 5 accented letters") << f.name << f.email << f.password << f.confirm << accented.repeated(5)
                                               << true << "";
    QTest::newRow("zip of 3 emoji") << f.name << f.email << f.password << f.confirm << smile.repeated(3) << true
                                    << "text_InvalidZipCode";
    // Several entries are wrong at once, and the message expected is the one for the name.
    // Together with the row that has a bad e-mail and a bad zip, this fixes the order: name before
    // e-mail, e-mail before zip.
    QTest::newRow("short name and bad e-mail") << "Ab" << "nothing" << "1" << "2" << "1" << false
                                               << "text_InvalidUsername";
    // The address differs from a plain one by a capital letter after the @, and that alone is
    // expected to be refused.
    QTest::newRow("bad e-mail") << f.name << "pocket@Mail.example" << f.password << f.confirm << f.zip << true
                                << "text_InvalidEmail";
    QTest::newRow("bad e-mail and bad zip") << f.name << "pocket.mail" << f.password << f.confirm << "1" << true
                                            << "text_InvalidEmail";
    QTest::newRow("equal passwords of 6") << f.name << f.email << "abcdef" << "abcdef" << f.zip << true << "";
    QTest::newRow("equal passwords of 5") << f.name << f.email << "abcde" << "abcde" << f.zip << true
                                          << "text_InvalidPassword";
    // Both are long enough and differ only in the case of the last letter, so the comparison has
    // to be case-sensitive.
    QTest::newRow("different passwords") << f.name << f.email << "abcdefgh" << "abcdefgH" << f.zip << true
                                         << "text_InvalidPassword";
    QTest::newRow("different short passwords") << f.name << f.email << "abc" << "abd" << f.zip << true
                                               << "text_InvalidPassword";
    // Letters are accepted: the zip is judged by its length, not by being digits.
    QTest::newRow("zip of five letters") << f.name << f.email << f.password << f.confirm << "abcde" << true << "";
    QTest::newRow("zip of 4") << f.name << f.email << f.password << f.confirm << "1234" << true << "text_InvalidZipCode";
    QTest::newRow("zip of 6") << f.name << f.email << f.password << f.confirm << "123456" << true
                              << "text_InvalidZipCode";
    QTest::newRow("no team") << f.name << f.email << f.password << f.confirm << f.zip << false << "text_InvalidTeamName";
}

void tst_register::entryChecks()
{
    QFETCH(QString, name);
    QFETCH(QString, email);
    QFETCH(QString, password);
    QFETCH(QString, confirm);
    QFETCH(QString, zip);
    QFETCH(bool, team);
    QFETCH(QString, error);

    ScriptedAmfServer server;
    // Every request gets the same successful reply, so a wrong result can only come from the
    // screen's own checks.
    server.setScript([](const ScriptedAmfServer::Request &) { return AccountScreens::userReply(1, QStringLiteral("Welcome")); });
    AccountScreens screens(server.endpoint());
    auto *view = screens.push<view_UserRegister>(QStringLiteral("view_UserRegister"));
    QVERIFY(view);
    fill(view, Form{name, email, password, confirm, zip});
    if (team)
        chooseTeam(view, QStringLiteral("Green Bay Packers"));
    QTest::mouseClick(view->registerButton, Qt::LeftButton);

    if (error.isEmpty()) {
        // Checked straight after the click, before the event loop has had a chance to bring a
        // reply: the indicator must appear at once.
        QVERIFY(view->busyIndicator());
        QTRY_COMPARE(AccountScreens::callsOf(server).size(), 1);
        const RemotingMessage call = AccountScreens::callsOf(server).last();
        QCOMPARE(call.operation, QStringLiteral("createUser"));
        // The order of the arguments is part of the call. The repeated password is compared on the
        // screen and is not sent.
        QCOMPARE(call.body, (QVariantList{name, email, password, zip, QStringLiteral("Green Bay Packers")}));
        return;
    }
    QCOMPARE(AccountScreens::alertOf(view), (QStringList{QStringLiteral("Entry Error"), view->resourceString(error)}));
    QVERIFY(!view->busyIndicator());
    // The entries stay as typed and nothing goes out.
    QCOMPARE(view->userNameInput->text(), name);
    QCOMPARE(view->passwordInput->text(), password);
    // Lets the event loop run for a moment, so that a call sent by mistake would have time to
    // reach the server before the list is checked for being empty.
    QTest::qWait(50);
    QVERIFY(AccountScreens::callsOf(server).isEmpty());
}

void tst_register::createdAccountReturnsToSignIn()
{
    LocalGameServer server;
    AccountScreens screens(server.endpoint());
    auto *view = screens.push<view_UserRegister>(QStringLiteral("view_UserRegister"));
    fill(view, Form{});
    // This is the spelling in the table, and chooseTeam finds the row only by an exact match. The
    // same text is later expected on the button and in the stored account.
    chooseTeam(view, QStringLiteral("Denver Broncoss"));
    QCOMPARE(view->favoriteTeamButton->text(), QStringLiteral("Denver Broncoss"));
    QTest::mouseClick(view->registerButton, Qt::LeftButton);

    // The indicator goes away once the reply has been handled. Until then neither the confirmation
    // nor the account can be relied on, so the checks below have to come after this wait.
    QTRY_VERIFY_WITH_TIMEOUT(!view->busyIndicator(), 10000);
    QCOMPARE(AccountScreens::alertOf(view), QStringList());
    QVERIFY(view->confirmMessage && view->confirmMessage->isOpen());
    QCOMPARE(view->confirmMessage->headerLabel()->text(), view->resourceString("text_AccountCreated"));
    QCOMPARE(view->confirmMessage->messageLabel()->text(), view->resourceString("text_AccountCreatedMessage"));
    // Opened directly, not as the screen's alert.
    QVERIFY(!view->alertMessage());
    // Accounts are looked up by e-mail, and a fresh Form{} has the same address that was typed in.
    // The zip ends up as the account's location.
    const UserAccount *account = server.user(Form{}.email);
    QVERIFY(account);
    QCOMPARE(account->favoriteTeam, QStringLiteral("Denver Broncoss"));
    QCOMPARE(account->location, Form{}.zip);

    QTest::mouseClick(view->confirmMessage->closeButton(), Qt::LeftButton);
    QCOMPARE(screens.client.stack(), QStringList{QStringLiteral("view_Login")});
    // Not signed in by registering.
    QCOMPARE(screens.client.app().appData()->userProfile()->id(), 0);
}

void tst_register::refusalShowsServerMessage()
{
    LocalGameServer server;
    AccountScreens screens(server.endpoint());
    auto *view = screens.push<view_UserRegister>(QStringLiteral("view_UserRegister"));
    Form form;
    // This address already belongs to an account on the local server, so the entries pass the
    // screen's checks and the refusal comes from the server.
    form.email = server.demoEmail();
    fill(view, form);
    chooseTeam(view, QStringLiteral("Chicago Bears"));
    QTest::mouseClick(view->registerButton, Qt::LeftButton);

    QTRY_VERIFY_WITH_TIMEOUT(!AccountScreens::alertOf(view).isEmpty(), 10000);
    QVERIFY(!view->busyIndicator());
    QCOMPARE(AccountScreens::alertOf(view),
             (QStringList{view->resourceString("text_InvalidAccountEntry"),
                          QStringLiteral("An account with this e-mail address already exists.")}));
    // Closing the alert leaves the user on the same screen with the entries kept, ready to change
    // the address and try again.
    QTest::mouseClick(view->alertMessage()->closeButton(), Qt::LeftButton);
    QCOMPARE(screens.client.stack().last(), QStringLiteral("view_UserRegister"));
    QCOMPARE(view->emailInput->text(), server.demoEmail());
    QCOMPARE(view->favoriteTeamButton->text(), QStringLiteral("Chicago Bears"));
}

// A status of 0 is a refusal and other values, even -1, count as created. A refusal loses its
// first six visible characters whatever they are: Error:Name taken. becomes Name taken., and a
// text of six or fewer leaves an empty message.
void tst_register::replyBranches_data()
{
    QTest::addColumn<int>("statusID");
    QTest::addColumn<QString>("serverMessage");
    QTest::addColumn<bool>("created");
    QTest::addColumn<QString>("shown");
    QTest::newRow("refusal, prefix dropped") << 0 << "Error:Name taken." << false << "Name taken.";
    QTest::newRow("refusal of six characters") << 0 << "Error:" << false << "";
    QTest::newRow("refusal of three characters") << 0 << "Err" << false << "";
    // Six emoji are 12 UTF-16 units. Cutting six units would leave three emoji in front of the
    // text, so the prefix has to be measured in visible characters.
    QTest::newRow("refusal whose first six are emoji")
        << 0 << QStringLiteral("\U0001F600").repeated(6) + QStringLiteral("Name taken.") << false << "Name taken.";
    QTest::newRow("refusal without a message") << 0 << "" << false << "";
    QTest::newRow("refusal with markup") << 0 << "Error:Name <b>taken</b> <img src=\"/tmp/x.png\">" << false
                                         << "Name <b>taken</b> <img src=\"/tmp/x.png\">";
    QTest::newRow("status 2 is created") << 2 << "" << true << "";
    // The message of a created account is ignored: odd must not show up in an alert.
    QTest::newRow("status -1 is created") << -1 << "odd" << true << "";
}

void tst_register::replyBranches()
{
    QFETCH(int, statusID);
    QFETCH(QString, serverMessage);
    QFETCH(bool, created);
    QFETCH(QString, shown);
    ScriptedAmfServer server;
    // The script keeps references to the fetched values. They are declared before the server and
    // so outlive it.
    server.setScript([&](const ScriptedAmfServer::Request &) { return AccountScreens::userReply(statusID, serverMessage); });
    AccountScreens screens(server.endpoint());
    auto *view = screens.push<view_UserRegister>(QStringLiteral("view_UserRegister"));
    fill(view, Form{});
    chooseTeam(view, QStringLiteral("Miami Dolphins"));
    QTest::mouseClick(view->registerButton, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!view->busyIndicator(), 10000);
    if (created) {
        QVERIFY(view->confirmMessage && view->confirmMessage->isOpen());
        QVERIFY(AccountScreens::alertOf(view).isEmpty());
        return;
    }
    // A refusal must not even create the confirmation; its text goes to the alert instead.
    QVERIFY(!view->confirmMessage);
    QCOMPARE(AccountScreens::alertOf(view), (QStringList{view->resourceString("text_InvalidAccountEntry"), shown}));
    // The server's text is shown as it comes, not read as markup.
    QCOMPARE(view->alertMessage()->messageLabel()->textFormat(), Qt::PlainText);
}

void tst_register::faultKeepsEntries()
{
    ScriptedAmfServer server;
    server.setScript([](const ScriptedAmfServer::Request &request) {
        Response response;
        // Only requests that carry a call fail with status 500; others get the default response.
        // The fault therefore hits the account creation itself.
        if (request.call) {
            response.kind = Response::HttpStatus;
            response.status = 500;
        }
        return response;
    });
    AccountScreens screens(server.endpoint());
    auto *view = screens.push<view_UserRegister>(QStringLiteral("view_UserRegister"));
    fill(view, Form{});
    chooseTeam(view, QStringLiteral("Miami Dolphins"));
    QTest::mouseClick(view->registerButton, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!AccountScreens::alertOf(view).isEmpty(), 10000);
    QVERIFY(!view->busyIndicator());
    // A fault has its own header and text, distinct from the header used when the server refuses
    // an entry.
    QCOMPARE(AccountScreens::alertOf(view), (QStringList{view->resourceString("text_ConnectionErrorHeader"),
                                                         view->resourceString("text_ConnectionError")}));
    QCOMPARE(view->userNameInput->text(), Form{}.name);
    QCOMPARE(view->favoriteTeamButton->text(), QStringLiteral("Miami Dolphins"));
}

void tst_register::pickerListsTheTable()
{
    AccountScreens screens;
    auto *view = screens.push<view_UserRegister>(QStringLiteral("view_UserRegister"));
    QTest::mouseClick(view->favoriteTeamButton, Qt::LeftButton);
    SkinnablePopupContainer_TeamsMenu *picker = view->teamPopup;
    QVERIFY(picker && picker->isOpen());
    const auto &table = ApplicationData::teamNames();
    QCOMPARE(picker->list()->model()->rowCount(), table.size());
    for (int i = 0; i < table.size(); ++i)
        QCOMPARE(picker->teams().at(i).name, table.at(i).name);
    // 0.85 of the screen each way, centred.
    const QSize screen = screens.client.app().mainWindow()->size();
    // The picker's position is relative to its parent, so its corner is mapped to the window
    // before it is compared with the screen. On a window 400 wide the picker would be 340 wide and
    // start at 30.
    const QRect frame(picker->mapTo(picker->window(), QPoint()), picker->size());
    QCOMPARE(frame.width(), qRound(0.85 * screen.width()));
    QCOMPARE(frame.height(), qRound(0.85 * screen.height()));
    QCOMPARE(frame.left(), (screen.width() - frame.width()) / 2);
    QCOMPARE(frame.top(), (screen.height() - frame.height()) / 2);
    // Rows are drawn by the one renderer, fed with each row's team in turn.
    picker->list()->grab();
    // The label keeps the text of whichever row was drawn last, so the check is only that drawing
    // the list has filled it.
    QVERIFY(!picker->itemRenderer()->teamNameLabel->text().isEmpty());
}

void tst_register::pickerClosesWithoutChoice_data()
{
    QTest::addColumn<bool>("backKey");
    QTest::newRow("back key") << true;
    QTest::newRow("press outside") << false;
}

void tst_register::pickerClosesWithoutChoice()
{
    QFETCH(bool, backKey);
    AccountScreens screens;
    auto *view = screens.push<view_UserRegister>(QStringLiteral("view_UserRegister"));
    // A team is chosen first, so the test can tell that closing the reopened picker keeps the old
    // choice instead of clearing it.
    chooseTeam(view, QStringLiteral("Atlanta Falcons"));
    QTest::mouseClick(view->favoriteTeamButton, Qt::LeftButton);
    // Closing may delete the picker. The guarded pointer then turns null, which the check after
    // closing accepts as well as a closed picker.
    QPointer<SkinnablePopupContainer_TeamsMenu> picker = view->teamPopup;
    QVERIFY(picker && picker->isOpen());
    // A listener just below the picker's: it hears no back key while the picker is open.
    QObject listenerOwner;
    int heardBelow = 0;
    KeyDispatcher::instance()->addListener(&listenerOwner, QEvent::KeyRelease,
                                           SkinnablePopupContainer_TeamsMenu::keyPriority - 1,
                                           [&heardBelow](QKeyEvent *event) {
                                               if (!KeyDispatcher::isBackKey(event))
                                                   return false;
                                               ++heardBelow;
                                               return true;
                                           });
    if (backKey)
        screens.backKey();
    else
    {
        // The press lands on the dimmed cover around the picker.
        QWidget *window = screens.client.app().mainWindow();
        // The picker takes 0.85 of the window and is centred, so a window 400 wide leaves 30
        // pixels on each side and this point falls outside it. The position is then mapped into
        // the cover's own coordinates for the click.
        QWidget *cover = window->childAt(QPoint(4, 4));
        QVERIFY(cover && !picker->isAncestorOf(cover));
        QTest::mouseClick(cover, Qt::LeftButton, Qt::NoModifier, cover->mapFrom(window, QPoint(4, 4)));
    }
    QVERIFY(!picker || !picker->isOpen());
    QVERIFY(!view->teamPopup);
    QCOMPARE(view->favoriteTeamButton->text(), QStringLiteral("Atlanta Falcons"));
    // The screen underneath stays.
    QCOMPARE(screens.client.activeView(), view);
    // The sign-in screen and this one: the back key closed the picker without also popping the
    // screen.
    QCOMPARE(screens.client.stack().size(), 2);
    QCOMPARE(heardBelow, 0);
    // Once the picker is closed, the next back key reaches the listener below.
    screens.backKey();
    QCOMPARE(heardBelow, 1);
}

void tst_register::pickerKeepsTheKeysAndFocus()
{
    AccountScreens screens;
    auto *view = screens.push<view_UserRegister>(QStringLiteral("view_UserRegister"));
    QWidget *window = screens.client.app().mainWindow();
    // Without an active window QApplication::focusWidget() would not report the focus that this
    // test follows from step to step.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    view->favoriteTeamButton->setFocus();
    // Opened with the keyboard, so the button holds the focus at that moment and is the place it
    // has to return to.
    QTest::keyClick(view->favoriteTeamButton, Qt::Key_Space);
    QPointer<SkinnablePopupContainer_TeamsMenu> picker = view->teamPopup;
    QVERIFY(picker && picker->isOpen());

    // Tab and Backtab stay in the picker; typing into a field beneath changes nothing.
    for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Tab}) {
        QTest::keyClick(QApplication::focusWidget(), key);
        QWidget *now = QApplication::focusWidget();
        QVERIFY2(now == picker || picker->isAncestorOf(now), now ? now->metaObject()->className() : "none");
    }
    // QTest sends these keys straight to the named widget, whether or not it has the focus. They
    // test that an open picker holds back input for the screen beneath, not merely that the focus
    // stays inside it.
    QTest::keyClicks(view->userNameInput, QStringLiteral("fan"));
    QTest::keyClick(view->favoriteTeamButton, Qt::Key_Space);
    QCOMPARE(view->userNameInput->text(), QString());
    // The space key on the button beneath must not open a second picker in place of the first.
    QCOMPARE(view->teamPopup, picker);

    // Closed with the back key: the focus is back on the button that opened it.
    screens.backKey();
    QVERIFY(!picker || !picker->isOpen());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(view->favoriteTeamButton));
    // The same keys now arrive, which shows that the block ended with the picker and that the
    // field accepts typing at all.
    QTest::keyClicks(view->userNameInput, QStringLiteral("fan"));
    QCOMPARE(view->userNameInput->text(), QStringLiteral("fan"));
}

void tst_register::rowKeepsTextWithoutData()
{
    ItemRenderer_TeamList row;
    const ApplicationData::TeamEntry den{QStringLiteral("DEN"), QStringLiteral("Denver Broncoss")};
    row.setData(&den);
    QCOMPARE(row.teamNameLabel->text(), den.name);
    // A null pointer leaves the last text standing instead of emptying the label.
    row.setData(nullptr);
    QCOMPARE(row.teamNameLabel->text(), den.name);
    // The drawing is made once per team and size.
    const QPixmap first = row.snapshot(QSize(200, 40), 1.0);
    // Equal cache keys mean both pixmaps hold the same data, so the second call returned the
    // stored drawing and did not paint a new one.
    QCOMPARE(row.snapshot(QSize(200, 40), 1.0).cacheKey(), first.cacheKey());
}

void tst_register::backKeyOverConfirmationReturnsToSignIn()
{
    ScriptedAmfServer server;
    server.setScript([](const ScriptedAmfServer::Request &) { return AccountScreens::userReply(1, QString()); });
    AccountScreens screens(server.endpoint());
    auto *view = screens.push<view_UserRegister>(QStringLiteral("view_UserRegister"));
    fill(view, Form{});
    chooseTeam(view, QStringLiteral("Miami Dolphins"));
    QTest::mouseClick(view->registerButton, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(view->confirmMessage && view->confirmMessage->isOpen(), 10000);
    QPointer<SkinnablePopupContainer_AlertMessage> confirmation = view->confirmMessage.data();
    // One back key has to do both: close the confirmation and pop the screen. The account exists
    // by now, so the user must not end up back on the filled form.
    screens.backKey();
    QCOMPARE(screens.client.stack(), QStringList{QStringLiteral("view_Login")});
    QVERIFY(!confirmation || !confirmation->isOpen());
    QCOMPARE(screens.client.activeView()->viewName(), QStringLiteral("view_Login"));
}

void tst_register::leavingClosesPickerAndStartsAfresh()
{
    AccountScreens screens;
    auto *view = screens.push<view_UserRegister>(QStringLiteral("view_UserRegister"));
    fill(view, Form{});
    chooseTeam(view, QStringLiteral("Atlanta Falcons"));
    QTest::mouseClick(view->favoriteTeamButton, Qt::LeftButton);
    QPointer<SkinnablePopupContainer_TeamsMenu> picker = view->teamPopup;
    QVERIFY(picker && picker->isOpen());
    QVERIFY(view->menuButton()->isHidden());

    // Another screen covers it while the picker is open: the picker goes, no choice is applied.
    screens.client.navigator()->pushView(QStringLiteral("view_HelpAndSupport"));
    QVERIFY(screens.client.active<view_HelpAndSupport>());
    QVERIFY(!picker || !picker->isOpen());
    QCOMPARE(screens.client.stack().last(), QStringLiteral("view_HelpAndSupport"));
    screens.client.navigator()->popView();
    auto *fresh = screens.client.active<view_UserRegister>();
    QVERIFY(fresh);
    QCOMPARE(fresh->favoriteTeamButton->text(), QStringLiteral("Select"));
    QVERIFY(fresh->userNameInput->text().isEmpty());
    QVERIFY(fresh->passwordInput->text().isEmpty());
    QVERIFY(!fresh->teamPopup && !fresh->confirmMessage);
}

void tst_register::cancelPopsAndSendsNothing()
{
    ScriptedAmfServer server;
    server.setScript([](const ScriptedAmfServer::Request &) { return AccountScreens::userReply(1, QString()); });
    AccountScreens screens(server.endpoint());
    auto *view = screens.push<view_UserRegister>(QStringLiteral("view_UserRegister"));
    fill(view, Form{});
    QTest::mouseClick(view->cancelButton, Qt::LeftButton);
    // A second click on the screen being left must not pop the sign-in screen too; view_Login has
    // to remain on the stack.
    QTest::mouseClick(view->cancelButton, Qt::LeftButton);
    QCOMPARE(screens.client.stack(), QStringList{QStringLiteral("view_Login")});
    QTest::qWait(50);
    QVERIFY(AccountScreens::callsOf(server).isEmpty());
}

void tst_register::doubleTapCreatesOneAccount()
{
    LocalGameServer server;
    HeldReplies held(server.server());
    AccountScreens screens(server.endpoint());
    auto *view = screens.push<view_UserRegister>(QStringLiteral("view_UserRegister"));
    fill(view, Form{});
    chooseTeam(view, QStringLiteral("Miami Dolphins"));
    // Set before the click, so the reply to the first call is held back. That keeps the screen
    // waiting while the second tap arrives.
    held.holdNext(QStringLiteral("createUser"));
    QTest::mouseClick(view->registerButton, Qt::LeftButton);
    QVERIFY(held.waitForHeld(QStringLiteral("createUser")));
    QTest::mouseClick(view->registerButton, Qt::LeftButton);
    // Gives a second call time to reach the server while the first is still open.
    QTest::qWait(200);
    QVERIFY(held.release(QStringLiteral("createUser")));

    QTRY_VERIFY_WITH_TIMEOUT(view->confirmMessage && view->confirmMessage->isOpen(), 10000);
    // A second call with the same e-mail would be refused, and its alert could come after the
    // confirmation. This wait lets such a late reply arrive before the count and the alert are
    // checked.
    QTest::qWait(200);
    QCOMPARE(held.seen(QStringLiteral("createUser")), 1);
    // The success stands alone: no refusal over it.
    QCOMPARE(AccountScreens::alertOf(view), QStringList());
    QVERIFY(!view->busyIndicator());
}

QTEST_MAIN(tst_register)
#include "tst_register.moc"
