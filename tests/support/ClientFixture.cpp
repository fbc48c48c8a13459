/*
 * Runs the client inside tests and records the web addresses it opens. The constructor fills the
 * options once and make() builds the application from them, so restart() gets a new application on
 * the same storage. start() then shows the window and makes the first screen. Before an
 * application is dropped, its secret store is settled, so that no pending job is cut off.
 */
#include "WaitingStore.h"
#include "ClientFixture.h"

#include "platform/SecureStore.h"
#include "platform/View.h"
#include "platform/ViewNavigator.h"

#include <QDesktopServices>

ClientFixture::ClientFixture(const QUrl &endpoint, const QString &firstView)
    : m_options(ShellTestApp::options(m_storage))
{
    m_options.endpoint = endpoint;
    m_options.firstView = firstView;
    make();
}

ClientFixture::~ClientFixture()
{
    // Leave nothing behind in the secret store of the session.
    if (m_app && m_app->secureStore()) {
        WaitingStore store(*m_app->secureStore());
        // What the run still asked of the store finishes first: a keyring job cut off
        // half-way leaves its library's half behind.
        store.settle();
        // An unknown availability counts as unavailable, and the store is then left alone.
        if (m_app->secureStore()->isAvailable().value_or(false))
            store.reset();
    }
}

void ClientFixture::make()
{
    m_app = std::make_unique<Gridsage>(m_options);
}

ViewNavigator *ClientFixture::navigator() const
{
    return m_app->navigator();
}

void ClientFixture::start()
{
    QWidget *window = m_app->mainWindow();
    window->resize(width, height);
    window->show();
    m_app->start();
    navigator()->validateNow();
}

void ClientFixture::restart()
{
    if (m_app && m_app->secureStore())
        WaitingStore(*m_app->secureStore()).settle();
    // The old application is gone before the new one opens the same storage.
    m_app.reset();
    make();
}

View *ClientFixture::activeView() const
{
    navigator()->validateNow();
    return navigator()->activeView();
}

QStringList ClientFixture::stack() const
{
    return navigator()->viewNames();
}

UserResponsePtr ClientFixture::acceptedReply(const QString &name, int tokens)
{
    auto profile = std::make_shared<UserProfile>();
    profile->setName(name);
    profile->setTokens(tokens);
    auto reply = std::make_shared<UserResponse>();
    reply->setStatusID(1);
    reply->setUserProfileList(QVariantList{QVariant::fromValue(RecordPtr(profile))});
    return reply;
}

UrlRecorder::UrlRecorder()
{
    // URL handlers belong to the whole process, so the destructor must take both back before this
    // object dies.
    QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open");
}

UrlRecorder::~UrlRecorder()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}
