/*
 * Builds a whole application around temporary storage and a scripted endpoint, for suites that
 * drive the standings screens. The constructor sets the options and registers the home view, a
 * suite adds its own views with registerView(), and start() shows the window and signs a user in.
 * After that active() and screenshot() look at the result.
 */
#pragma once

#include "ApplicationData.h"
#include "Gridsage.h"
#include "ShellTestApp.h"
#include "TestPaths.h"
#include "platform/View.h"
#include "platform/ViewNavigator.h"
#include "valueObjects/UserResponse.h"
#include "views/BaseView.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

// A plain first screen, standing in for the home screen under the standings screens.
class StandInHome : public BaseView
{
public:
    // Adds nothing to BaseView.
    explicit StandInHome(Gridsage &app, QWidget *parent = nullptr) : BaseView(app, parent) {}
};

// An application with the standings screens, a phone-sized window and the given endpoint.
class StandingsClient
{
public:
    explicit StandingsClient(const QUrl &endpoint)
    {
        Gridsage::Options o = ShellTestApp::options(m_storage);
        o.endpoint = endpoint;
        o.firstView = QStringLiteral("view_Home");
        m_app = std::make_unique<Gridsage>(o);
        m_app->registerView<StandInHome>(QStringLiteral("view_Home"));
    }

    template <class View1>
    void registerView(const QString &name) { m_app->registerView<View1>(name); }

    void start(const UserProfilePtr &signedIn)
    {
        m_app->mainWindow()->resize(360, 640);
        m_app->mainWindow()->show();
        m_app->start();
        // A null profile starts the client signed out. Otherwise the user arrives as a reply with
        // status 1.
        if (signedIn) {
            auto reply = std::make_shared<UserResponse>();
            reply->setStatusID(1);
            // A QVariant remembers the exact type it was given, so the profile is stored as the
            // base RecordPtr.
            reply->setUserProfileList(QVariantList{QVariant::fromValue<RecordPtr>(signedIn)});
            m_app->appData()->updateUserProfile(reply);
        }
        m_app->navigator()->validateNow();
    }

    Gridsage &app() { return *m_app; }
    ViewNavigator *navigator() const { return m_app->navigator(); }
    // Null when the active view is of another type; T needs Q_OBJECT for the cast.
    template <class T>
    T *active() const
    {
        navigator()->validateNow();
        return qobject_cast<T *>(navigator()->activeView());
    }
    bool screenshot(const QString &name) const
    {
        // Layout passes still queued land first.
        QCoreApplication::processEvents();
        return m_app->mainWindow()->grab().save(TestPaths::screenshotDir() + QLatin1Char('/') + name + ".png");
    }

private:
    // Declared before m_app, so the application is destroyed first and its storage folder removed
    // after it.
    QTemporaryDir m_storage;
    std::unique_ptr<Gridsage> m_app;
};
