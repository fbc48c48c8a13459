#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

namespace QKeychain { class Job; }

// The encrypted local key-value store on the OS secret store (QtKeychain). Values are bytes.
//
// Calls are synchronous: each waits for its keychain job in a short local event loop that
// excludes user input, so screens can read the remembered sign-in in the straight order they
// need it. Where no secret store is available every call fails and nothing is stored anywhere.
class SecureStore : public QObject
{
    Q_OBJECT

public:
    enum class Status { Ok, NotFound, Unavailable, Failed };
    Q_ENUM(Status)

    explicit SecureStore(const QString &service, QObject *parent = nullptr);

    QString service() const { return m_service; }
    // Whether a secret store answers at all (asked once, then remembered).
    bool isAvailable();

    std::optional<QByteArray> getItem(const QString &key);
    bool setItem(const QString &key, const QByteArray &value);
    // Removing a key that is not there succeeds.
    bool removeItem(const QString &key);
    // Empties the whole store: every key this store has written.
    bool reset();
    // The keys written and not removed, as recorded in the store's own index.
    QStringList keys();

    Status lastStatus() const { return m_lastStatus; }
    QString lastErrorString() const { return m_lastError; }
    void setTimeout(int milliseconds) { m_timeoutMs = milliseconds; }

private:
    struct Outcome {
        Status status = Status::Failed;
        QByteArray data;
    };
    Outcome runRead(const QString &service, const QString &key);
    Outcome runWrite(const QString &service, const QString &key, const QByteArray &value);
    Outcome runDelete(const QString &service, const QString &key);
    Outcome wait(QKeychain::Job *job);
    QString indexService() const;
    bool writeIndex(const QStringList &keys);
    void record(const Outcome &outcome);

    QString m_service;
    std::optional<bool> m_available;
    Status m_lastStatus = Status::Ok;
    QString m_lastError;
    int m_timeoutMs = 15000;
};
