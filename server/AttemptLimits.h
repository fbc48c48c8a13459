#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QString>
#include <QVector>

// How often one address may try a sign-in or a registration, and how long an account waits
// after failed sign-ins (doubling with each failure past the first few). Keys are kept only
// while they matter, so the tables stay small whatever a caller sends.
class AttemptLimits
{
public:
    struct Settings
    {
        int attemptsPerAddressPerMinute = 30;
        int failuresBeforeBackOff = 5;
        int maxBackOffSeconds = 15 * 60;
    };

    explicit AttemptLimits(Settings settings);

    // Seconds the address must wait before its next attempt; 0 counts this attempt.
    int admitAddress(const QString &address);
    // Seconds the account (an e-mail address, known or not) must wait after failed sign-ins.
    int accountWait(const QString &email);
    void signInFailed(const QString &email);
    void signInSucceeded(const QString &email);

private:
    struct Failures
    {
        int count = 0;
        qint64 lockedUntilMs = 0;
    };
    qint64 now() const { return m_clock.elapsed(); }
    void forgetOld();

    Settings m_settings;
    QElapsedTimer m_clock;
    QHash<QString, QVector<qint64>> m_attempts;   // address -> times of its attempts in the last minute
    QHash<QString, Failures> m_failures;           // lower-case e-mail address -> failures
    qint64 m_lastPruneMs = 0;
};
