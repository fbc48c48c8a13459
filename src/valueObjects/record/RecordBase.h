#pragma once

#include "EntityMetadata.h"
#include "PropertyChangeEvent.h"
#include "RecordError.h"
#include "RecordList.h"
#include "RecordType.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>

#include <cstddef>
#include <memory>
#include <new>

using EntityMetadataPtr = std::shared_ptr<EntityMetadata>;

// The observable base of every record: typed field storage laid out by its RecordType, the
// change rule of each field kind, one propertyChange per stored change, and the bookkeeping
// members that never travel.
//
// Generic values: int, QString (an invalid QVariant is none), bool, double, RecordPtr,
// RecordListPtr; a QVariantList or QStringList given to a list field is wrapped into a new list.
class RecordBase : public QObject
{
    Q_OBJECT

public:
    ~RecordBase() override;

    const RecordType &recordType() const { return *m_type; }
    QVariant value(int index) const;
    // Applies the field kind's rule; stores and announces only a change. Throws RecordError
    // when a list field is given something that is neither a list, a plain array nor none.
    void assign(int index, const QVariant &value);

    EntityMetadataPtr _model() const { return m_model; }
    void set_model(EntityMetadataPtr model);
    void setManagingService(QObject *service) { m_managingService = service; }

    QList<RecordBase *> getChangedObjects();
    void clearChangedObjects() { m_changedObjects.clear(); }
    void clearAssociations() {}

    bool calculateIsValid();
    bool isValid_der() const { return m_isValid; }
    void setIsValid_der(bool valid);
    QStringList invalidConstraints_der() const { return m_invalidConstraints; }
    void setInvalidConstraints_der(const QStringList &constraints);
    QStringList validationFailureMessages_der() const { return m_validationFailureMessages; }
    void setValidationFailureMessages_der(const QStringList &messages);

signals:
    void propertyChange(const PropertyChangeEvent &event);

protected:
    explicit RecordBase(const RecordType &type);
    void initModel(EntityMetadataPtr model) { m_model = std::move(model); }
    void connectNotify(const QMetaMethod &signal) override;
    void disconnectNotify(const QMetaMethod &signal) override;

    int intAt(int index) const { return at<int>(index); }
    QString textAt(int index) const { return at<QString>(index); }
    bool boolAt(int index) const { return at<bool>(index); }
    double realAt(int index) const { return at<double>(index); }
    RecordPtr recordAt(int index) const { return at<RecordPtr>(index); }
    RecordListPtr listAt(int index) const { return at<RecordListPtr>(index); }

private:
    friend class EntityMetadata;

    template <class T>
    T &at(int index)
    {
        return *std::launder(reinterpret_cast<T *>(m_storage.get() + m_type->offsetOf(index)));
    }
    template <class T>
    const T &at(int index) const
    {
        return *std::launder(reinterpret_cast<const T *>(m_storage.get() + m_type->offsetOf(index)));
    }
    template <class T>
    void store(int index, T value);

    bool isObserved() const { return m_observers > 0; }
    void announce(const QString &property, const QVariant &oldValue, const QVariant &newValue);
    void ensureValidity();
    void offerList(QStringList &held, const QStringList &offered, const QString &property);

    const RecordType *m_type;
    std::unique_ptr<std::byte[]> m_storage;
    EntityMetadataPtr m_model;
    QPointer<QObject> m_managingService;
    QList<RecordBase *> m_changedObjects;
    QStringList m_invalidConstraints;
    QStringList m_validationFailureMessages;
    // Connections to propertyChange, kept here because asking Qt on every assignment is slow.
    int m_observers = 0;
    bool m_validityComputed = false;
    bool m_isValid = false;
};

Q_DECLARE_METATYPE(RecordPtr)
Q_DECLARE_METATYPE(EntityMetadataPtr)

template <class T>
std::shared_ptr<T> recordCast(const RecordPtr &record)
{
    return std::dynamic_pointer_cast<T>(record);
}
