/*
 * Turns the store's callbacks into return values. Each public call goes through wait(), which
 * starts the request and runs the event loop until the completion has called done() or the timeout
 * has passed. The completion leaves its result in m_status, so lastStatus() speaks of the latest
 * call only.
 */
#pragma once

#include "platform/SecureStore.h"

#include <QObject>
#include <QTest>

#include <optional>

// A suite's straight-line view of the asynchronous store: each call asks the store and spins
// the event loop until its completion has run (other events run meanwhile, as in the client).
class WaitingStore
{
public:
    // Keeps a reference, so the store must outlive this object. The timeout holds for each call
    // separately.
    explicit WaitingStore(SecureStore &store, int timeoutMs = 30000) : m_store(store), m_timeoutMs(timeoutMs) {}

    SecureStore &store() { return m_store; }
    SecureStore::Status lastStatus() const { return m_status; }

    bool isAvailable()
    {
        bool available = false;
        // The probe gives only a bool, which is mapped to Ok or Unavailable so that lastStatus()
        // works here too.
        wait([&](auto done) { m_store.probe(&m_context, [&, done](bool a) { available = a; m_status = a ? SecureStore::Status::Ok : SecureStore::Status::Unavailable; done(); }); });
        return available;
    }
    std::optional<QByteArray> getItem(const QString &key)
    {
        QByteArray value;
        wait([&](auto done) {
            m_store.getItem(key, &m_context, [&, done](SecureStore::Status s, const QByteArray &v) {
                m_status = s;
                value = v;
                done();
            });
        });
        // An item stored with no bytes comes back as an empty value, not as nullopt.
        return m_status == SecureStore::Status::Ok ? std::optional<QByteArray>(value) : std::nullopt;
    }
    bool setItem(const QString &key, const QByteArray &value)
    {
        wait([&](auto done) { m_store.setItem(key, value, &m_context, status(done)); });
        return m_status == SecureStore::Status::Ok;
    }
    bool removeItem(const QString &key)
    {
        wait([&](auto done) { m_store.removeItem(key, &m_context, status(done)); });
        return m_status == SecureStore::Status::Ok;
    }
    bool reset()
    {
        wait([&](auto done) { m_store.reset(&m_context, status(done)); });
        return m_status == SecureStore::Status::Ok;
    }
    // The list is also empty when the store fails; lastStatus() tells the two apart.
    QStringList keys()
    {
        QStringList keys;
        wait([&](auto done) {
            m_store.keys(&m_context, [&, done](SecureStore::Status s, const QStringList &k) {
                m_status = s;
                keys = k;
                done();
            });
        });
        return keys;
    }
    // Until every operation asked of the store so far, by anyone, has run.
    bool settle() { return QTest::qWaitFor([this] { return !m_store.isBusy(); }, m_timeoutMs); }

private:
    template <class Done>
    SecureStore::Done status(Done done)
    {
        // Takes done by value, because the store calls this after status() has returned.
        return [this, done](SecureStore::Status s) {
            m_status = s;
            done();
        };
    }
    template <class Ask>
    void wait(Ask ask)
    {
        bool finished = false;
        // Set before asking, because a store may complete within ask() and its status must not be
        // overwritten.
        m_status = SecureStore::Status::Failed;
        ask([&finished] { finished = true; });
        if (!QTest::qWaitFor([&finished] { return finished; }, m_timeoutMs))
            m_status = SecureStore::Status::Failed;
    }

    SecureStore &m_store;
    int m_timeoutMs;
    SecureStore::Status m_status = SecureStore::Status::Ok;
    QObject m_context;
};
