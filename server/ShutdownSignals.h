#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGINT and SIGTERM into a Qt signal on the event loop (signalfd), so the server stops
// cleanly. block() must run before any thread starts, so every thread inherits the mask.
class ShutdownSignals : public QObject
{
    Q_OBJECT

public:
    static bool block();

    explicit ShutdownSignals(QObject *parent = nullptr);
    ~ShutdownSignals() override;

    bool isValid() const { return m_fd >= 0; }

signals:
    void received(int signalNumber);

private:
    void readSignal();

    int m_fd = -1;
    QSocketNotifier *m_notifier = nullptr;
};
