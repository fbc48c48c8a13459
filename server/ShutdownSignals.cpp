/*
 * Blocks normal delivery of SIGINT and SIGTERM and reads them from a signalfd that a notifier
 * watches on the event loop. Blocking and reading share one signal set, so they cannot drift
 * apart.
 */
#include "ShutdownSignals.h"

#include <QSocketNotifier>

#include <csignal>
#include <sys/signalfd.h>
#include <unistd.h>

namespace {
sigset_t shutdownSet()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}
}

bool ShutdownSignals::block()
{
    const sigset_t set = shutdownSet();
    return pthread_sigmask(SIG_BLOCK, &set, nullptr) == 0;
}

ShutdownSignals::ShutdownSignals(QObject *parent) : QObject(parent)
{
    const sigset_t set = shutdownSet();
    m_fd = signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
    if (m_fd < 0)
        return;
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &ShutdownSignals::readSignal);
}

ShutdownSignals::~ShutdownSignals()
{
    // Deleted before the close, so it does not watch a closed descriptor.
    delete m_notifier;
    if (m_fd >= 0)
        ::close(m_fd);
}

void ShutdownSignals::readSignal()
{
    signalfd_siginfo info;
    // Empties the queue; SFD_NONBLOCK makes the last read fail instead of stalling the event loop.
    while (::read(m_fd, &info, sizeof info) == ssize_t(sizeof info))
        emit received(int(info.ssi_signo));
}
