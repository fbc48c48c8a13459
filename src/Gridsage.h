#pragma once

#include "ConnectivityTracker.h"
#include "platform/PersistenceManager.h"
#include "platform/ResourceBundle.h"

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <memory>

class ApplicationData;
class PlayerPhotoCache;
class SecureStore;
class SplashScreen;
class ViewNavigator;

// The application object: owns the window with the screen stack, the session state, the
// resource bundle, the encrypted store and the saved stack.
class Gridsage : public QObject
{
    Q_OBJECT
    Q_PROPERTY(ApplicationData *appData READ appData NOTIFY appDataChanged)

public:
    struct Options {
        QString firstView = QStringLiteral("view_Login");
        int applicationDPI = 320;
        int splashMinimumMs = 500;
        bool persistNavigatorState = true;
        // The private storage folder; empty: QStandardPaths::AppDataLocation.
        QString storageFolder;
        // The photo server's base (ends in "/images/player/"); empty: the build's.
        QUrl photoBase;
        // The secret-store service that holds the remembered sign-in.
        QString secureStoreService = QStringLiteral("Gridsage");
        ConnectivityTracker::Platform network = ConnectivityTracker::Platform::system();
        // Register the client's screens (tests may register their own instead).
        bool registerScreens = true;
        bool showSplash = true;
        // The AMF endpoint that the screens' service clients call; empty: the build's server.
        QUrl endpoint;
    };

    explicit Gridsage(QObject *parent = nullptr);
    explicit Gridsage(Options options, QObject *parent = nullptr);
    ~Gridsage() override;

    // The application is complete: make the session state, listen for the exit, switch off
    // transitions, start tracking connectivity; then show the saved stack or the first screen.
    void start();

    const Options &options() const { return m_options; }
    int applicationDPI() const { return m_options.applicationDPI; }
    // The endpoint of the game server for the screens' service clients.
    QUrl endpoint() const;
    QWidget *mainWindow() const;
    ViewNavigator *navigator() const { return m_navigator.get(); }
    // Null until start(), then the same object for the whole run.
    ApplicationData *appData() const { return m_appData; }
    const ResourceBundle &resourceManager() const { return m_bundle; }
    SecureStore *secureStore() const { return m_store; }
    PersistenceManager &persistenceManager() { return m_persistence; }
    ConnectivityTracker *connectivity() const { return m_connectivity; }
    // The player photo cache; attached to the main window, where the photo widgets find it.
    PlayerPhotoCache *playerPhotoCache() const { return m_photoCache; }

    template <class ViewClass>
    void registerView(const QString &className);

signals:
    void appDataChanged();

private:
    void registerFactory(const QString &className, std::function<class View *()> creator);
    void onExiting();
    void saveStack();
    bool restoreSavedStack();

    Options m_options;
    std::unique_ptr<ViewNavigator> m_navigator;
    ResourceBundle m_bundle;
    SecureStore *m_store;
    PersistenceManager m_persistence;
    ApplicationData *m_appData = nullptr;
    ConnectivityTracker *m_connectivity = nullptr;
    PlayerPhotoCache *m_photoCache = nullptr;
    QPointer<SplashScreen> m_splash;
    bool m_started = false;
    bool m_exited = false;
};

template <class ViewClass>
void Gridsage::registerView(const QString &className)
{
    registerFactory(className, [this] { return new ViewClass(*this); });
}
