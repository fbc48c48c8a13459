#pragma once

#include "ClientFixture.h"
#include "ScriptedAmfServer.h"
#include "TestPaths.h"
#include "components/SkinnablePopupContainer_AlertMessage.h"
#include "platform/ViewNavigator.h"
#include "views/BaseView.h"
#include "views/view_ChangePassword.h"
#include "views/view_ForgotPassword.h"
#include "views/view_HelpAndSupport.h"
#include "views/view_UserRegister.h"
#include "valueObjects/UserResponse.h"

#include <QLabel>
#include <QtTest>

// Stands in for the sign-in screen under the account screens.
class SignInStandIn : public BaseView
{
public:
    using BaseView::BaseView;
};

// The client with the account screens over a stand-in sign-in screen, calling the given endpoint.
class AccountScreens
{
public:
    explicit AccountScreens(const QUrl &endpoint = QUrl()) : client(endpoint)
    {
        Gridsage &app = client.app();
        app.registerView<SignInStandIn>(QStringLiteral("view_Login"));
        app.registerView<view_UserRegister>(QStringLiteral("view_UserRegister"));
        app.registerView<view_ForgotPassword>(QStringLiteral("view_ForgotPassword"));
        app.registerView<view_ChangePassword>(QStringLiteral("view_ChangePassword"));
        app.registerView<view_HelpAndSupport>(QStringLiteral("view_HelpAndSupport"));
        client.start();
    }

    // Pushes a screen over the sign-in screen and returns it once it is shown.
    template <class T>
    T *push(const QString &name)
    {
        client.navigator()->pushView(name);
        return client.active<T>();
    }

    // The header and message of the screen's current alert (empty when there is none).
    static QStringList alertOf(const BaseView *view)
    {
        const SkinnablePopupContainer_AlertMessage *alert = view->alertMessage();
        if (!alert || !alert->isOpen())
            return {};
        return {alert->headerLabel()->text(), alert->messageLabel()->text()};
    }

    // The device's back key, pressed and released where the keyboard focus is.
    void backKey()
    {
        QWidget *target = QApplication::focusWidget();
        QTest::keyClick(target ? target : client.app().mainWindow(), Qt::Key_Escape);
    }

    void screenshot(const QString &name)
    {
        QCoreApplication::processEvents();
        QVERIFY(client.app().mainWindow()->grab().save(TestPaths::screenshotDir() + QLatin1Char('/') + name + ".png"));
    }

    // A scripted reply of a user operation.
    static ScriptedAmfServer::Response userReply(int statusID, const QString &message)
    {
        auto reply = std::make_shared<UserResponse>();
        reply->setStatusID(statusID);
        reply->setStatusMessage(message);
        ScriptedAmfServer::Response response;
        response.body = QVariant::fromValue<RecordPtr>(reply);
        return response;
    }

    // The remote calls that reached the scripted server (the ping left out).
    static QList<RemotingMessage> callsOf(const ScriptedAmfServer &server)
    {
        QList<RemotingMessage> calls;
        for (const ScriptedAmfServer::Request &r : server.requests())
            if (r.call)
                calls.append(*r.call);
        return calls;
    }

    ClientFixture client;
};
