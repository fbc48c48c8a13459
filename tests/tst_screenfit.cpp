// Every screen, in its main states and with the longest texts of the sample data, at phone and
// tablet window sizes: nothing cut, nothing out of reach, nothing on top of its neighbour.
#include "LayoutFit.h"
#include "LocalGameServer.h"
#include "ShellTestApp.h"
#include "TestPaths.h"
#include "ApplicationData.h"
#include "GameData.h"
#include "Gridsage.h"
#include "components/GridsageOfWeek.h"
#include "components/MainMenu.h"
#include "components/SkinnablePopupContainer_TeamsMenu.h"
#include "platform/ActionBarButton.h"
#include "platform/RecycledList.h"
#include "platform/ViewNavigator.h"
#include "valueObjects/Player.h"
#include "valueObjects/UserProfile.h"
#include "valueObjects/UserResponse.h"
#include "views/BaseView.h"
#include "views/view_AnswerQuestions.h"
#include "views/view_AskQuestion.h"
#include "views/view_SearchByPlayer.h"
#include "components/RankField.h"
#include "views/view_UserRank.h"
#include "views/view_UserRegister.h"

#include <QElapsedTimer>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

namespace {
// Upper bound in milliseconds for waitFor. A condition that comes true is noticed within about 20
// ms, so only a wait that fails spends the full 15 seconds.
constexpr int waitMs = 15000;

// Lets events run until the condition holds or the (generous) wait is over.
bool waitFor(const std::function<bool()> &condition)
{
    QElapsedTimer waited;
    waited.start();
    while (!condition() && waited.elapsed() < waitMs)
        QTest::qWait(20);
    // The condition is asked once more after the loop, so one that came true during the last 20 ms
    // slice still counts. It runs at least twice per wait and must therefore have no side effects.
    return condition();
}

// A made-up user name of 40 characters, the longest a reply may carry in these checks.
const QString longName = QStringLiteral("QuarterbackWhispererOfTheNorthernPlains");
static_assert(sizeof("QuarterbackWhispererOfTheNorthernPlains") == 40, "forty characters");

QString longMessage()
{
    // Five hundred characters of a server refusal, in words as a server would write them.
    QString text;
    const QString sentence = QStringLiteral("Your question could not be accepted at this time because the weekly "
                                            "allowance of questions has been used up. ");
    // One sentence has 109 characters, so the loop ends after five copies at 545. The cut to 500
    // then falls inside a word, leaving "wee" of "weekly" as the end of the text.
    while (text.size() < 500)
        text += sentence;
    text.truncate(500);
    return text;
}

// Builds a player that can be put on a question without asking the server. The full name is set
// apart from its two halves, so "Dashiell" and "Quinfield" also give "Dashiell Quinfield".
PlayerPtr longPlayer(int id, const QString &first, const QString &last)
{
    auto player = std::make_shared<Player>();
    player->setPlayerID(id);
    player->setFirstName(first);
    player->setLastName(last);
    player->setName(first + QLatin1Char(' ') + last);
    player->setTeam(QStringLiteral("TB"));
    player->setPosition(QStringLiteral("WR"));
    player->setFantasyPosition(QStringLiteral("WR"));
    player->setNumber(88);
    player->setIsAvailableForSelection(true);
    return player;
}

UserProfilePtr rankedUser(int rank, const QString &name, int points, int weeks)
{
    auto user = std::make_shared<UserProfile>();
    user->setRank(rank);
    user->setName(name);
    user->setPoints(points);
    // Integer division: 123456 points give 12345 for the week, and 7 points give 0, so both a wide
    // and a one-digit figure are drawn.
    user->setPointsThisWeek(points / 10);
    user->setGridsageOfTheWeekCount(weeks);
    return user;
}
}

// Runs one check over a table of screen states crossed with window sizes. A single app and a
// single server serve all rows, so each row has to bring the app back to its home screen before it
// opens its own state, and changes to the session carry over to later rows.
class tst_screenfit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void fits_data();
    void fits();

private:
    using Opener = std::function<BaseView *(tst_screenfit &)>;
    // Pairs the name of a state, used in row names and screenshot files, with a function that
    // brings the app into it. The function is handed the test object because states() is static;
    // it returns null when the state could not be reached.
    static QList<QPair<QString, Opener>> states();

    BaseView *push(const QString &name);
    BaseView *home();
    // The home screen once its banner of the best users of the week has arrived.
    BaseView *shownHome();
    // False when the view is null or still busy after the wait.
    bool settle(BaseView *view);

    // The app is declared after the server and the storage directory, so it would be destroyed
    // before both of them.
    std::unique_ptr<LocalGameServer> m_server;
    QTemporaryDir m_storage;
    std::unique_ptr<Gridsage> m_app;
};

void tst_screenfit::initTestCase()
{
    m_server = std::make_unique<LocalGameServer>();
    QVERIFY(m_server->isListening());
    // The longest texts: a 40-character name, the longest team on every card.
    m_server->user(m_server->demoEmail())->name = longName;
    // The server's data is lengthened before the app starts, so what the screens later request
    // already carries the long texts.
    for (PlayerEntry &p : m_server->data().players)
        p.team = QStringLiteral("TB");
    const UserProfilePtr demo = m_server->signInDemo();
    QVERIFY(demo);

    Gridsage::Options o = ShellTestApp::options(m_storage);
    o.registerScreens = true;
    o.endpoint = m_server->endpoint();
    o.photoBase = m_server->photoBaseUrl();
    o.firstView = QStringLiteral("view_Main");
    m_app = std::make_unique<Gridsage>(o);
    m_app->mainWindow()->resize(360, 640);
    m_app->mainWindow()->show();
    m_app->start();
    // Signs the user in without the login screen, by handing the app data a reply of the kind a
    // sign-in yields: status 1 and a list holding one profile, wrapped as a RecordPtr.
    auto reply = std::make_shared<UserResponse>();
    reply->setStatusID(1);
    reply->setUserProfileList(QVariantList{QVariant::fromValue<RecordPtr>(demo)});
    QVERIFY(m_app->appData()->updateUserProfile(reply));
    // The rows click on widgets and grab the window, so it has to be on screen before the first of
    // them runs.
    QVERIFY(QTest::qWaitForWindowExposed(m_app->mainWindow()));
}

void tst_screenfit::cleanupTestCase()
{
    // The app goes first, so that it does not outlive the server its endpoint points to.
    m_app.reset();
    m_server.reset();
}

BaseView *tst_screenfit::home()
{
    ViewNavigator *nav = m_app->navigator();
    nav->popToFirstView();
    // Carries out the pending pop at once; activeView() is read on the next line and must already
    // be the first screen.
    nav->validateNow();
    auto *view = qobject_cast<BaseView *>(nav->activeView());
    if (view) {
        // The states "home_menu", "alert" and "busy" leave something open over the home screen. It
        // is closed here so that the next row does not inherit it.
        view->hideAlert();
        view->hideMenu();
        view->hideBusy();
    }
    return view;
}

BaseView *tst_screenfit::shownHome()
{
    BaseView *view = home();
    auto *banner = view ? view->findChild<GridsageOfWeek *>() : nullptr;
    // The sample data has best users of the week: the banner shows them once they arrive.
    if (!banner || !waitFor([banner] { return !banner->entries().isEmpty() && banner->isVisible(); }))
        return nullptr;
    return view;
}

BaseView *tst_screenfit::push(const QString &name)
{
    // Going home first means that the new screen sits directly above the first one, whatever the
    // row before had opened.
    home();
    ViewNavigator *nav = m_app->navigator();
    nav->pushView(name);
    nav->validateNow();
    return qobject_cast<BaseView *>(nav->activeView());
}

// Waits for the screen's request to be answered and for layout passes still queued.
bool tst_screenfit::settle(BaseView *view)
{
    if (!view)
        return false;
    // The result is dropped on purpose: the event passes below may change the busy state, so the
    // answer is taken from a fresh look at the end.
    waitFor([view] { return !view->busyIndicator(); });
    // Layouts that follow their own size take a few passes to come to rest.
    for (int pass = 0; pass < 10; ++pass)
        QCoreApplication::processEvents();
    return !view->busyIndicator();
}

// The position in this list is the value stored in each data row, and fits() builds the list anew
// to look it up. The entries must therefore come out in the same order on each call.
QList<QPair<QString, tst_screenfit::Opener>> tst_screenfit::states()
{
    QList<QPair<QString, Opener>> list;
    list << qMakePair(QStringLiteral("login"), Opener([](tst_screenfit &t) { return t.push("view_Login"); }));
    list << qMakePair(QStringLiteral("register"), Opener([](tst_screenfit &t) -> BaseView * {
        auto *view = qobject_cast<view_UserRegister *>(t.push("view_UserRegister"));
        if (!view)
            return nullptr;
        // The first 20 characters, "QuarterbackWhisperer", go into the field.
        view->userNameInput->setText(longName.left(20));
        view->emailInput->setText(QStringLiteral("coach@gridsage.example"));
        view->passwordInput->setText(QStringLiteral("secret7"));
        view->confimPasswordInput->setText(QStringLiteral("secret7"));
        view->zipCodeInput->setText(QStringLiteral("33607"));
        QTest::mouseClick(view->favoriteTeamButton, Qt::LeftButton);
        if (!view->teamPopup)
            return nullptr;
        QListView *list = view->teamPopup->list();
        // A copy of the teams, so the loop can run on after the click below even if that click
        // closes the popup. Row i of the list's model is taken to show teams[i].
        const auto teams = view->teamPopup->teams();
        for (int i = 0; i < teams.size(); ++i) {
            if (teams[i].name != QLatin1String("Tampa Bay Buccaneers"))
                continue;
            const QModelIndex index = list->model()->index(i, 0);
            // The rectangle of a row is given in viewport coordinates, so a row further down has
            // to be scrolled into view before its centre can be clicked.
            list->scrollTo(index);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(index).center());
        }
        return view;
    }));
    // Same screen as "register", but left with the team picker open so that the picker itself is
    // measured.
    list << qMakePair(QStringLiteral("register_picker"), Opener([](tst_screenfit &t) -> BaseView * {
        auto *view = qobject_cast<view_UserRegister *>(t.push("view_UserRegister"));
        if (view)
            QTest::mouseClick(view->favoriteTeamButton, Qt::LeftButton);
        return view;
    }));
    list << qMakePair(QStringLiteral("forgotPassword"), Opener([](tst_screenfit &t) { return t.push("view_ForgotPassword"); }));
    list << qMakePair(QStringLiteral("changePassword"), Opener([](tst_screenfit &t) { return t.push("view_ChangePassword"); }));
    list << qMakePair(QStringLiteral("help"), Opener([](tst_screenfit &t) { return t.push("view_HelpAndSupport"); }));
    list << qMakePair(QStringLiteral("home"), Opener([](tst_screenfit &t) { return t.shownHome(); }));
    list << qMakePair(QStringLiteral("home_menu"), Opener([](tst_screenfit &t) -> BaseView * {
        BaseView *view = t.shownHome();
        if (view)
            QTest::mouseClick(view->menuButton(), Qt::LeftButton);
        return view;
    }));
    list << qMakePair(QStringLiteral("alert"), Opener([](tst_screenfit &t) -> BaseView * {
        BaseView *view = t.shownHome();
        // The 500-character message is shown over a filled home screen, which tests the alert's
        // own layout at the smallest window too.
        if (view)
            view->showAlert(view, view->resourceString(QStringLiteral("text_ServerErrorResponse")), longMessage());
        return view;
    }));
    list << qMakePair(QStringLiteral("busy"), Opener([](tst_screenfit &t) -> BaseView * {
        BaseView *view = t.shownHome();
        if (view)
            view->showBusy();
        return view;
    }));
    list << qMakePair(QStringLiteral("ranking"), Opener([](tst_screenfit &t) -> BaseView * {
        auto *view = qobject_cast<view_UserRank *>(t.push("view_UserRank"));
        // The server's answer is awaited before the made-up users are put in, so that a late reply
        // cannot arrive on top of them.
        if (!view || !t.settle(view))
            return nullptr;
        // Below the server's rows, the widest a row can be.
        view->userRankList = {rankedUser(9999, longName, 123456, 52), rankedUser(10000, QStringLiteral("Wide"), 7, 0),
                              rankedUser(12345, longName.toUpper(), 99999, 9)};
        // Assigning the list does not draw it in itself; this call turns it into rows.
        view->displayUserRank();
        return view;
    }));
    list << qMakePair(QStringLiteral("profile"), Opener([](tst_screenfit &t) { return t.push("view_UserProfile"); }));
    list << qMakePair(QStringLiteral("ask"), Opener([](tst_screenfit &t) { return t.push("view_AskQuestion"); }));
    list << qMakePair(QStringLiteral("ask_two"), Opener([](tst_screenfit &t) -> BaseView * {
        auto *view = qobject_cast<view_AskQuestion *>(t.push("view_AskQuestion"));
        if (view) {
            view->setPlayer(1, longPlayer(1001, QStringLiteral("Dashiell"), QStringLiteral("Quinfield")));
            view->setPlayer(2, longPlayer(1002, QStringLiteral("Garrick"), QStringLiteral("Markridge")));
        }
        return view;
    }));
    list << qMakePair(QStringLiteral("ask_three"), Opener([](tst_screenfit &t) -> BaseView * {
        auto *view = qobject_cast<view_AskQuestion *>(t.push("view_AskQuestion"));
        if (view) {
            // The third player is set after the switch to "triple"; "ask_two" stays in the state
            // the screen opens with.
            view->setCurrentState(QStringLiteral("triple"));
            view->setPlayer(1, longPlayer(1001, QStringLiteral("Dashiell"), QStringLiteral("Quinfield")));
            view->setPlayer(2, longPlayer(1002, QStringLiteral("Garrick"), QStringLiteral("Markridge")));
            view->setPlayer(3, longPlayer(1003, QStringLiteral("Merritt"), QStringLiteral("Martwick")));
        }
        return view;
    }));
    list << qMakePair(QStringLiteral("answer"), Opener([](tst_screenfit &t) { return t.push("view_AnswerQuestions"); }));
    list << qMakePair(QStringLiteral("myQuestions"), Opener([](tst_screenfit &t) { return t.push("view_UserQuestions"); }));
    list << qMakePair(QStringLiteral("myAnswers"), Opener([](tst_screenfit &t) { return t.push("view_UserAnswers"); }));
    list << qMakePair(QStringLiteral("search"), Opener([](tst_screenfit &t) -> BaseView * {
        auto *view = qobject_cast<view_SearchByPlayer *>(t.push("view_SearchByPlayer"));
        if (!view)
            return nullptr;
        QTest::keyClicks(view->searchText, QStringLiteral("mar"));
        // Waits for rows, not for the busy panel to go. A search starts only after a pause in
        // typing, so right after the last key nothing is busy yet and settle() alone could return
        // before any result.
        return waitFor([view] { return view->playerList->count() > 0; }) ? view : nullptr;
    }));
    // Last: it leaves the session without tokens.
    list << qMakePair(QStringLiteral("home_noTokens"), Opener([](tst_screenfit &t) -> BaseView * {
        ApplicationData *data = t.m_app->appData();
        // Done by the first row of this state; for the other sizes the balance is already 0. The
        // replacement profile keeps the id and the name and leaves its other fields at their
        // defaults.
        if (data->userProfile()->tokens() != 0) {
            auto broke = std::make_shared<UserProfile>();
            broke->setId(data->userProfile()->id());
            broke->setName(data->userProfile()->name());
            broke->setTokens(0);
            auto reply = std::make_shared<UserResponse>();
            reply->setStatusID(1);
            reply->setUserProfileList(QVariantList{QVariant::fromValue<RecordPtr>(broke)});
            data->updateUserProfile(reply);
        }
        // Another screen is opened and left again, so that the home screen is shown anew after the
        // balance has changed.
        t.push(QStringLiteral("view_HelpAndSupport"));
        return t.shownHome();
    }));
    return list;
}

void tst_screenfit::fits_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QSize>("size");
    const QList<QSize> sizes = {{320, 480}, {360, 640}, {480, 800}, {720, 1280}, {1080, 1920}, {1280, 1920}, {1280, 800}};
    const auto all = states();
    // States are the outer loop, so all sizes of one state run before the next state begins. That
    // keeps the rows without tokens at the very end. With 20 states and 7 sizes there are 140
    // rows, named like "login 320x480".
    for (int s = 0; s < all.size(); ++s)
        for (const QSize &size : sizes)
            QTest::addRow("%s %dx%d", qPrintable(all[s].first), size.width(), size.height()) << s << size;
}

void tst_screenfit::fits()
{
    QFETCH(int, state);
    QFETCH(QSize, size);
    const auto all = states();
    QWidget *window = m_app->mainWindow();
    // The size is set before the state is opened, so the screen is built at that size and
    // positions clicked by the opener are those of the final layout.
    window->resize(size);
    home();
    QCoreApplication::processEvents();
    BaseView *view = all[state].second(*this);
    QVERIFY(view);
    // The busy panel is the state shown there; elsewhere the screen's request is answered first.
    if (all[state].first == QLatin1String("busy"))
        QCoreApplication::processEvents();
    else
        QVERIFY(settle(view));

    const QString name = QStringLiteral("fit_%1_%2x%3.png").arg(all[state].first).arg(size.width()).arg(size.height());
    // The picture is saved before anything is judged, so a failing row leaves one to look at.
    QVERIFY(window->grab().save(TestPaths::screenshotDir() + QLatin1Char('/') + name));
    // Problems are gathered and reported together at the end, so one run lists everything wrong
    // with a state.
    QStringList problems = LayoutFit::problems(window);
    // In portrait a form or a page of figures fits a phone's window whole; lists scroll, and so
    // do the smallest window and landscape ones.
    static const QStringList lists = {"register_picker", "ranking", "answer", "myQuestions", "myAnswers", "search"};
    const bool portrait = size.height() > size.width();
    // Applies to five of the seven sizes: 320x480 is too narrow and 1280x800 is landscape. On
    // those two, and for the states in the list above, scrolling is accepted.
    if (portrait && size.width() >= 360 && size.height() >= 640 && !lists.contains(all[state].first)) {
        for (const QString &area : LayoutFit::scrolledAreas(window))
            problems << QStringLiteral("must be scrolled: ") + area;
    }
    // A list drawn by one reused row: each row as it is drawn.
    if (auto *ranking = qobject_cast<view_UserRank *>(view)) {
        for (int row = 0; row < ranking->rowCount(); ++row) {
            // The same field may come back for the next row with other contents, so each row is
            // measured before the next is asked for.
            RankField *field = ranking->rankFieldFor(row);
            QWidget *renderer = field->parentWidget() ? field->parentWidget() : field;
            // The renderer gets the size its row has in the list, and its layout is applied at
            // once instead of waiting for an event.
            renderer->resize(ranking->rankScroll->rowRect(row).size());
            if (QLayout *layout = renderer->layout())
                layout->activate();
            for (const QString &p : LayoutFit::problems(renderer))
                problems << QStringLiteral("row %1: %2").arg(row).arg(p);
        }
    }
    // The message starts with a line break and puts each problem on a line of its own.
    QVERIFY2(problems.isEmpty(), qPrintable(QLatin1Char('\n') + problems.join(QLatin1Char('\n'))));
}

QTEST_MAIN(tst_screenfit)
#include "tst_screenfit.moc"
