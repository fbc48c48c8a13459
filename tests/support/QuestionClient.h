#pragma once

#include "Gridsage.h"
#include "views/BaseView.h"

#include <QTemporaryDir>
#include <QUrl>
#include <QVariant>

#include <functional>
#include <memory>

class HeldReplies;
class LocalGameServer;
class View;
class ViewNavigator;

// The client as the question suites drive it: an application object on temporary storage
// talking to the given endpoint, a phone-sized window, the question screens, a stand-in home
// screen first, a stand-in player search screen and a plain screen to cover others with.
class QuestionClient
{
public:
    enum class Search { StandIn, Real };
    // photoBase: the photo server's base ("/images/player/"); empty for none. search: which
    // screen answers to "view_SearchByPlayer".
    explicit QuestionClient(const QUrl &endpoint, const QUrl &photoBase = QUrl(), Search search = Search::StandIn);
    ~QuestionClient();

    Gridsage &app() { return *m_app; }
    ViewNavigator *navigator() const;
    // Shows the window and starts on the home stand-in.
    void start();
    // Signs in over the endpoint's user service and hands the reply to the session.
    bool signIn(const QString &email, const QString &password);
    // A signed-in user made by hand (no server round trip).
    void setProfile(int id, const QString &name, int tokens);

    View *activeView() const;
    template <class T>
    T *active() const { return qobject_cast<T *>(activeView()); }
    QStringList stack() const;
    bool push(const QString &name);
    void pop();
    // The open alert of a screen as "header / message", empty when none is open.
    static QString alertText(const BaseView *screen);
    // The texts of two keys the same way.
    static QString texts(const BaseView *screen, const char *headerKey, const char *messageKey);
    // Taps the Close button of the screen's alert.
    void closeAlert(BaseView *screen);
    // Saves a grab of the window under the screenshot folder.
    void screenshot(const QString &name) const;
    // With the reply to the screen's submission held back in `held`: taps Home, then changes
    // the session as `then` says ("home": nothing more, "sign out", "other user": the
    // no-token account signs in), releases the reply, and checks that only an unchanged
    // session takes the accepted profile (`tokensIfKept`) while the stack stays.
    void expectLateAcceptance(BaseView *screen, LocalGameServer &server, HeldReplies &held, const QString &operation,
                              const QString &then, int tokensIfKept);

    static constexpr int width = 360;
    static constexpr int height = 640;

private:
    QTemporaryDir m_storage;
    std::unique_ptr<Gridsage> m_app;
};

// First screen of the suites.
class TestHomeView : public BaseView
{
    Q_OBJECT
public:
    explicit TestHomeView(Gridsage &app, QWidget *parent = nullptr);
};

// Covers a screen (as the help screen would).
class TestCoverView : public BaseView
{
    Q_OBJECT
public:
    explicit TestCoverView(Gridsage &app, QWidget *parent = nullptr) : BaseView(app, parent) {}
};

// Stands in for the player search screen: hands back `returned` when popped.
class TestSearchView : public BaseView
{
    Q_OBJECT
public:
    explicit TestSearchView(Gridsage &app, QWidget *parent = nullptr) : BaseView(app, parent) {}
    QVariant returned;
    QVariant createReturnObject() const override { return returned; }
};
