#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace QKeychain { class Job; }

// The encrypted local key-value store on the OS secret store (QtKeychain). Values are bytes.
//
// Every operation is asynchronous: it returns at once and its completion runs later on the
// event loop (never inside the call), unless its context object is gone by then. Operations
// run one at a time, in the order they were asked for, except that an operation asked for
// inside a completion runs next, before any asked for by others: a sequence of steps that
// each start from the previous step's completion therefore runs as one, with no other
// operation of the store in between. Where no secret store is available every operation
// reports Unavailable and nothing is stored anywhere; a secret store that does not answer
// within the time-out reports Failed.
class SecureStore : public QObject
{
    Q_OBJECT

public:
    enum class Status { Ok, NotFound, Unavailable, Failed };
    Q_ENUM(Status)

    using ReadDone = std::function<void(Status status, const QByteArray &value)>;
    using Done = std::function<void(Status status)>;
    using KeysDone = std::function<void(Status status, const QStringList &keys)>;

    explicit SecureStore(const QString &service, QObject *parent = nullptr);
    ~SecureStore() override;

    QString service() const { return m_service; }
    // Whether a secret store answered; nothing until the first operation has found out.
    std::optional<bool> isAvailable() const { return m_available; }
    // Finds out whether a secret store answers (asked once, then remembered).
    void probe(QObject *context, std::function<void(bool available)> done);

    // Ok with the value, NotFound when the key is not there, or a failure.
    void getItem(const QString &key, QObject *context, ReadDone done);
    void setItem(const QString &key, const QByteArray &value, QObject *context = nullptr, Done done = {});
    // Removing a key that is not there is Ok.
    void removeItem(const QString &key, QObject *context = nullptr, Done done = {});
    // Empties the whole store: every key this store has written.
    void reset(QObject *context = nullptr, Done done = {});
    // The keys written and not removed, as recorded in the store's own index.
    void keys(QObject *context, KeysDone done);

    // Whether an operation is running or waiting.
    bool isBusy() const { return m_running || !m_queue.isEmpty(); }
    QString lastErrorString() const { return m_lastError; }
    void setTimeout(int milliseconds) { m_timeoutMs = milliseconds; }

private:
    struct Outcome {
        Status status = Status::Failed;
        QByteArray data;
    };
    using Step = std::function<void(const Outcome &outcome)>;
    // One operation: runs its steps and calls finish once, with the completion to run.
    using Operation = std::function<void(std::function<void(std::function<void()> completion)> finish)>;

    void enqueue(QObject *context, Operation operation);
    void runNext();
    void runJob(QKeychain::Job *job, Step next);
    void read(const QString &service, const QString &key, Step next);
    void write(const QString &service, const QString &key, const QByteArray &value, Step next);
    void remove(const QString &service, const QString &key, Step next);
    // Runs next once availability is known; Unavailable when there is no secret store.
    void whenAvailable(Step next);
    void readIndex(std::function<void(Status status, const QStringList &keys)> next);
    void writeIndex(const QStringList &keys, Step next);
    void removeEach(QStringList keys, QStringList left, std::function<void(const QStringList &left)> next);
    QString indexService() const;
    void record(const Outcome &outcome);

    struct Queued {
        QPointer<QObject> context;
        bool hasContext = false;
        Operation operation;
    };

    QString m_service;
    std::optional<bool> m_available;
    QString m_lastError;
    int m_timeoutMs = 15000;
    QList<Queued> m_queue;
    bool m_running = false;
    bool m_kickQueued = false;
    // While a completion runs: where operations it asks for go in the queue.
    std::optional<int> m_insertAt;
};
