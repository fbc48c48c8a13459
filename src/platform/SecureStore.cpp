#include "platform/SecureStore.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>

namespace {
const QString indexKey = QStringLiteral("keys");
}

SecureStore::SecureStore(const QString &service, QObject *parent) : QObject(parent), m_service(service) {}

QString SecureStore::indexService() const
{
    // A service of its own, so no key of the store can ever collide with the index.
    return m_service + QStringLiteral(".index");
}

SecureStore::Outcome SecureStore::wait(QKeychain::Job *job)
{
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    QEventLoop loop;
    bool done = false;
    connect(job, &QKeychain::Job::finished, &loop, [&] {
        done = true;
        loop.quit();
    });
    QTimer::singleShot(m_timeoutMs, &loop, &QEventLoop::quit);
    job->start();
    if (!done)
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    Outcome outcome;
    if (!done) {
        outcome.status = Status::Failed;
        m_lastError = QStringLiteral("The secret store did not answer in time.");
        job->disconnect(&loop);
        job->deleteLater();
        return outcome;
    }
    switch (job->error()) {
    case QKeychain::NoError:
        outcome.status = Status::Ok;
        break;
    case QKeychain::EntryNotFound:
        outcome.status = Status::NotFound;
        break;
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
    case QKeychain::AccessDeniedByUser:
    case QKeychain::AccessDenied:
        outcome.status = Status::Unavailable;
        break;
    default:
        outcome.status = Status::Failed;
        break;
    }
    m_lastError = job->error() == QKeychain::NoError ? QString() : job->errorString();
    if (auto *read = qobject_cast<QKeychain::ReadPasswordJob *>(job); read && outcome.status == Status::Ok)
        outcome.data = read->binaryData();
    job->deleteLater();
    return outcome;
}

SecureStore::Outcome SecureStore::runRead(const QString &service, const QString &key)
{
    auto *job = new QKeychain::ReadPasswordJob(service, this);
    job->setKey(key);
    return wait(job);
}

SecureStore::Outcome SecureStore::runWrite(const QString &service, const QString &key, const QByteArray &value)
{
    auto *job = new QKeychain::WritePasswordJob(service, this);
    job->setKey(key);
    job->setBinaryData(value);
    return wait(job);
}

SecureStore::Outcome SecureStore::runDelete(const QString &service, const QString &key)
{
    auto *job = new QKeychain::DeletePasswordJob(service, this);
    job->setKey(key);
    return wait(job);
}

void SecureStore::record(const Outcome &outcome)
{
    m_lastStatus = outcome.status;
    if (outcome.status == Status::Unavailable)
        m_available = false;
    else if (outcome.status == Status::Ok || outcome.status == Status::NotFound)
        m_available = true;
}

bool SecureStore::isAvailable()
{
    if (!m_available.has_value()) {
        Outcome probe = runRead(indexService(), indexKey);
        // No answer from a secret store at all (no session bus, no service) counts as none.
        if (probe.status == Status::Failed)
            probe.status = Status::Unavailable;
        record(probe);
    }
    return m_available.value_or(false);
}

QStringList SecureStore::keys()
{
    const Outcome outcome = runRead(indexService(), indexKey);
    record(outcome);
    if (outcome.status != Status::Ok)
        return {};
    QStringList result;
    for (const QJsonValue &v : QJsonDocument::fromJson(outcome.data).array())
        if (v.isString())
            result << v.toString();
    return result;
}

bool SecureStore::writeIndex(const QStringList &keys)
{
    Outcome outcome;
    if (keys.isEmpty())
        outcome = runDelete(indexService(), indexKey);
    else
        outcome = runWrite(indexService(), indexKey,
                           QJsonDocument(QJsonArray::fromStringList(keys)).toJson(QJsonDocument::Compact));
    if (outcome.status == Status::NotFound)
        outcome.status = Status::Ok;
    record(outcome);
    return outcome.status == Status::Ok;
}

std::optional<QByteArray> SecureStore::getItem(const QString &key)
{
    if (!isAvailable()) {
        m_lastStatus = Status::Unavailable;
        return std::nullopt;
    }
    const Outcome outcome = runRead(m_service, key);
    record(outcome);
    if (outcome.status != Status::Ok)
        return std::nullopt;
    return outcome.data;
}

bool SecureStore::setItem(const QString &key, const QByteArray &value)
{
    if (!isAvailable()) {
        m_lastStatus = Status::Unavailable;
        return false;
    }
    // The index first: a key that is in the index but not in the store is harmless at reset,
    // a key in the store that the index forgot could never be emptied.
    QStringList index = keys();
    if (m_lastStatus != Status::Ok && m_lastStatus != Status::NotFound)
        return false;
    if (!index.contains(key)) {
        index << key;
        if (!writeIndex(index))
            return false;
    }
    const Outcome outcome = runWrite(m_service, key, value);
    record(outcome);
    return outcome.status == Status::Ok;
}

bool SecureStore::removeItem(const QString &key)
{
    if (!isAvailable()) {
        m_lastStatus = Status::Unavailable;
        return false;
    }
    Outcome outcome = runDelete(m_service, key);
    if (outcome.status == Status::NotFound)
        outcome.status = Status::Ok;
    record(outcome);
    if (outcome.status != Status::Ok)
        return false;
    QStringList index = keys();
    if (index.removeAll(key) > 0)
        return writeIndex(index);
    m_lastStatus = Status::Ok;
    return true;
}

bool SecureStore::reset()
{
    if (!isAvailable()) {
        m_lastStatus = Status::Unavailable;
        return false;
    }
    const QStringList index = keys();
    QStringList left;
    for (const QString &key : index) {
        Outcome outcome = runDelete(m_service, key);
        if (outcome.status != Status::Ok && outcome.status != Status::NotFound)
            left << key;
    }
    if (!writeIndex(left))
        return false;
    m_lastStatus = left.isEmpty() ? Status::Ok : Status::Failed;
    return left.isEmpty();
}
