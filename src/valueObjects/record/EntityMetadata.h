#pragma once

#include <QListIterator>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

class RecordBase;
class RecordType;

// The metadata companion of one record: the record type's property lists and type names, and
// access by name. Holds a back pointer to its record, which owns it. Asked for a name that the
// record does not have, it throws RecordError with a text ending in the entity name.
class EntityMetadata
{
public:
    explicit EntityMetadata(RecordBase &record) : m_record(&record) {}
    virtual ~EntityMetadata() = default;
    EntityMetadata(const EntityMetadata &) = delete;
    EntityMetadata &operator=(const EntityMetadata &) = delete;

    QString getEntityName() const;
    const QStringList &getProperties() const;
    QStringList getAssociationProperties() const { return {}; }
    QStringList getRequiredProperties() const { return {}; }
    QStringList getGuardedProperties() const { return {}; }
    QStringList getSourceProperties() const { return {}; }
    QStringList getDependedOnServices() const { return {}; }
    const QStringList &getDataProperties() const { return getProperties(); }
    const QStringList &getNonDerivedProperties() const { return getProperties(); }
    const QStringList &getUnguardedProperties() const { return getProperties(); }
    QStringList getDependants(const QString &name) const;
    const QStringList &getCollectionProperties() const;
    QString getCollectionBase(const QString &name) const;
    QString getPropertyType(const QString &name) const;
    QStringListIterator getAvailableProperties() const { return QStringListIterator(getProperties()); }
    QVariant getValue(const QString &name) const;
    void setValue(const QString &name, const QVariant &value);
    QString getMappedByProperty(const QString &) const { return QString(); }
    int getPropertyLength(const QString &) const { return 0; }
    bool isAvailable(const QString &name) const;
    QVariantMap getIdentityMap() const { return {}; }

    // The record's validity, computed on the first read and then cached.
    QStringList invalidConstraints() const;
    QStringList validationFailureMessages() const;
    bool isValid() const;
    QStringList getDependantInvalidConstraints(const QString &name) const;

    void fireChangeEvent(const QString &name, const QVariant &oldValue, const QVariant &newValue);
    QVariant getStyle(const QString &) const { return QVariant(); }
    QStringList getPropertyValidationFailureMessages(const QString &) const { return {}; }

    static const QVariantMap &emptyStyle();

protected:
    const RecordType &type() const;

private:
    int fieldIndex(const QString &name, const char *errorText) const;

    RecordBase *m_record;
};
