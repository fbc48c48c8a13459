#include "Gridsage.h"

#include "ApplicationData.h"
#include "BuildSettings.h"
#include "components/PlayerPhotoCache.h"
#include "platform/FirstFrame.h"
#include "platform/Theme.h"
#include "platform/SecureStore.h"
#include "platform/SplashScreen.h"
#include "platform/View.h"
#include "platform/ViewNavigator.h"
#include "remoting/RemoteService.h"
#include "skins/SkinCatalog.h"
#include "views/ViewCatalog.h"

#include <QCoreApplication>
#include <QFont>
#include <QApplication>

Gridsage::Gridsage(QObject *parent) : Gridsage(Options(), parent) {}

Gridsage::Gridsage(Options options, QObject *parent)
    : QObject(parent), m_options(std::move(options)), m_navigator(std::make_unique<ViewNavigator>()),
      m_bundle(ResourceBundle::load(QStringLiteral("main"))),
      m_store(new SecureStore(m_options.secureStoreService, this)), m_persistence(m_options.storageFolder)
{
    SkinCatalog::install();
    // Every text, a control's without a font of its own too, in the packaged face.
    QFont font = QApplication::font();
    font.setFamily(Theme::fontFamily());
    QApplication::setFont(font);
    m_navigator->setWindowTitle(QStringLiteral("Gridsage"));
    const QUrl photoBase = m_options.photoBase.isEmpty() ? QUrl(QString::fromLatin1(BuildSettings::photoBase))
                                                         : m_options.photoBase;
    m_photoCache = new PlayerPhotoCache(m_options.storageFolder, photoBase, m_navigator.get());
    if (m_options.registerScreens)
        ViewCatalog::registerAll(*this);
    connect(m_navigator.get(), &ViewNavigator::stackChanged, this, [this] {
        if (m_started)
            saveStack();
    });
}

Gridsage::~Gridsage()
{
    // Screens reach back into the application object while they go.
    m_navigator.reset();
}

QUrl Gridsage::endpoint() const
{
    return m_options.endpoint.isEmpty() ? RemoteService::defaultEndpoint() : m_options.endpoint;
}

QWidget *Gridsage::mainWindow() const
{
    return m_navigator.get();
}

void Gridsage::registerFactory(const QString &className, std::function<View *()> creator)
{
    m_navigator->factory().registerView(className, std::move(creator));
}

void Gridsage::start()
{
    if (m_started)
        return;
    if (m_options.showSplash && m_options.splashMinimumMs > 0)
        m_splash = new SplashScreen(m_navigator.get(), m_options.splashMinimumMs);

    m_appData = new ApplicationData(m_store, this);
    emit appDataChanged();
    if (QCoreApplication *app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &Gridsage::onExiting);
    m_navigator->setTransitionsEnabled(false);
    m_connectivity = new ConnectivityTracker(m_appData, m_options.network, this);
    m_connectivity->start();

    if (!restoreSavedStack())
        m_navigator->pushView(m_options.firstView);
    m_navigator->validateNow();
    m_started = true;
    if (m_splash)
        m_splash->dismiss();
    // Loading the network status backend and writing the file both cost a few milliseconds
    // that the first screen need not wait for. A change in between saves by itself.
    FirstFrame::after(m_navigator.get(), this, [this] {
        m_connectivity->listen();
        saveStack();
    });
}

bool Gridsage::restoreSavedStack()
{
    if (!m_options.persistNavigatorState)
        return false;
    const std::optional<QStringList> saved = m_persistence.load();
    // Every launch begins signed out. A stack saved while someone was signed in starts at
    // the home screen and would run with user id 0; only a stack that still begins at the
    // sign-in screen is taken back (the sign-in screen then applies the remembered sign-in).
    if (!saved || saved->first() != m_options.firstView)
        return false;
    return m_navigator->restoreStack(*saved);
}

void Gridsage::saveStack()
{
    if (m_options.persistNavigatorState && !m_exited)
        m_persistence.save(m_navigator->viewNames());
}

void Gridsage::onExiting()
{
    if (m_connectivity)
        m_connectivity->stop();
    saveStack();
    m_exited = true;
}
