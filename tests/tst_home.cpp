#include "ApplicationData.h"
#include "BuildSettings.h"
#include "ClientFixture.h"
#include "TestPaths.h"
#include "components/GridsageOfWeek.h"
#include "components/MainMenu.h"
#include "components/UsernameTopBar.h"
#include "platform/ActionBarButton.h"
#include "platform/SkinnableButton.h"
#include "platform/ViewNavigator.h"
#include "views/view_Main.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {
// Stands in for a destination that the home screen opens.
class ProbeScreen : public BaseView
{
public:
    using BaseView::BaseView;
};

// The index of a widget in the home screen's main column (-1 when it is not there).
int columnIndex(view_Main *home, QWidget *widget)
{
    const QLayout *layout = nullptr;
    // The main column is the layout that holds the banner.
    for (QLayout *l : home->contentArea()->findChildren<QLayout *>()) {
        if (l->indexOf(home->banner) >= 0)
            layout = l;
    }
    return layout ? layout->indexOf(widget) : -1;
}
}

class tst_home : public QObject
{
    Q_OBJECT

private slots:
    void stateFollowsTokens_data();
    void stateFollowsTokens();
    void stateIsDecidedOnEveryShowing();
    void answerButtonsLeadToTheSameScreen();
    void askButtonWithoutAskScreenStays();
    void newsOpensTheNewsPage();
    void userBarShowsTheUser();
    void tapBesideTheOpenMenu_data();
    void tapBesideTheOpenMenu();

private:
    struct Home {
        std::unique_ptr<ClientFixture> client;
        view_Main *view = nullptr;
    };
    // The home screen as the first screen, for a user with the given tokens.
    static Home homeWith(int tokens, const QStringList &probes = {});
};

tst_home::Home tst_home::homeWith(int tokens, const QStringList &probes)
{
    Home h;
    h.client = std::make_unique<ClientFixture>(QUrl(), QStringLiteral("view_Main"));
    Gridsage &app = h.client->app();
    app.registerView<view_Main>(QStringLiteral("view_Main"));
    for (const QString &name : probes)
        app.registerView<ProbeScreen>(name);
    // Signed in before the first showing, as after the sign-in screen.
    h.client->start();
    app.appData()->updateUserProfile(ClientFixture::acceptedReply(QStringLiteral("gridiron_fan"), tokens));
    app.navigator()->replaceView(QStringLiteral("view_Main"));
    h.view = h.client->active<view_Main>();
    return h;
}

void tst_home::stateFollowsTokens_data()
{
    QTest::addColumn<int>("tokens");
    QTest::addColumn<QString>("state");
    QTest::newRow("several") << 5 << "credits";
    QTest::newRow("one") << 1 << "credits";
    QTest::newRow("none") << 0 << "noCredits";
    QTest::newRow("negative") << -3 << "noCredits";
}

void tst_home::stateFollowsTokens()
{
    QFETCH(int, tokens);
    QFETCH(QString, state);
    Home h = homeWith(tokens);
    QVERIFY(h.view);
    QCOMPARE(h.view->currentState(), state);

    const bool credits = state == QLatin1String("credits");
    QCOMPARE(h.view->askBtn->isVisible(), credits);
    QCOMPARE(h.view->creditsAnswerBtn->isVisible(), credits);
    QCOMPARE(h.view->answerBtn->isVisible(), !credits);
    QCOMPARE(h.view->newsBtn->isVisible(), true);

    // The group of the state stands right after the banner; the other is out of the column.
    QWidget *shown = credits ? h.view->creditsGroup : h.view->noCreditsGroup;
    QWidget *other = credits ? h.view->noCreditsGroup : h.view->creditsGroup;
    QCOMPARE(columnIndex(h.view, shown), columnIndex(h.view, h.view->banner) + 1);
    QCOMPARE(columnIndex(h.view, other), -1);
    // Nothing has arrived for the banner yet: it takes no room.
    QVERIFY(h.view->banner->isHidden());
}

void tst_home::stateIsDecidedOnEveryShowing()
{
    Home h = homeWith(0, {QStringLiteral("view_Probe")});
    QCOMPARE(h.view->currentState(), QStringLiteral("noCredits"));

    // A new count does not move the screen on display.
    Gridsage &app = h.client->app();
    app.appData()->updateUserProfile(ClientFixture::acceptedReply(QStringLiteral("gridiron_fan"), 1));
    QCOMPARE(h.view->currentState(), QStringLiteral("noCredits"));

    // Coming back makes a new home screen, which takes the new count.
    app.navigator()->pushView(QStringLiteral("view_Probe"));
    h.client->activeView();
    app.navigator()->popView();
    auto *again = h.client->active<view_Main>();
    QVERIFY(again);
    QCOMPARE(again->currentState(), QStringLiteral("credits"));
}

void tst_home::answerButtonsLeadToTheSameScreen()
{
    Home h = homeWith(0, {QStringLiteral("view_AnswerQuestions")});
    QTest::mouseClick(h.view->answerBtn, Qt::LeftButton);
    QCOMPARE(h.client->stack(), QStringList({"view_Main", "view_AnswerQuestions"}));
    QVERIFY(h.client->activeView()->inherits("BaseView"));

    Gridsage &app = h.client->app();
    app.appData()->updateUserProfile(ClientFixture::acceptedReply(QStringLiteral("gridiron_fan"), 2));
    app.navigator()->popView();
    auto *home = h.client->active<view_Main>();
    QVERIFY(home);
    QCOMPARE(home->currentState(), QStringLiteral("credits"));
    // A double tap, both taps before the screen changes: one answer screen.
    QTest::mouseClick(home->creditsAnswerBtn, Qt::LeftButton);
    QTest::mouseClick(home->creditsAnswerBtn, Qt::LeftButton);
    QCOMPARE(h.client->stack(), QStringList({"view_Main", "view_AnswerQuestions"}));
}

void tst_home::askButtonWithoutAskScreenStays()
{
    Home h = homeWith(3);
    QTest::mouseClick(h.view->askBtn, Qt::LeftButton);
    QCOMPARE(h.client->stack(), QStringList({"view_Main"}));
    QCOMPARE(h.client->activeView(), h.view);
}

void tst_home::newsOpensTheNewsPage()
{
    UrlRecorder browser;
    Home h = homeWith(0);
    QTest::mouseClick(h.view->newsBtn, Qt::LeftButton);
    QCOMPARE(browser.urls, QList<QUrl>({QUrl(QString::fromUtf8(BuildSettings::pagesBase) + "/news.html")}));
}

void tst_home::userBarShowsTheUser()
{
    Home h = homeWith(7);
    QCOMPARE(h.view->userBar->userName(), QStringLiteral("gridiron_fan"));
    QCOMPARE(h.view->userBar->valueText(), QStringLiteral("7"));
    QVERIFY(!h.view->userBar->labelField().isEmpty());
    QVERIFY(!h.view->userBar->labelField().startsWith(QLatin1String("text_")));
    // The action bar keeps its logo and all three buttons here.
    QVERIFY(h.view->actionBarVisible());
    QVERIFY(h.view->menuButton()->isVisible());
    QVERIFY(h.view->homeButton()->isVisible());
    QVERIFY(h.view->helpButton()->isVisible());
    QVERIFY(h.view->titleLogo()->isVisible());
}

QTEST_MAIN(tst_home)
void tst_home::tapBesideTheOpenMenu_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("beside the menu, on the news button") << "newsBtn";
    QTest::newRow("beside the menu, on the answer button") << "creditsAnswerBtn";
}

void tst_home::tapBesideTheOpenMenu()
{
    // A tap beside the open menu closes it and reaches nothing; the same tap with the menu
    // closed reaches the button there.
    QFETCH(QString, button);
    UrlRecorder browser;
    Home h = homeWith(5, {QStringLiteral("view_AnswerQuestions")});
    QWidget *window = h.client->app().mainWindow();
    QAbstractButton *target = button == QLatin1String("newsBtn") ? h.view->newsBtn : h.view->creditsAnswerBtn;
    QTest::mouseClick(h.view->menuButton(), Qt::LeftButton);
    MainMenu *menu = h.view->menu();
    QVERIFY(menu && menu->isVisible());
    const int besideX = menu->mapTo(window, QPoint(menu->width(), 0)).x() + 16;
    const QPoint onTarget = target->mapTo(window, target->rect().center());
    const QPoint beside(besideX, onTarget.y());
    QVERIFY(target->rect().contains(target->mapFrom(window, beside)));
    const QImage shown = window->grab().toImage();
    QVERIFY(shown.save(TestPaths::screenshotDir() + QStringLiteral("/home_menu_shaded.png")));

    QWidget *hit = window->childAt(beside);
    QVERIFY(hit);
    QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(window, beside));
    QVERIFY(!menu->isVisible());
    QVERIFY(browser.urls.isEmpty());
    QCOMPARE(h.client->stack(), QStringList({"view_Main"}));
    // Beside the shown menu the screen was dimmed.
    const QImage closed = window->grab().toImage();
    QVERIFY(qGray(shown.pixel(besideX, 10 + menu->mapTo(window, QPoint(0, 0)).y()))
            < qGray(closed.pixel(besideX, 10 + menu->mapTo(window, QPoint(0, 0)).y())) - 30);

    hit = window->childAt(beside);
    QVERIFY(hit == target || target->isAncestorOf(hit));
    QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(window, beside));
    if (target == h.view->newsBtn)
        QCOMPARE(browser.urls.size(), 1);
    else
        QCOMPARE(h.client->stack(), QStringList({"view_Main", "view_AnswerQuestions"}));
}

#include "tst_home.moc"
