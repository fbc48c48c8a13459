#pragma once

#include "Gridsage.h"
#include "ShellTestApp.h"
#include "valueObjects/UserProfile.h"
#include "valueObjects/UserResponse.h"

#include <QObject>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

class View;
class ViewNavigator;

// The client as a suite drives it: an application object with temporary storage and its own
// secret-store service, a phone-sized window, the screens the suite registers, and the game
// server endpoint it is given.
class ClientFixture
{
public:
    explicit ClientFixture(const QUrl &endpoint = QUrl(), const QString &firstView = QStringLiteral("view_Login"));
    ~ClientFixture();

    Gridsage &app() { return *m_app; }
    ViewNavigator *navigator() const;
    // Shows the window and starts the application; the first screen is made at once.
    void start();
    // The screen on display, after pending changes of the stack.
    View *activeView() const;
    template <class T>
    T *active() const { return qobject_cast<T *>(activeView()); }
    QStringList stack() const;

    // Starts a new run of the client on the same storage and secret-store service (the
    // remembered sign-in survives, as across launches).
    void restart();

    // An accepted user reply holding one profile.
    static UserResponsePtr acceptedReply(const QString &name, int tokens);

    // A logical phone screen.
    static constexpr int width = 360;
    static constexpr int height = 640;

private:
    void make();

    QTemporaryDir m_storage;
    Gridsage::Options m_options;
    std::unique_ptr<Gridsage> m_app;
};

// Records the URLs handed to the system browser instead of opening them.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    UrlRecorder();
    ~UrlRecorder() override;
    QList<QUrl> urls;

public slots:
    void open(const QUrl &url) { urls.append(url); }
};
