/*
 * Drives a whole client application from a test. The constructor sets up the application on
 * temporary storage and registers the screens under the names the navigator uses; start must then
 * show the window before screens are pushed or clicked. A session comes either from signIn, over
 * the network, or from setProfile, by hand, and both end in updateUserProfile. Navigation helpers
 * call validateNow so that pending view changes are applied before a test looks at the result.
 */
#include "WaitingStore.h"
#include "QuestionClient.h"

#include "ApplicationData.h"
#include "HeldReplies.h"
#include "LocalGameServer.h"
#include "components/SkinnablePopupContainer_AlertMessage.h"
#include "platform/ActionBarButton.h"
#include "platform/SkinnableButton.h"
#include "ShellTestApp.h"
#include "TestPaths.h"
#include "platform/SecureStore.h"
#include "platform/ViewNavigator.h"
#include "remoting/Responder.h"
#include "services/QuestionService.h"
#include "services/UserService.h"
#include "valueObjects/UserResponse.h"
#include "views/view_AnswerQuestions.h"
#include "views/view_AskQuestion.h"
#include "views/view_SearchByPlayer.h"
#include "views/view_UserAnswers.h"
#include "views/view_UserQuestions.h"

#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

TestHomeView::TestHomeView(Gridsage &app, QWidget *parent) : BaseView(app, parent)
{
    auto *column = new QVBoxLayout(contentArea());
    column->addWidget(new QLabel(QStringLiteral("Home"), contentArea()));
}

QuestionClient::QuestionClient(const QUrl &endpoint, const QUrl &photoBase, Search search)
{
    Gridsage::Options options = ShellTestApp::options(m_storage);
    options.endpoint = endpoint;
    // Without a photo server the photos stay empty (a closed port answers at once).
    options.photoBase = photoBase.isEmpty() ? QUrl(QStringLiteral("http://127.0.0.1:1/images/player/")) : photoBase;
    options.firstView = QStringLiteral("view_TestHome");
    // Each client starts at its first view instead of a stack saved by an earlier run.
    options.persistNavigatorState = false;
    m_app = std::make_unique<Gridsage>(options);
    m_app->registerView<TestHomeView>(QStringLiteral("view_TestHome"));
    m_app->registerView<TestCoverView>(QStringLiteral("view_TestCover"));
    // Both variants register under the same name, so the screens that push the player search need
    // not know which one they get.
    if (search == Search::Real)
        m_app->registerView<view_SearchByPlayer>(QStringLiteral("view_SearchByPlayer"));
    else
        m_app->registerView<TestSearchView>(QStringLiteral("view_SearchByPlayer"));
    m_app->registerView<view_AskQuestion>(QStringLiteral("view_AskQuestion"));
    m_app->registerView<view_AnswerQuestions>(QStringLiteral("view_AnswerQuestions"));
    m_app->registerView<view_UserQuestions>(QStringLiteral("view_UserQuestions"));
    m_app->registerView<view_UserAnswers>(QStringLiteral("view_UserAnswers"));
}

QuestionClient::~QuestionClient()
{
    if (m_app && m_app->secureStore()) {
        WaitingStore store(*m_app->secureStore());
        // What the run still asked of the store finishes first: a keyring job cut off
        // half-way leaves its library's half behind.
        store.settle();
        // An availability that is not yet known counts as not available, and then nothing is
        // reset.
        if (m_app->secureStore()->isAvailable().value_or(false))
            store.reset();
    }
}

ViewNavigator *QuestionClient::navigator() const
{
    return m_app->navigator();
}

void QuestionClient::start()
{
    QWidget *window = m_app->mainWindow();
    // The size is set before the window is shown, so the first layout is already made at phone
    // size.
    window->resize(width, height);
    window->show();
    m_app->start();
    navigator()->validateNow();
}

bool QuestionClient::signIn(const QString &email, const QString &password)
{
    // The call goes through a service of its own, not through a sign-in screen. It returns false
    // when no result arrives within 10 seconds; otherwise the session decides whether the reply is
    // accepted.
    UserService users(m_app->endpoint());
    Responder responder;
    QSignalSpy results(&responder, &Responder::result);
    responder.watch(users.userSignIn(email, password));
    if (!results.wait(10000))
        return false;
    return m_app->appData()->updateUserProfile(Responder::recordOf<UserResponse>(results.first().first()));
}

void QuestionClient::setProfile(int id, const QString &name, int tokens)
{
    auto profile = std::make_shared<UserProfile>();
    profile->setId(id);
    profile->setName(name);
    profile->setTokens(tokens);
    // Wraps the profile in a reply with status 1, the form a successful sign-in has, so the
    // session takes it by the same path.
    auto reply = std::make_shared<UserResponse>();
    reply->setStatusID(1);
    reply->setUserProfileList(QVariantList{QVariant::fromValue<RecordPtr>(profile)});
    m_app->appData()->updateUserProfile(reply);
}

View *QuestionClient::activeView() const
{
    // Without this a push or pop still pending would leave the previous view as the answer.
    navigator()->validateNow();
    return navigator()->activeView();
}

QStringList QuestionClient::stack() const
{
    navigator()->validateNow();
    return navigator()->viewNames();
}

bool QuestionClient::push(const QString &name)
{
    const bool pushed = navigator()->pushView(name);
    navigator()->validateNow();
    return pushed;
}

void QuestionClient::pop()
{
    navigator()->popView();
    navigator()->validateNow();
}

void QuestionClient::screenshot(const QString &name) const
{
    QWidget *window = m_app->mainWindow();
    window->grab().save(TestPaths::screenshotDir() + QLatin1Char('/') + name + QStringLiteral(".png"));
}

QString QuestionClient::alertText(const BaseView *screen)
{
    // Joins header and message as texts does, so a test can compare the two strings directly.
    const auto *alert = screen->alertMessage();
    return alert ? alert->header + QStringLiteral(" / ") + alert->message : QString();
}

QString QuestionClient::texts(const BaseView *screen, const char *headerKey, const char *messageKey)
{
    return screen->resourceString(QString::fromLatin1(headerKey)) + QStringLiteral(" / ") +
           screen->resourceString(QString::fromLatin1(messageKey));
}

void QuestionClient::closeAlert(BaseView *screen)
{
    // With no alert open, nothing is clicked.
    if (auto *alert = screen->alertMessage())
        QTest::mouseClick(alert->closeButton(), Qt::LeftButton);
    navigator()->validateNow();
}

// Plays out a reply that arrives after its screen has gone. The caller must have submitted already
// and have the reply parked in held. The checks are Qt Test macros: a failed one returns from this
// helper only, and the calling test runs on.
void QuestionClient::expectLateAcceptance(BaseView *screen, LocalGameServer &server, HeldReplies &held,
                                          const QString &operation, const QString &then, int tokensIfKept)
{
    // The guarded pointer turns null when the screen is destroyed. Waiting for that ensures the
    // reply finds no screen to answer to.
    QPointer<BaseView> leaving = screen;
    QTest::mouseClick(leaving->homeButton(), Qt::LeftButton);
    QTRY_VERIFY(!leaving);
    ApplicationData *session = app().appData();
    // The other-user case signs out as well, before the second account signs in.
    if (then != QLatin1String("home"))
        session->signOut();
    if (then == QLatin1String("other user"))
        QVERIFY(signIn(server.noTokensEmail(), server.noTokensPassword()));
    // A signed-out session has user id 0.
    const int expectedId = then == QLatin1String("home")       ? server.demoUserId()
                           : then == QLatin1String("sign out") ? 0
                                                               : server.noTokensUserId();
    // Outside the home case the token count is read before the release, so a late reply that
    // altered it would show. For home the caller gives the count the accepted reply should bring.
    const int expectedTokens = then == QLatin1String("home") ? tokensIfKept : session->userProfile()->tokens();
    const QStringList before = stack();

    QVERIFY(held.release(operation));
    // The session lets go of the client it kept once the reply is in.
    QTRY_VERIFY(session->findChildren<QuestionService *>().isEmpty());
    // Leaves time for a late change of view or profile to happen, since the checks below expect
    // none beyond the accepted profile.
    QTest::qWait(50);
    QCOMPARE(session->userProfile()->id(), expectedId);
    QCOMPARE(session->userProfile()->tokens(), expectedTokens);
    QCOMPARE(stack(), before);
}
