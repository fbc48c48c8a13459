#include "ConnectivityTracker.h"

#include "ApplicationData.h"

#include <QNetworkInformation>
#include <QNetworkInterface>
#include <QSysInfo>

ConnectivityTracker::Platform ConnectivityTracker::Platform::system()
{
    Platform p;
    p.hasNetworkStatus = [] {
        return QNetworkInformation::instance() || QNetworkInformation::loadDefaultBackend();
    };
    p.osName = [] {
        const QString name = QSysInfo::prettyProductName();
        if (QSysInfo::productType() == QLatin1String("windows") && !name.contains(QLatin1String("Windows")))
            return QStringLiteral("Windows ") + name;
        return name;
    };
    p.anyInterfaceActive = [] {
        const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
        for (const QNetworkInterface &i : interfaces) {
            const auto flags = i.flags();
            // The loopback interface is always up and says nothing about a connection.
            if (flags.testFlag(QNetworkInterface::IsUp) && flags.testFlag(QNetworkInterface::IsRunning)
                && !flags.testFlag(QNetworkInterface::IsLoopBack))
                return true;
        }
        return false;
    };
    p.subscribe = [](QObject *context, std::function<void()> onChange) {
        QNetworkInformation *info = QNetworkInformation::instance();
        if (!info)
            return QMetaObject::Connection();
        return QObject::connect(info, &QNetworkInformation::reachabilityChanged, context,
                                [onChange = std::move(onChange)] { onChange(); });
    };
    return p;
}

ConnectivityTracker::ConnectivityTracker(ApplicationData *data, Platform platform, QObject *parent)
    : QObject(parent), m_data(data), m_platform(std::move(platform))
{
}

void ConnectivityTracker::start()
{
    if (m_started)
        return;
    m_started = true;
    // The operating-system name is cheap to read; whether the platform offers a status at all
    // takes the backend, so that test waits for listen(). Both end at true for good.
    if (m_platform.osName && m_platform.osName().contains(QLatin1String("Windows"))) {
        m_data->setIsConnected(true);
        m_listening = true;
        return;
    }
    evaluate();
}

void ConnectivityTracker::listen()
{
    start();
    if (m_listening || m_stopped)
        return;
    m_listening = true;
    if (!m_platform.hasNetworkStatus || !m_platform.hasNetworkStatus()) {
        m_data->setIsConnected(true);
        return;
    }
    if (m_platform.subscribe)
        m_subscription = m_platform.subscribe(this, [this] { evaluate(); });
    evaluate();
}

void ConnectivityTracker::stop()
{
    m_stopped = true;
    if (m_subscription)
        disconnect(m_subscription);
    m_subscription = {};
}

void ConnectivityTracker::evaluate()
{
    // Decided first and set once, so observers never see a passing false.
    const bool active = m_platform.anyInterfaceActive && m_platform.anyInterfaceActive();
    m_data->setIsConnected(active);
}
