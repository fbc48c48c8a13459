#pragma once

#include <QObject>
#include <functional>

class ApplicationData;

// Keeps ApplicationData::isConnected up to date from the network-interface status.
class ConnectivityTracker : public QObject
{
    Q_OBJECT

public:
    // What the tracking asks of the device; tests give their own.
    struct Platform {
        std::function<bool()> hasNetworkStatus;
        std::function<QString()> osName;
        std::function<bool()> anyInterfaceActive;
        // Subscribes to the network-change notice; returns the connection to cut on stop.
        std::function<QMetaObject::Connection(QObject *context, std::function<void()> onChange)> subscribe;
        static Platform system();
    };

    ConnectivityTracker(ApplicationData *data, Platform platform, QObject *parent = nullptr);

    // Starts tracking with a first reading of the interfaces, which is cheap. Loading the
    // status backend is not (milliseconds): the change notice is taken up by listen().
    void start();
    // Takes up the network-change notice (at once when not started yet) and reads again, so
    // that a change since start() is not missed. Once only.
    void listen();
    void stop();
    bool isSubscribed() const { return bool(m_subscription); }
    // One evaluation: false, then true if any interface is active.
    void evaluate();

private:
    ApplicationData *m_data;
    Platform m_platform;
    QMetaObject::Connection m_subscription;
    bool m_started = false;
    bool m_listening = false;
    bool m_stopped = false;
};
