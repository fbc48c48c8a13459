#pragma once

#include "Fault.h"

#include <QObject>
#include <QUrl>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

class PendingCall;
class RecordType;
class RemotingChannel;

// One entry of a client's operation table.
struct RemoteOperation
{
    QString name;
    const RecordType *resultType = nullptr;        // the reply converts to this record type
    const RecordType *elementResultType = nullptr; // or the reply is a list of these
};

// The remote-call object of a service client: its destination, operation table, result
// conversion and endpoint, and the calls themselves.
class RemoteObject : public QObject
{
    Q_OBJECT
public:
    // Turns the decoded reply into the operation's result, or gives the fault text.
    using ResultConversion = std::function<QVariant(const RemoteOperation &operation,
                                                    const QVariant &reply, QString *error)>;

    explicit RemoteObject(QObject *parent = nullptr);

    void setOperations(std::vector<RemoteOperation> operations);
    const std::vector<RemoteOperation> &operations() const { return m_operations; }
    const RemoteOperation *operation(const QString &name) const;
    void setResultConversion(ResultConversion conversion);
    void setEndpoint(const QUrl &endpoint);
    QUrl endpoint() const { return m_endpoint; }
    void setDestination(const QString &destination);
    QString destination() const { return m_destination; }

    // Picks up the channel of the endpoint; calls made before fail with a fault.
    void initialize();

    // Sends the arguments in order and returns at once; the call is a child of this object.
    PendingCall *call(const QString &operation, const QVariantList &arguments);

signals:
    // Every fault of every call of this object, when its call delivers it.
    void fault(const Fault &fault);

private:
    void settle(PendingCall *call, const QVariant &body, const std::optional<Fault> &fault);

    std::vector<RemoteOperation> m_operations;
    ResultConversion m_conversion;
    QUrl m_endpoint;
    QString m_destination;
    RemotingChannel *m_channel = nullptr;
};
