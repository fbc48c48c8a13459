/*
 * Checks the profile screen and the widgets that make up its rows and top bar. Two tests sign in a
 * demo user on a local game server and reach the screen by clicking through the home menu; one
 * compares the figures with the signed-in profile, the other follows the link to the answers
 * screen. Another opens the screen with a scripted server, or with that server gone, to show that
 * the local profile is enough. The rest build the widgets on their own and check text, signals and
 * geometry. Tests share no state: each creates the server, client or widgets it needs.
 */
#include "LocalGameServer.h"
#include "ScriptedAmfServer.h"
#include "StandingsClient.h"
#include "components/MainMenu.h"
#include "components/MenuTitle.h"
#include "components/MeunField.h"
#include "components/MyProfileAnswered.h"
#include "components/MyProfileField.h"
#include "components/MyProfileTopBar.h"
#include "platform/ActionBarButton.h"
#include "views/view_UserAnswers.h"
#include "views/view_UserProfile.h"

#include <QAbstractButton>
#include <QLabel>
#include <QtTest>

// Qt Test runs these slots in the order declared, and calls a slot ending in _data first to supply
// the rows for the test of the same name.
class tst_userprofile : public QObject
{
    Q_OBJECT
private slots:
    void rowsFromTheSignedInProfile();
    void opensWithoutAskingTheServer_data();
    void opensWithoutAskingTheServer();
    void figuresBeforeAndAfterSetting();
    void halvedBottomPadding_data();
    void halvedBottomPadding();
    void topBarBoxes();
    void myAnswersReachedFromTheProfile();
};

void tst_userprofile::rowsFromTheSignedInProfile()
{
    LocalGameServer server;
    const UserProfilePtr demo = server.signInDemo();
    QVERIFY(demo);
    StandingsClient client(server.endpoint());
    client.registerView<view_UserProfile>("view_UserProfile");
    client.start(demo);
    auto *home = qobject_cast<BaseView *>(client.navigator()->activeView());
    QTest::mouseClick(home->menuButton(), Qt::LeftButton);
    QTest::mouseClick(home->menu()->profile, Qt::LeftButton);
    auto *screen = client.active<view_UserProfile>();
    QVERIFY(screen);
    // The home screen stays beneath the profile, which is what the back button at the end returns
    // to.
    QCOMPARE(client.navigator()->viewNames(), (QStringList{"view_Home", "view_UserProfile"}));

    const MyProfileTopBar *bar = screen->myProfileTopBar;
    QCOMPARE(bar->userName(), demo->name());
    QCOMPARE(bar->nameLabel()->text(), demo->name());
    // The stored value and the label are checked separately, so a setter that updates just one of
    // them is caught.
    QCOMPARE(bar->rank(), demo->rank());
    QCOMPARE(bar->rankBox().label->text(), QString::number(demo->rank()));
    QCOMPARE(bar->pointSeasonBox().label->text(), QString::number(demo->points()));
    QCOMPARE(bar->pointWeekBox().label->text(), QString::number(demo->pointsThisWeek()));
    QCOMPARE(bar->points(), demo->points());
    QCOMPARE(screen->tokensField->infoValue(), QString::number(demo->tokens()));
    QCOMPARE(screen->questionsLeftField->infoValue(), QString::number(demo->remainingQuestionsAllowedThisWeek()));
    QCOMPARE(screen->bestWeeksField->infoValue(), QString::number(demo->gridsageOfTheWeekCount()));
    QCOMPARE(screen->scoringField->infoValue(), QString::number(demo->pointsPer10Correct()));
    // Asked comes before answered: 4 asked and 9 answered must read "4 / 9".
    QCOMPARE(screen->myProfileAnsweredWeek->valueLabel()->text(),
             QStringLiteral("%1 / %2").arg(demo->questionsAskedThisWeek()).arg(demo->questionsAnsweredThisWeek()));
    QCOMPARE(screen->myProfileAnsweredSeason->valueLabel()->text(),
             QStringLiteral("%1 / %2").arg(demo->questionsAskedToDate()).arg(demo->questionsAnsweredToDate()));
    QCOMPARE(screen->weekTitle->titleLabel(), screen->resourceString("text_ProfileThisWeek"));
    // Rows in reading order, under their titles.
    QVERIFY(screen->weekTitle->y() < screen->tokensField->y());
    QVERIFY(screen->myProfileAnsweredWeek->y() < screen->seasonTitle->y());
    QVERIFY(screen->seasonTitle->y() < screen->myProfileAnsweredSeason->y());
    QVERIFY(client.screenshot("profile"));

    QTest::mouseClick(screen->backButton, Qt::LeftButton);
    QCOMPARE(client.navigator()->viewNames(), QStringList{"view_Home"});
}

void tst_userprofile::opensWithoutAskingTheServer_data()
{
    QTest::addColumn<bool>("reachable");
    QTest::newRow("server reachable") << true;
    QTest::newRow("server gone") << false;
}

void tst_userprofile::opensWithoutAskingTheServer()
{
    QFETCH(bool, reachable);
    auto server = std::make_unique<ScriptedAmfServer>();
    const QUrl endpoint = server->endpoint();
    // The endpoint was copied out first, so the client still gets a well-formed address, but one
    // where the server no longer answers.
    if (!reachable)
        server.reset();
    StandingsClient client(endpoint);
    client.registerView<view_UserProfile>("view_UserProfile");
    auto profile = std::make_shared<UserProfile>();
    profile->setId(3);
    profile->setName(QStringLiteral("Quiet One"));
    client.start(profile);
    client.navigator()->pushView("view_UserProfile");
    auto *screen = client.active<view_UserProfile>();
    QVERIFY(screen);
    // A request would go out through the event loop. Running the loop for 300 ms gives a stray one
    // time to reach the server, or to fail and raise an alert, before its absence is checked.
    QTest::qWait(300);
    // The request log exists just in the reachable row. In the other, the missing busy indicator
    // and alert have to show that nothing was tried.
    if (server)
        QCOMPARE(server->requests().size(), 0);
    QVERIFY(!screen->busyIndicator());
    QVERIFY(!screen->alertMessage());
    QCOMPARE(client.active<view_UserProfile>(), screen);
}

void tst_userprofile::figuresBeforeAndAfterSetting()
{
    MyProfileField field;
    MyProfileAnswered answered;
    // A single figure starts as 0, while the answered pair starts blank, so an unset pair can be
    // told from "0 / 0".
    QCOMPARE(field.infoValue(), QStringLiteral("0"));
    QCOMPARE(field.rightLabel()->text(), QStringLiteral("0"));
    QCOMPARE(answered.value1Text(), QString());
    QCOMPARE(answered.value2Text(), QString());
    QCOMPARE(answered.valueLabel()->text(), QString());

    QSignalSpy changed(&field, &MyProfileField::infoValueChanged);
    field.setValueDisplay(-3);
    QCOMPARE(field.rightLabel()->text(), QStringLiteral("-3"));
    QCOMPARE(changed.size(), 1);
    // Setting the value it already has must stay silent: the spy's count remains 1.
    field.setValueDisplay(-3);
    QCOMPARE(changed.size(), 1);
    answered.setValue1(-1);
    answered.setValue2(12);
    QCOMPARE(answered.valueLabel()->text(), QStringLiteral("-1 / 12"));

    QSignalSpy caption(&field, &MyProfileField::infoLabelChanged);
    field.setInfoLabel(QStringLiteral("Tokens"));
    QCOMPARE(field.leftLabel()->text(), QStringLiteral("Tokens"));
    QCOMPARE(caption.size(), 1);
}

void tst_userprofile::halvedBottomPadding_data()
{
    // p is 1.5 % of the width, and bottom is half of p rounded down. At 640, p is 9.6 and its half
    // 4.8 becomes 4; at 720, 5.4 becomes 5; at 100, 0.75 becomes 0, so the bottom padding
    // vanishes.
    QTest::addColumn<int>("width");
    QTest::addColumn<double>("p");
    QTest::addColumn<int>("bottom");
    QTest::newRow("640") << 640 << 9.6 << 4;
    QTest::newRow("720") << 720 << 10.8 << 5;
    QTest::newRow("360") << 360 << 5.4 << 2;
    QTest::newRow("100") << 100 << 1.5 << 0;
}

void tst_userprofile::halvedBottomPadding()
{
    QFETCH(int, width);
    QFETCH(double, p);
    QFETCH(int, bottom);
    MyProfileField field;
    MyProfileAnswered answered;
    MyProfileTopBar bar;
    // The padding depends on the width, so each widget is shown before it is measured. The width
    // is compared too, so a platform that imposes another window size fails here and not in the
    // padding checks.
    for (QWidget *w : std::initializer_list<QWidget *>{&field, &answered, &bar}) {
        w->resize(width, 60);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(w->width(), width);
    }
    // QCOMPARE compares doubles with a small tolerance, so a computed 1.5 % of 640 need not match
    // 9.6 to the last bit.
    QCOMPARE(field.unit().p, p);
    QCOMPARE(field.unit().halfBottom, bottom);
    QCOMPARE(answered.unit().halfBottom, bottom);
    QCOMPARE(bar.unit().halfBottom, bottom);
    // The figure's label sits p in from the box's left and top, and ends the halved
    // padding above its bottom.
    for (const QLabel *label : {field.rightLabel(), answered.valueLabel()}) {
        const QWidget *box = label->parentWidget();
        // The box takes 15 % of the width: 96 at 640, 15 at 100. Unlike the bottom padding, the
        // left and top insets round to the nearest pixel, so 9.6 gives 10 and 1.5 gives 2.
        QCOMPARE(box->width(), qRound(0.15 * width));
        QCOMPARE(label->x(), qRound(p));
        QCOMPARE(label->y(), qRound(p));
        // One pixel of slack absorbs rounding, since p is fractional and label positions and
        // heights are whole.
        QVERIFY(qAbs(box->height() - (label->y() + label->height()) - bottom) <= 1);
    }
    // The caption's inset counts from the contents rectangle, not the widget's edge, so margins on
    // the field shift it.
    QCOMPARE(field.leftLabel()->x(), field.contentsRect().left() + qRound(p));
}

void tst_userprofile::topBarBoxes()
{
    MyProfileTopBar bar;
    bar.resize(640, 80);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    // The values are set after the bar is on screen, so labels and boxes must follow later
    // changes. The negative rank and the zero must appear as plain numbers, not as blanks.
    bar.setUserName(QStringLiteral("Header Person"));
    bar.setRank(-2);
    bar.setPointsSeason(1200);
    bar.setPointsWeek(0);
    const QList<MyProfileTopBar::Box> boxes{bar.rankBox(), bar.pointSeasonBox(), bar.pointWeekBox()};
    for (const MyProfileTopBar::Box &b : boxes) {
        QCOMPARE(b.box->width(), 96);  // 15 % of 640
        QCOMPARE(b.label->x(), 10);    // p = 9.6
        QCOMPARE(b.label->y(), 10);
    }
    QCOMPARE(bar.rankBox().label->text(), QStringLiteral("-2"));
    QCOMPARE(bar.pointSeasonBox().label->text(), QStringLiteral("1200"));
    QCOMPARE(bar.pointWeekBox().label->text(), QStringLiteral("0"));
    // Rank, season, week from left to right, the name before them.
    QVERIFY(bar.nameLabel()->geometry().right() < bar.rankBox().box->x());
    QVERIFY(bar.rankBox().box->x() < bar.pointSeasonBox().box->x());
    QVERIFY(bar.pointSeasonBox().box->x() < bar.pointWeekBox().box->x());
}

void tst_userprofile::myAnswersReachedFromTheProfile()
{
    LocalGameServer server;
    const UserProfilePtr demo = server.signInDemo();
    QVERIFY(demo);
    StandingsClient client(server.endpoint());
    client.registerView<view_UserProfile>("view_UserProfile");
    client.registerView<view_UserAnswers>("view_UserAnswers");
    client.start(demo);
    auto *home = qobject_cast<BaseView *>(client.navigator()->activeView());
    QTest::mouseClick(home->menuButton(), Qt::LeftButton);
    QTest::mouseClick(home->menu()->profile, Qt::LeftButton);
    auto *screen = client.active<view_UserProfile>();
    QVERIFY(screen);
    // In sight beside the week's answered row, under the questions answered this week.
    QVERIFY(screen->myAnswersLink->isVisible());
    QCOMPARE(screen->myAnswersLink->text(), screen->resourceString("text_ProfileMyAnswers"));
    QVERIFY(screen->myAnswersLink->y() > screen->myProfileAnsweredWeek->y());
    QVERIFY(screen->myAnswersLink->y() < screen->seasonTitle->y());
    QVERIFY(client.screenshot("profile_my_answers_link"));

    // As the menu's "answers" selection: back to the first screen, then the my-answers screen.
    QTest::mouseClick(screen->myAnswersLink, Qt::LeftButton);
    auto *answers = client.active<view_UserAnswers>();
    QVERIFY(answers);
    // The profile is no longer on the stack, so going back from the answers leads home.
    QCOMPARE(client.navigator()->viewNames(), (QStringList{"view_Home", "view_UserAnswers"}));
    // It fetches the questions answered this week, and shows them or says there are none.
    QTRY_VERIFY_WITH_TIMEOUT(!answers->questionGroup->children().isEmpty() || answers->alertMessage(), 10000);
}

QTEST_MAIN(tst_userprofile)
#include "tst_userprofile.moc"
