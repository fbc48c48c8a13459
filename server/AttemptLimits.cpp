/*
 * Limits sign-in attempts in two independent ways: a sliding one-minute window for each address
 * and a growing wait for each account. Both run on one monotonic clock started in the constructor,
 * so changes to the system time do not matter, and nothing outlasts the process.
 */
#include "AttemptLimits.h"

#include <algorithm>

namespace {
constexpr qint64 kWindowMs = 60 * 1000;
constexpr qint64 kPruneEveryMs = 10 * 1000;
constexpr qint64 kForgetFailuresAfterMs = 60 * 60 * 1000;

// Rounds up, so a caller who waits the given time is not early: 1500 ms left gives 2 seconds.
int secondsUntil(qint64 fromMs, qint64 untilMs)
{
    return untilMs <= fromMs ? 0 : int((untilMs - fromMs + 999) / 1000);
}
}

AttemptLimits::AttemptLimits(Settings settings) : m_settings(settings)
{
    m_clock.start();
}

void AttemptLimits::forgetOld()
{
    const qint64 t = now();
    if (t - m_lastPruneMs < kPruneEveryMs)
        return;
    m_lastPruneMs = t;
    for (auto it = m_attempts.begin(); it != m_attempts.end();) {
        if (it->isEmpty() || t - it->last() >= kWindowMs)
            it = m_attempts.erase(it);
        else
            ++it;
    }
    for (auto it = m_failures.begin(); it != m_failures.end();) {
        if (t - it->lockedUntilMs >= kForgetFailuresAfterMs)
            it = m_failures.erase(it);
        else
            ++it;
    }
}

int AttemptLimits::admitAddress(const QString &address)
{
    forgetOld();
    const qint64 t = now();
    QVector<qint64> &times = m_attempts[address];
    // Times are appended in order, so all expired ones are at the front. A refused attempt is not
    // recorded and does not lengthen the wait.
    times.erase(times.begin(), std::find_if(times.begin(), times.end(), [t](qint64 at) { return t - at < kWindowMs; }));
    if (times.size() >= m_settings.attemptsPerAddressPerMinute)
        return std::max(1, secondsUntil(t, times.first() + kWindowMs));
    times.append(t);
    return 0;
}

int AttemptLimits::accountWait(const QString &email)
{
    const auto it = m_failures.constFind(email.toLower());
    return it == m_failures.constEnd() ? 0 : secondsUntil(now(), it->lockedUntilMs);
}

void AttemptLimits::signInFailed(const QString &email)
{
    forgetOld();
    Failures &f = m_failures[email.toLower()];
    ++f.count;
    const int over = f.count - m_settings.failuresBeforeBackOff;
    if (over < 0) {
        // Sets no wait, but dates the failure for forgetOld.
        f.lockedUntilMs = now();
        return;
    }
    // By default the 5th failure waits 1 second, the 6th 2, the 14th 512, and the 15th is capped
    // at 900. Limiting the shift to 20 keeps it from overflowing.
    const qint64 seconds = std::min<qint64>(m_settings.maxBackOffSeconds, qint64(1) << std::min(over, 20));
    f.lockedUntilMs = now() + seconds * 1000;
}

void AttemptLimits::signInSucceeded(const QString &email)
{
    m_failures.remove(email.toLower());
}
