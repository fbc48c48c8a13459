#pragma once

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QtTest>

// Whether the encrypted store has a usable backend: a Secret Service running on the session
// bus with its default collection unlocked. The bus is asked first, so a service that is not
// running is never started; a running one answers a property read at once, without a prompt.
namespace SecretService {
inline bool available()
{
    const QString service = QStringLiteral("org.freedesktop.secrets");
    QDBusConnection bus = QDBusConnection::sessionBus();
    const QDBusConnectionInterface *names = bus.isConnected() ? bus.interface() : nullptr;
    if (!names || !names->isServiceRegistered(service).value())
        return false;
    QDBusMessage locked = QDBusMessage::createMethodCall(service, QStringLiteral("/org/freedesktop/secrets/aliases/default"),
                                                         QStringLiteral("org.freedesktop.DBus.Properties"),
                                                         QStringLiteral("Get"));
    locked << QStringLiteral("org.freedesktop.Secret.Collection") << QStringLiteral("Locked");
    const QDBusMessage reply = bus.call(locked, QDBus::Block, 3000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return false;
    return !reply.arguments().constFirst().value<QDBusVariant>().variant().toBool();
}

// scripts/with-keyring marks the session it makes: there a missing service is a fault.
inline bool insideKeyringSession()
{
    return qEnvironmentVariableIsSet("GRIDSAGE_IN_KEYRING");
}
}

// For a test that needs the encrypted store: skipped, with the reason, outside a Secret Service
// session; failed inside the one that scripts/test runs the suites in.
#define REQUIRE_SECRET_SERVICE()                                                              \
    do {                                                                                      \
        if (!SecretService::available()) {                                                    \
            if (SecretService::insideKeyringSession())                                        \
                QFAIL("scripts/with-keyring started no Secret Service");                      \
            QSKIP("needs a Secret Service session for the encrypted store: run it through "   \
                  "scripts/with-keyring");                                                    \
        }                                                                                     \
    } while (false)
