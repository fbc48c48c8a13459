/*
 * Stores values in the OS keyring through asynchronous jobs, one operation at a time. A public
 * call wraps its steps in an operation and queues it; runNext() starts it and hands it a finish
 * function, which runs the caller's completion and then starts the next operation. The operations
 * first pass whenAvailable(), whose remembered answer sits in m_available and is updated by
 * record(). The written keys are listed in an index entry under a separate service, which
 * setItem() and removeItem() maintain and reset() works through.
 */
#include "platform/SecureStore.h"

#include <qt6keychain/keychain.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>

#include <memory>

namespace {
const QString indexKey = QStringLiteral("keys");

// Hands an operation's status to its caller, if it asked, once the operation has finished.
template <typename Finish>
auto reportTo(const SecureStore::Done &done, const Finish &finish)
{
    return [done, finish](SecureStore::Status status) {
        finish([done, status] {
            if (done)
                done(status);
        });
    };
}
}

SecureStore::SecureStore(const QString &service, QObject *parent) : QObject(parent), m_service(service) {}

SecureStore::~SecureStore() = default;

QString SecureStore::indexService() const
{
    // A service of its own, so no key of the store can ever collide with the index.
    return m_service + QStringLiteral(".index");
}

void SecureStore::enqueue(QObject *context, Operation operation)
{
    // A null context and a destroyed one both read as null in the QPointer, so hasContext tells
    // them apart: with no context given the completion runs, with a destroyed one it is dropped.
    Queued queued{QPointer<QObject>(context), context != nullptr, std::move(operation)};
    // Set only while a completion runs. With X waiting, a completion that asks for A and then B
    // leaves A, B, X: the position moves on with each insertion, so A and B keep their order.
    if (m_insertAt) {
        m_queue.insert(*m_insertAt, std::move(queued));
        ++*m_insertAt;
    } else {
        m_queue.append(std::move(queued));
    }
    // A running operation leads to runNext() by itself when it finishes, and one queued call
    // serves however many operations are added before it is handled.
    if (!m_running && !m_kickQueued) {
        // Never inside the caller's own statement.
        m_kickQueued = true;
        QMetaObject::invokeMethod(this, [this] {
            m_kickQueued = false;
            runNext();
        }, Qt::QueuedConnection);
    }
}

void SecureStore::runNext()
{
    if (m_running || m_queue.isEmpty())
        return;
    m_running = true;
    Queued current = m_queue.takeFirst();
    auto finished = std::make_shared<bool>(false);
    current.operation([this, finished, context = current.context, hasContext = current.hasContext](
                          std::function<void()> completion) {
        // A second call of finish would run the completion again and could start another operation
        // beside the one now running.
        if (*finished)
            return;
        *finished = true;
        m_running = false;
        // A destroyed context drops only the completion: the operation has done its work by now,
        // and the queue goes on below.
        if (completion && (!hasContext || context)) {
            m_insertAt = 0;
            completion();
            m_insertAt.reset();
        }
        // Comes after the completion has returned, so the operations it asked for are already at
        // the front of the queue.
        runNext();
    });
}

void SecureStore::runJob(QKeychain::Job *job, Step next)
{
    // Deletion is left to the finished handler below, which also runs for a late answer; the timer
    // goes with the job as its child.
    job->setAutoDelete(false);
    // Without a keyring the job has to fail rather than keep the value in plain text.
    job->setInsecureFallback(false);
    // Shared by both handlers: the first to run sets it, so next is called once, with either the
    // job's result or the time-out.
    auto settled = std::make_shared<bool>(false);
    auto *timer = new QTimer(job);
    timer->setSingleShot(true);
    connect(job, &QKeychain::Job::finished, this, [this, job, settled, next] {
        job->deleteLater();
        if (*settled)
            return;
        *settled = true;
        Outcome outcome;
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
        if (auto *readJob = qobject_cast<QKeychain::ReadPasswordJob *>(job); readJob && outcome.status == Status::Ok)
            outcome.data = readJob->binaryData();
        next(outcome);
    });
    connect(timer, &QTimer::timeout, this, [this, settled, next] {
        if (*settled)
            return;
        *settled = true;
        // The job goes when it finishes after all: dropped while the keyring still works
        // on it, it would leave the keyring library's half of it behind.
        m_lastError = QStringLiteral("The secret store did not answer in time.");
        // Failed means here only that no answer came in time; the job goes on and may still carry
        // out its write or removal while the queue moves on.
        next(Outcome{Status::Failed, {}});
    });
    timer->start(m_timeoutMs);
    job->start();
}

void SecureStore::read(const QString &service, const QString &key, Step next)
{
    auto *job = new QKeychain::ReadPasswordJob(service, this);
    job->setKey(key);
    runJob(job, std::move(next));
}

void SecureStore::write(const QString &service, const QString &key, const QByteArray &value, Step next)
{
    auto *job = new QKeychain::WritePasswordJob(service, this);
    job->setKey(key);
    job->setBinaryData(value);
    runJob(job, std::move(next));
}

void SecureStore::remove(const QString &service, const QString &key, Step next)
{
    auto *job = new QKeychain::DeletePasswordJob(service, this);
    job->setKey(key);
    runJob(job, std::move(next));
}

void SecureStore::record(const Outcome &outcome)
{
    // Failed does not tell whether a keyring is there, so it leaves m_available as it was.
    // Unavailable also covers a denied access; while m_available is false, whenAvailable() turns
    // operations away without asking the keyring again.
    if (outcome.status == Status::Unavailable)
        m_available = false;
    else if (outcome.status == Status::Ok || outcome.status == Status::NotFound)
        m_available = true;
}

void SecureStore::whenAvailable(Step next)
{
    if (m_available.has_value()) {
        next(Outcome{*m_available ? Status::Ok : Status::Unavailable, {}});
        return;
    }
    // Reading the index serves as the probe: a store that holds no keys yet answers NotFound,
    // which counts as available.
    read(indexService(), indexKey, [this, next](Outcome probe) {
        // No answer from a secret store at all (no session bus, no service) counts as none.
        if (probe.status == Status::Failed)
            probe.status = Status::Unavailable;
        // With Failed turned into Unavailable above, record() sets m_available for each status
        // that can arrive, which the dereference below relies on.
        record(probe);
        next(Outcome{*m_available ? Status::Ok : Status::Unavailable, {}});
    });
}

void SecureStore::readIndex(std::function<void(Status, const QStringList &)> next)
{
    read(indexService(), indexKey, [this, next](const Outcome &outcome) {
        record(outcome);
        QStringList keys;
        // For any other status the list stays empty, so it is the status that tells an empty index
        // from one that could not be read.
        if (outcome.status == Status::Ok) {
            for (const QJsonValue &v : QJsonDocument::fromJson(outcome.data).array())
                if (v.isString())
                    keys << v.toString();
        }
        next(outcome.status, keys);
    });
}

void SecureStore::writeIndex(const QStringList &keys, Step next)
{
    // Deleting an index entry that is not there gives the wanted result, so NotFound becomes Ok.
    Step recorded = [this, next](Outcome outcome) {
        if (outcome.status == Status::NotFound)
            outcome.status = Status::Ok;
        record(outcome);
        next(outcome);
    };
    // An empty list deletes the entry itself, so a store without keys leaves no index in the
    // keyring; otherwise the list is stored as compact JSON, such as ["a","b"].
    if (keys.isEmpty())
        remove(indexService(), indexKey, std::move(recorded));
    else
        write(indexService(), indexKey, QJsonDocument(QJsonArray::fromStringList(keys)).toJson(QJsonDocument::Compact),
              std::move(recorded));
}

void SecureStore::probe(QObject *context, std::function<void(bool)> done)
{
    enqueue(context, [this, done](auto finish) {
        whenAvailable([this, done, finish](const Outcome &) {
            const bool available = m_available.value_or(false);
            finish([done, available] {
                if (done)
                    done(available);
            });
        });
    });
}

void SecureStore::getItem(const QString &key, QObject *context, ReadDone done)
{
    enqueue(context, [this, key, done](auto finish) {
        // Each path through the steps has to end in one call of report: without it finish would
        // not run, m_running would stay true and the queue would stand still.
        auto report = [done, finish](Status status, const QByteArray &value) {
            finish([done, status, value] {
                if (done)
                    done(status, value);
            });
        };
        whenAvailable([this, key, report](const Outcome &available) {
            if (available.status != Status::Ok) {
                report(available.status, {});
                return;
            }
            read(m_service, key, [this, report](const Outcome &outcome) {
                record(outcome);
                report(outcome.status, outcome.data);
            });
        });
    });
}

void SecureStore::setItem(const QString &key, const QByteArray &value, QObject *context, Done done)
{
    enqueue(context, [this, key, value, done](auto finish) {
        const auto report = reportTo(done, finish);
        whenAvailable([this, key, value, report](const Outcome &available) {
            if (available.status != Status::Ok) {
                report(available.status);
                return;
            }
            // The index first: a key that is in the index but not in the store is harmless at
            // reset, a key in the store that the index forgot could never be emptied.
            readIndex([this, key, value, report](Status status, QStringList index) {
                if (status != Status::Ok && status != Status::NotFound) {
                    report(status);
                    return;
                }
                auto writeValue = [this, key, value, report] {
                    write(m_service, key, value, [this, report](const Outcome &outcome) {
                        record(outcome);
                        report(outcome.status);
                    });
                };
                // A key that is already listed needs only its value replaced; this also keeps it
                // from being listed twice.
                if (index.contains(key)) {
                    writeValue();
                    return;
                }
                index << key;
                writeIndex(index, [report, writeValue](const Outcome &outcome) {
                    if (outcome.status != Status::Ok)
                        report(outcome.status);
                    else
                        writeValue();
                });
            });
        });
    });
}

void SecureStore::removeItem(const QString &key, QObject *context, Done done)
{
    enqueue(context, [this, key, done](auto finish) {
        const auto report = reportTo(done, finish);
        whenAvailable([this, key, report](const Outcome &available) {
            if (available.status != Status::Ok) {
                report(available.status);
                return;
            }
            // The reverse order of setItem(): the value goes first, so a failure between the two
            // steps leaves a listed key without a value, not a value that reset() could not find.
            remove(m_service, key, [this, key, report](Outcome outcome) {
                if (outcome.status == Status::NotFound)
                    outcome.status = Status::Ok;
                record(outcome);
                if (outcome.status != Status::Ok) {
                    report(outcome.status);
                    return;
                }
                readIndex([this, key, report](Status, QStringList index) {
                    if (index.removeAll(key) == 0) {
                        report(Status::Ok);
                        return;
                    }
                    writeIndex(index, [report](const Outcome &written) { report(written.status); });
                });
            });
        });
    });
}

void SecureStore::removeEach(QStringList keys, QStringList left, std::function<void(const QStringList &)> next)
{
    if (keys.isEmpty()) {
        next(left);
        return;
    }
    const QString key = keys.takeFirst();
    // The next removal starts from this one's answer, so only one is asked for at a time. The
    // lists are passed on as copies: with keys a, b, c and a failure at b, next receives just b.
    remove(m_service, key, [this, key, keys, left, next](const Outcome &outcome) mutable {
        if (outcome.status != Status::Ok && outcome.status != Status::NotFound)
            left << key;
        removeEach(keys, left, next);
    });
}

void SecureStore::reset(QObject *context, Done done)
{
    enqueue(context, [this, done](auto finish) {
        const auto report = reportTo(done, finish);
        whenAvailable([this, report](const Outcome &available) {
            if (available.status != Status::Ok) {
                report(available.status);
                return;
            }
            readIndex([this, report](Status, const QStringList &index) {
                removeEach(index, {}, [this, report](const QStringList &left) {
                    // The keys that could not be removed become the new index, so a later reset()
                    // can try them again. The result is then Failed, even though the index itself
                    // was written.
                    writeIndex(left, [report, left](const Outcome &outcome) {
                        if (outcome.status != Status::Ok)
                            report(outcome.status);
                        else
                            report(left.isEmpty() ? Status::Ok : Status::Failed);
                    });
                });
            });
        });
    });
}

void SecureStore::keys(QObject *context, KeysDone done)
{
    enqueue(context, [this, done](auto finish) {
        whenAvailable([this, done, finish](const Outcome &available) {
            if (available.status != Status::Ok) {
                const Status status = available.status;
                finish([done, status] {
                    if (done)
                        done(status, {});
                });
                return;
            }
            // The index's own status is passed on: a store without keys has no index entry, so the
            // caller gets NotFound with an empty list.
            readIndex([done, finish](Status status, const QStringList &keys) {
                finish([done, status, keys] {
                    if (done)
                        done(status, keys);
                });
            });
        });
    });
}
